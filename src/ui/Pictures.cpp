/*
 * Draws the program's pictures and icons with QPainter at the size asked. drawGlyph describes each
 * figure once in a box of 100 x 100, and its callers move and scale their painter first, so one
 * figure serves tiles, round icons and wider buttons. Icons whose size is known only when they are
 * shown go through DrawnIconEngine, which calls a drawing function and keeps its results. The
 * colours named at the top are shared by the drawing code and by the two functions at the end that
 * report them. The helpers leave pen, brush and font as they last set them, so the order of
 * drawing steps matters.
 */
#include "Pictures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <functional>

namespace {

// Outlines, words on light grounds, and the dark end of the badge's gradient.
const QColor ink(0x1F, 0x3A, 0x5F);
// Frames, bullets and bodies; no word stands on it (white reads on it at 4.1 : 1 only).
const QColor steel(0x46, 0x82, 0xB4);
// The blue of the grounds that carry white words (the round icons, the tabs, the logo's badge):
// a steel blue deep enough for them, at 5.4 : 1.
const QColor deepSteel(0x3B, 0x6E, 0x98);
// The exit icon and the tab of the section shown. The calendar and the truck's cab write the same
// red out themselves and do not follow a change made here.
const QColor signalRed(0xC6, 0x28, 0x28);
const QColor coinGold(0xF2, 0xB7, 0x2E);
const QColor paleBlue(0xD6, 0xE4, 0xF0); // the light ground's lower end
const QColor versionInk(0xE3, 0xEE, 0xF7);

QPixmap transparentPixmap(int width, int height)
{
    // A new pixmap's content is undefined; without the fill, what lies outside the rounded grounds
    // would show noise.
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Writes one centred line, neither wrapped nor shrunk to the box. The size is in the painter's
// units, so inside a glyph it scales with the figure. Font and pen stay changed afterwards: a
// caller that goes on drawing outlines must set its pen again.
void drawText(QPainter& p, const QRectF& box, const QString& text, qreal pixelSize, const QColor& color)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Qt refuses a pixel size of zero or less: 0.4 rounds to 0 and is raised to 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

// Draws a sheet with a folded corner in the caller's pen. The mark comes last because drawText
// replaces that pen; an empty mark leaves the sheet blank.
void drawDocument(QPainter& p, const QString& mark)
{
    QPainterPath page;
    page.moveTo(28, 12);
    page.lineTo(62, 12);
    page.lineTo(74, 24);
    page.lineTo(74, 88);
    page.lineTo(28, 88);
    page.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(62, 12), QPointF(62, 24));
    p.drawLine(QPointF(62, 24), QPointF(74, 24));
    drawText(p, QRectF(28, 40, 46, 30), mark, 15, ink);
}

void drawBoxWithArrow(QPainter& p, bool into)
{
    p.setBrush(QColor(0xD9, 0xA4, 0x41));
    p.drawRect(QRectF(22, 52, 56, 36));
    p.setBrush(ink);
    // y grows downwards. Into the box, the tip is at 66, below the box's top edge at 52, and the
    // shaft starts at 14; out of it, the tip is at 14 and the shaft starts at 60, inside the box.
    // The arrow is drawn after the box so that it stays visible there.
    const qreal tip = into ? 66 : 14;
    const qreal base = into ? 40 : 40;
    QPolygonF arrow;
    arrow << QPointF(50, tip) << QPointF(36, base) << QPointF(44, base) << QPointF(44, into ? 14 : 60)
          << QPointF(56, into ? 14 : 60) << QPointF(56, base) << QPointF(64, base);
    p.drawPolygon(arrow);
}

void drawTruck(QPainter& p, const QColor& body, const QColor& cab)
{
    p.setBrush(body);
    p.drawRect(QRectF(8, 34, 54, 36));
    p.setBrush(cab);
    p.drawPolygon(
        QPolygonF{QPointF(62, 46), QPointF(80, 46), QPointF(92, 58), QPointF(92, 70), QPointF(62, 70)});
    // The wheels come last, as they cover the lower edge: they reach from 66 to 82, and the body
    // ends at 70.
    p.setBrush(ink);
    for (qreal x : {24.0, 78.0})
        p.drawEllipse(QPointF(x, 74), 8, 8);
}

void drawSpreadsheet(QPainter& p)
{
    const QRectF sheet(20, 18, 60, 66);
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    // The title row and the row numbers of a worksheet, in green.
    p.setBrush(QColor(0x21, 0x7A, 0x46));
    p.drawRect(QRectF(20, 18, 60, 14));
    p.setBrush(QColor(0xC8, 0xE6, 0xD0));
    p.drawRect(QRectF(20, 32, 14, 52));
    p.setPen(QPen(ink, 2));
    for (qreal x : {49.0, 64.0})
        p.drawLine(QPointF(x, 32), QPointF(x, 84));
    // Three lines split the 52 units between the title row and the foot into four rows of 13.
    for (qreal y : {45.0, 58.0, 71.0})
        p.drawLine(QPointF(20, y), QPointF(80, y));
}

void drawHandAndCoin(QPainter& p)
{
    // The coin, held above the open hand.
    p.setBrush(coinGold);
    p.drawEllipse(QPointF(54, 34), 18, 18);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(54, 34), 12, 12);
    // The box is 28 wide and high from (40, 20), so its middle is the coin's centre at (54, 34).
    drawText(p, QRectF(40, 20, 28, 28), QStringLiteral("€"), 16, ink);
    // Set again because drawText left a thin pen behind.
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath hand;
    hand.moveTo(16, 62);
    hand.lineTo(36, 60);
    hand.cubicTo(46, 60, 52, 66, 58, 66);
    hand.lineTo(82, 56);
    hand.quadTo(92, 56, 86, 66);
    hand.lineTo(64, 80);
    hand.quadTo(56, 86, 42, 86);
    hand.lineTo(16, 86);
    hand.closeSubpath();
    p.setBrush(QColor(0xF2, 0xC1, 0x8D));
    p.drawPath(hand);
    p.setBrush(ink);
    p.drawRect(QRectF(6, 58, 10, 32));
}

// A hand pointing right, its index finger stretched out of the fist.
void drawPointingHand(QPainter& p)
{
    p.setBrush(QColor(0xF2, 0xC1, 0x8D));
    // The finger goes first: it starts at 46, and the fist, reaching to 58, covers its root.
    p.drawRoundedRect(QRectF(46, 40, 42, 12), 6, 6);
    QPainterPath fist;
    fist.moveTo(22, 38);
    fist.lineTo(50, 38);
    fist.quadTo(58, 38, 58, 46);
    fist.lineTo(58, 74);
    fist.quadTo(58, 80, 50, 80);
    fist.lineTo(30, 80);
    fist.quadTo(22, 80, 22, 70);
    fist.closeSubpath();
    p.drawPath(fist);
    // Two short lines part the curled fingers, and the dark block after them is the cuff.
    for (const int y : {56, 66})
        p.drawLine(QPointF(40, y), QPointF(58, y));
    p.setBrush(ink);
    p.drawRect(QRectF(8, 36, 14, 46));
}

void drawFloppy(QPainter& p)
{
    QPainterPath disk;
    // Later parts lie on earlier ones: the disk, then the shutter, its slot, and the label.
    disk.moveTo(18, 16);
    disk.lineTo(74, 16);
    disk.lineTo(84, 26);
    disk.lineTo(84, 84);
    disk.lineTo(18, 84);
    disk.closeSubpath();
    p.setBrush(QColor(0x2B, 0x4C, 0x7E));
    p.drawPath(disk);
    // The metal shutter and the label.
    p.setBrush(QColor(0xCF, 0xD8, 0xDC));
    p.drawRect(QRectF(32, 16, 36, 22));
    p.setBrush(ink);
    p.drawRect(QRectF(54, 20, 8, 14));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(28, 52, 46, 32));
}

void drawMagnifier(QPainter& p)
{
    p.setPen(QPen(ink, 10, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first so that the lens covers its round end. The lens's edge on the diagonal
    // is at 42 + 24 x 0.707, about 59, just where the handle begins at 60.
    p.drawLine(QPointF(60, 60), QPointF(84, 84));
    p.setPen(QPen(ink, 5));
    p.setBrush(QColor(0xE3, 0xF2, 0xFD));
    p.drawEllipse(QPointF(42, 42), 24, 24);
}

void drawPaperClip(QPainter& p)
{
    // One wire bent into three nested loops.
    QPainterPath clip;
    clip.moveTo(60, 36);
    clip.lineTo(60, 72);
    // Angles start at three o'clock and grow counterclockwise, so a sweep of -180 from 0 runs
    // round the bottom, here from (60, 72) to (40, 72). Each straight piece ends where the next
    // arc starts; otherwise arcTo would join the two with an extra line.
    clip.arcTo(QRectF(40, 62, 20, 20), 0, -180);
    clip.lineTo(40, 26);
    clip.arcTo(QRectF(40, 12, 28, 28), 180, -180);
    clip.lineTo(68, 76);
    clip.arcTo(QRectF(32, 58, 36, 36), 0, -180);
    clip.lineTo(32, 40);
    p.setPen(QPen(QColor(0xEC, 0xEF, 0xF1), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The wire is an open path, and a brush would fill its loops.
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
}

void drawPrinter(QPainter& p)
{
    // The sheet waiting at the back, the body, and the printed sheet coming out at the front.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(30, 14, 40, 26));
    p.setBrush(QColor(0xB0, 0xBE, 0xC5));
    p.drawRoundedRect(QRectF(12, 36, 76, 34), 6, 6);
    p.setBrush(QColor(0x43, 0xA0, 0x47));
    p.drawEllipse(QPointF(78, 46), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(28, 58, 44, 30));
    for (qreal y : {68.0, 76.0})
        p.drawLine(QPointF(34, y), QPointF(66, y));
}

void drawPhone(QPainter& p)
{
    // A desk telephone: the handset over the body with its dial.
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawRoundedRect(QRectF(14, 22, 72, 18), 9, 9);
    p.setBrush(QColor(0xEC, 0xEF, 0xF1));
    p.drawPolygon(QPolygonF{QPointF(30, 44), QPointF(70, 44), QPointF(84, 82), QPointF(16, 82)});
    // The dial is an outline alone, so the body's colour shows through it.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 63), 11, 11);
}

void drawCalculator(QPainter& p)
{
    // The body, the display and three rows of three keys.
    p.setBrush(QColor(0xEC, 0xEF, 0xF1));
    p.drawRoundedRect(QRectF(24, 14, 52, 72), 6, 6);
    p.setBrush(QColor(0xA5, 0xD6, 0xA7));
    p.drawRect(QRectF(31, 21, 38, 14));
    p.setBrush(ink);
    // Keys start at 32, 45 and 58 across and at 44, 57 and 70 down, inside the body, which ends at
    // 76 and 86.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRect(QRectF(32 + column * 13, 44 + row * 13, 7, 7));
}

// Draws the glyph in a 100 x 100 box.
void drawGlyph(QPainter& p, Glyph glyph)
{
    // The starting pen for each figure; cases that need another set their own. The callers need
    // not prepare a pen, and they must not count on finding theirs afterwards.
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // There is no default case: a glyph added to the enum draws nothing until it gets a case here.
    switch (glyph) {
    case Glyph::People:
        p.setBrush(QColor(0xF2, 0xC1, 0x8D));
        p.drawEllipse(QPointF(36, 34), 12, 12);
        p.drawEllipse(QPointF(66, 38), 10, 10);
        p.setBrush(steel);
        // Chord angles are in sixteenths of a degree. From 0 over 180 degrees gives the upper half
        // of the ellipse, so of a box 50 high only the top 25 are seen, as shoulders.
        p.drawChord(QRectF(14, 50, 44, 50), 0, 180 * 16);
        p.drawChord(QRectF(48, 52, 38, 44), 0, 180 * 16);
        break;
    case Glyph::Factory: {
        QPolygonF building;
        // A saw-tooth roof from left to right, then the chimney between 70 and 82, rising to 20.
        building << QPointF(14, 86) << QPointF(14, 50) << QPointF(34, 62) << QPointF(34, 50)
                 << QPointF(54, 62) << QPointF(54, 50) << QPointF(70, 60) << QPointF(70, 20)
                 << QPointF(82, 20) << QPointF(82, 86);
        p.setBrush(QColor(0xB0, 0xBE, 0xC5));
        p.drawPolygon(building);
        p.setBrush(ink);
        for (int x : {22, 42, 60})
            p.drawRect(QRectF(x, 70, 8, 8));
        break;
    }
    case Glyph::Box:
        p.setBrush(QColor(0xD9, 0xA4, 0x41));
        // The three faces meet at (50, 46), and their different shades give the depth. A corner
        // moved in one face must move in its neighbours too.
        p.drawPolygon(QPolygonF{QPointF(50, 14), QPointF(86, 30), QPointF(50, 46), QPointF(14, 30)});
        p.setBrush(QColor(0xC0, 0x8A, 0x2E));
        p.drawPolygon(QPolygonF{QPointF(14, 30), QPointF(50, 46), QPointF(50, 88), QPointF(14, 72)});
        p.setBrush(QColor(0xE8, 0xBD, 0x6A));
        p.drawPolygon(QPolygonF{QPointF(86, 30), QPointF(50, 46), QPointF(50, 88), QPointF(86, 72)});
        break;
    case Glyph::Clipboard:
        p.setBrush(QColor(0xC8, 0x9B, 0x6D));
        p.drawRoundedRect(QRectF(22, 16, 56, 74), 5, 5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(28, 26, 44, 58));
        p.setBrush(QColor(0x90, 0xA4, 0xAE));
        p.drawRoundedRect(QRectF(38, 10, 24, 12), 3, 3);
        for (int y : {38, 50, 62, 74})
            p.drawLine(QPointF(34, y), QPointF(66, y));
        break;
    case Glyph::Calendar:
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(16, 20, 68, 66), 6, 6);
        p.setBrush(QColor(0xC6, 0x28, 0x28));
        p.drawRect(QRectF(16, 20, 68, 16));
        p.setBrush(ink);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                p.drawEllipse(QPointF(28 + column * 15, 48 + row * 13), 2.5, 2.5);
        break;
    case Glyph::LoadIn:
        drawBoxWithArrow(p, true);
        break;
    case Glyph::UnloadOut:
        drawBoxWithArrow(p, false);
        break;
    case Glyph::Quote:
        drawDocument(p, QStringLiteral("€"));
        break;
    case Glyph::Invoice:
        drawDocument(p, QStringLiteral("XML"));
        break;
    case Glyph::Pdf:
        drawDocument(p, QStringLiteral("PDF"));
        break;
    case Glyph::Truck:
        drawTruck(p, steel, QColor(0xC6, 0x28, 0x28));
        break;
    case Glyph::RedTruck:
        drawTruck(p, QColor(0xE5, 0x39, 0x35), QColor(0xB7, 0x1C, 0x1C));
        break;
    case Glyph::Spreadsheet:
        drawSpreadsheet(p);
        break;
    case Glyph::HandCoin:
        drawHandAndCoin(p);
        break;
    case Glyph::BlankSheet:
        drawDocument(p, QString());
        break;
    case Glyph::Floppy:
        drawFloppy(p);
        break;
    case Glyph::Magnifier:
        drawMagnifier(p);
        break;
    case Glyph::PaperClip:
        drawPaperClip(p);
        break;
    case Glyph::Printer:
        drawPrinter(p);
        break;
    case Glyph::PrintPreview:
        drawPrinter(p);
        // The magnifier over the printed sheet, smaller.
        p.save();
        // Scaled about the moved origin, the lens's centre comes to 42 + 0.55 x 42, about 65, and
        // the handle's end to about 88, still inside the box. The pens shrink as well, the
        // handle's from 10 to 5.5. The restore keeps this from acting on later drawing.
        p.translate(42, 40);
        p.scale(0.55, 0.55);
        drawMagnifier(p);
        p.restore();
        break;
    case Glyph::Picture:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(16, 24, 68, 54));
        p.setBrush(QColor(0x7C, 0xB3, 0x42));
        p.drawPolygon(
            QPolygonF{QPointF(20, 74), QPointF(42, 44), QPointF(58, 62), QPointF(66, 54), QPointF(80, 74)});
        p.setBrush(QColor(0xFB, 0xC0, 0x2D));
        p.drawEllipse(QPointF(66, 38), 6, 6);
        break;
    case Glyph::Eraser:
        p.setBrush(QColor(0xEF, 0x9A, 0x9A));
        p.drawPolygon(QPolygonF{QPointF(18, 62), QPointF(52, 28), QPointF(82, 58), QPointF(48, 92)});
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{QPointF(18, 62), QPointF(34, 46), QPointF(64, 76), QPointF(48, 92)});
        break;
    case Glyph::Duplicate:
        // Each sheet has its own save and restore. Without them the two shifts would add up, and
        // the front sheet would be outlined with the thin pen drawText leaves. The back sheet
        // spans 18 to 64 and the front one 36 to 82, drawn second so that it covers the other.
        p.save();
        p.translate(-10, -6);
        drawDocument(p, QString());
        p.restore();
        p.save();
        p.translate(8, 6);
        drawDocument(p, QStringLiteral("+"));
        p.restore();
        break;
    case Glyph::Phone:
        drawPhone(p);
        break;
    case Glyph::Calculator:
        drawCalculator(p);
        break;
    case Glyph::PointingHand:
        drawPointingHand(p);
        break;
    case Glyph::Tick:
        // White strokes suit the coloured disc of IconPicture; on the light ground of TilePicture
        // they would hardly show. The same goes for the other white figures below.
        p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{QPointF(26, 52), QPointF(44, 70), QPointF(76, 32)});
        break;
    case Glyph::PickArrow:
        p.setBrush(QColor(0x2E, 0x9E, 0x3E));
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Starts at the tip, on the left at (16, 50), then follows the head and the shaft.
        p.drawPolygon(QPolygonF{QPointF(16, 50), QPointF(46, 22), QPointF(46, 38), QPointF(84, 38),
                                QPointF(84, 62), QPointF(46, 62), QPointF(46, 78)});
        break;
    case Glyph::Info:
        drawText(p, QRectF(0, 0, 100, 100), QStringLiteral("i"), 64, Qt::white);
        break;
    case Glyph::Help:
        drawText(p, QRectF(0, 0, 100, 100), QStringLiteral("?"), 64, Qt::white);
        break;
    case Glyph::Copyright:
        drawText(p, QRectF(0, 0, 100, 100), QStringLiteral("©"), 64, Qt::white);
        break;
    case Glyph::Exit:
        p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // From 120 degrees over 300 the arc ends at 420, that is 60. The gap of 60 degrees is
        // centred at the top, and the upright stroke passes through it.
        p.drawArc(QRectF(26, 28, 48, 48), 120 * 16, 300 * 16);
        p.drawLine(QPointF(50, 20), QPointF(50, 50));
        break;
    case Glyph::Mail:
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(22, 32, 56, 38));
        p.drawPolyline(QPolygonF{QPointF(22, 32), QPointF(50, 54), QPointF(78, 32)});
        break;
    case Glyph::First:
    case Glyph::Previous:
    case Glyph::Next:
    case Glyph::Last: {
        // One or two white triangles pointing the way, with a bar at the end for first and last.
        const bool back = glyph == Glyph::First || glyph == Glyph::Previous;
        const bool end = glyph == Glyph::First || glyph == Glyph::Last;
        p.save();
        if (back) {
            // Maps x to 100 - x, so one forward figure serves both ways: a tip at 54 comes to 46.
            // The move must come before the flip, or the figure would land outside the box.
            p.translate(100, 0);
            p.scale(-1, 1);
        }
        p.setBrush(Qt::white);
        // With a bar, the triangle runs from 28 to 54 and the bar from 60 to 69. Without one, the
        // first triangle runs from 36 to 62 and the second from 56 to 82, overlapping it by 6.
        const qreal left = end ? 28 : 36;
        p.drawPolygon(QPolygonF{QPointF(left, 28), QPointF(left + 26, 50), QPointF(left, 72)});
        if (end)
            p.drawRect(QRectF(60, 28, 9, 44));
        else
            p.drawPolygon(QPolygonF{QPointF(left + 20, 28), QPointF(left + 46, 50), QPointF(left + 20, 72)});
        p.restore();
        break;
    }
    case Glyph::Numbering:
        drawText(p, QRectF(0, 0, 100, 100), QStringLiteral("N°"), 48, Qt::white);
        break;
    case Glyph::Web:
        p.setPen(QPen(Qt::white, 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(50, 50), 30, 30);
        // As high as the globe but narrower, this ellipse reads as a meridian.
        p.drawEllipse(QPointF(50, 50), 13, 30);
        p.drawLine(QPointF(20, 50), QPointF(80, 50));
        p.drawLine(QPointF(50, 20), QPointF(50, 80));
        break;
    }
}

// The light ground of the tiles and banners: white to pale blue, bordered in steel blue.
void drawLightGround(QPainter& p, int width, int height, qreal radius)
{
    QLinearGradient ground(0, 0, 0, height);
    ground.setColorAt(0, Qt::white);
    ground.setColorAt(1, paleBlue);
    p.setPen(QPen(steel, 2));
    p.setBrush(ground);
    // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the whole border inside
    // the picture. Smoothing is left to the caller, unlike in drawBadge.
    p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), radius, radius);
}

// The blue rounded ground of the product's marks.
void drawBadge(QPainter& p, int width, int height)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, deepSteel);
    gradient.setColorAt(1, ink);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(0, 0, width, height), height / 6.0, height / 6.0);
}

// A picture button that reads its word: the round icon of `glyph` at the left, as high as the
// picture allows, and the word in the room beside it; on the tiles' light ground, or on none.
enum class WordGround
{
    None,
    Light,
};

// Lays out icon and word in pixels. On the light ground at 120 x 40 the margin is 4, the icon 32
// and the word's box starts at 32 + 8 = 40, 76 wide, with letters of 0.36 x 40, about 14. Without
// a ground the margin is 0, the icon is 40 and the letters are 20.
QPixmap iconBesideWord(Glyph glyph, const QString& word, QSize size, WordGround ground)
{
    // A side of zero would make a null pixmap, on which a painter cannot begin.
    const int width = qMax(1, size.width());
    const int height = qMax(1, size.height());
    QPixmap pixmap = transparentPixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const bool light = ground == WordGround::Light;
    if (light) drawLightGround(p, width, height, height / 4.0);
    const int margin = light ? 4 : 0;
    const int icon = qMax(1, qMin(width, height) - 2 * margin);
    p.drawPixmap(margin, (height - icon) / 2, IconPicture(glyph, icon));
    const qreal left = icon + 2 * margin;
    drawText(p, QRectF(left, 0, width - left - margin, height), word, height * (light ? 0.36 : 0.5), ink);
    return pixmap;
}

} // namespace

QPixmap LogoPicture(int width, int height)
{
    QPixmap pixmap = transparentPixmap(width, height);
    QPainter p(&pixmap);
    drawBadge(p, width, height);
    // The two boxes overlap, but their centred words do not: at height 100 the name is centred at
    // 36 with letters of 42, the version at 75 with letters of 18.
    drawText(p, QRectF(0, 0, width, height * 0.72), QStringLiteral("Brindel"), height * 0.42, Qt::white);
    drawText(p, QRectF(0, height * 0.58, width, height * 0.34), QStringLiteral("versione 3.0"), height * 0.18,
             versionInk);
    return pixmap;
}

QPixmap EmblemPicture(int size)
{
    QPixmap pixmap = transparentPixmap(size, size);
    QPainter p(&pixmap);
    drawBadge(p, size, size);
    drawText(p, QRectF(0, 0, size, size), QStringLiteral("B"), size * 0.7, Qt::white);
    return pixmap;
}

QPixmap TilePicture(Glyph glyph, int size)
{
    QPixmap pixmap = transparentPixmap(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawLightGround(p, size, size, size / 8.0);
    // The move is in pixels, so it comes before the scaling. At size 200 the glyph's box starts at
    // 30 and, scaled by 1.4, ends at 170, leaving 15 percent free on each side.
    p.translate(size * 0.15, size * 0.15);
    p.scale(size * 0.7 / 100.0, size * 0.7 / 100.0);
    drawGlyph(p, glyph);
    return pixmap;
}

QPixmap CaptionPicture(const QString& text, int width, int height)
{
    QPixmap pixmap = transparentPixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // A radius of half the height makes both ends full half circles.
    p.drawRoundedRect(QRectF(0, 0, width, height), height / 2.0, height / 2.0);
    drawText(p, QRectF(0, 0, width, height), text, height * 0.48, Qt::white);
    return pixmap;
}

// The parameter `ink` is the title's colour and hides the constant of that name throughout this
// function.
QPixmap BannerPicture(const QString& title, QRgb ink, int width, int height)
{
    QPixmap pixmap = transparentPixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawLightGround(p, width, height, height / 6.0);
    // The largest letters that keep the whole title on the band.
    qreal size = height * 0.5;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Tries one pixel less each time until the title fits the width less one height, which leaves
    // half a height free at each end. At height 40 it measures 20, 19 and so on down to 9; at 8 it
    // stops without measuring, so a very long title may still be too wide.
    for (; size > 8; size -= 1) {
        font.setPixelSize(qRound(size));
        if (QFontMetricsF(font).horizontalAdvance(title) <= width - height) break;
    }
    drawText(p, QRectF(0, 0, width, height), title, size, QColor::fromRgb(ink));
    return pixmap;
}

QPixmap BannerEndPicture(Glyph glyph, int width, int height)
{
    QPixmap pixmap = transparentPixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The same corner radius as BannerPicture, so pieces of equal height match.
    drawLightGround(p, width, height, height / 6.0);
    // Leaves 4 pixels on each side of the icon along the shorter side, which must therefore be
    // more than 8.
    const int size = std::min(width, height) - 8;
    p.drawPixmap((width - size) / 2, (height - size) / 2, IconPicture(glyph, size));
    return pixmap;
}

QPixmap IconPicture(Glyph glyph, int size)
{
    QPixmap pixmap = transparentPixmap(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(glyph == Glyph::Exit ? signalRed : deepSteel);
    // Drawn in pixels, before the scaling that is meant for the glyph alone. The inset of 1 leaves
    // room for the disc's smoothed edge.
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.scale(size / 100.0, size / 100.0);
    drawGlyph(p, glyph);
    return pixmap;
}

namespace {

// An icon whose picture is drawn by `draw` at the size first asked for, and kept by size.
class DrawnIconEngine : public QIconEngine
{
public:
    explicit DrawnIconEngine(std::function<QPixmap(QSize)> draw) : m_draw(std::move(draw)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // An empty size is raised to 1 x 1, so the drawing function always has a pixel to work on.
        const QSize asked = size.expandedTo(QSize(1, 1));
        // A size not seen before inserts a null pixmap here, which the next line takes as not yet
        // drawn. The reference stays good because the drawing function does not touch this table.
        QPixmap& drawn = m_drawn[qMakePair(asked.width(), asked.height())];
        if (drawn.isNull()) drawn = m_draw(asked);
        // The active and selected modes share the normal picture, and the on or off state is
        // ignored. The disabled one is derived from it by the application's style at each call and
        // is not kept.
        if (mode != QIcon::Disabled) return drawn;
        QStyleOption option;
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, drawn, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // The copy shares the drawing function but starts with an empty store, so it draws its sizes
    // anew.
    QIconEngine* clone() const override { return new DrawnIconEngine(m_draw); }

private:
    std::function<QPixmap(QSize)> m_draw;
    QHash<QPair<int, int>, QPixmap> m_drawn; // by width and height
};

} // namespace

// The icon owns the engine. The glyph is captured by value because the drawing happens later,
// after this function has returned.
QIcon GlyphIcon(Glyph glyph)
{
    // Round: as large as the smaller side asked.
    return QIcon(new DrawnIconEngine(
        [glyph](QSize size) { return IconPicture(glyph, qMin(size.width(), size.height())); }));
}

QPixmap PageArrowPicture(PageTurn way, bool working, QSize size)
{
    QPixmap pixmap = transparentPixmap(size.width(), size.height());
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Two heads one behind the other, in a box 100 wide and 60 high, pointing forward.
    p.scale(size.width() / 100.0, size.height() / 60.0);
    if (way == PageTurn::Back) {
        p.translate(100, 0);
        p.scale(-1, 1);
    }
    const QColor fill = working ? QColor(0x2E, 0x9E, 0x3E) : QColor(0x9E, 0x9E, 0x9E);
    p.setPen(QPen(fill.darker(140), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    // The heads run from 12 to 52 and from 48 to 88, the second lying over the first one's tip.
    // With 12 free at both sides, the mirrored picture keeps the same place.
    for (const qreal left : {12.0, 48.0})
        p.drawPolygon(QPolygonF{QPointF(left, 6), QPointF(left + 40, 30), QPointF(left, 54)});
    return pixmap;
}

QIcon PageArrowIcon(PageTurn way)
{
    // Drawn in the working colour; when the icon is disabled, DrawnIconEngine greys it through the
    // style rather than with the grey of PageArrowPicture.
    return QIcon(new DrawnIconEngine([way](QSize size) { return PageArrowPicture(way, true, size); }));
}

// ---- The invoice editor's and the statistics chart's pictures ----

QIcon WideGlyphIcon(Glyph glyph, const QString& word)
{
    // The word is copied into the function, since the icon may be drawn long after the caller's
    // string has gone.
    return QIcon(new DrawnIconEngine(
        [glyph, word](QSize size) { return iconBesideWord(glyph, word, size, WordGround::None); }));
}

QPixmap PointingHandPicture(QSize size)
{
    QPixmap pixmap = transparentPixmap(qMax(1, size.width()), qMax(1, size.height()));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The glyph's hand, cut out of its round icon's box to fill the picture.
    p.scale(size.width() / 84.0, size.height() / 50.0);
    // The hand spans 8 to 88 across and 36 to 82 down. Moved by (-6, -34) it spans 2 to 82 and 2
    // to 48 in a box of 84 x 50, so 2 units stay free all round for half the outline's width,
    // 1.25.
    p.translate(-6, -34);
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawPointingHand(p);
    return pixmap;
}

QPixmap BarChartPicture(QSize size)
{
    QPixmap pixmap = transparentPixmap(qMax(1, size.width()), qMax(1, size.height()));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The ground is drawn before the scaling, so its border keeps an even width whatever the
    // picture's proportions.
    drawLightGround(p, size.width(), size.height(), qMin(size.width(), size.height()) / 12.0);
    // Drawn in a box of 130 x 100, the bars on their base line.
    p.scale(size.width() / 130.0, size.height() / 100.0);
    // Fixed sample values, not real statistics. Heights and colours are paired by position, and
    // the loop reads twelve of each.
    const qreal heights[] = {38, 52, 30, 61, 47, 70, 78, 55, 42, 64, 50, 72};
    const QRgb colours[] = {0xFF0000, 0x0000FF, 0xFFE4C4, 0xFF00FF, 0xC0DCC0, 0xFFFF00,
                            0x00FF00, 0xC0C0C0, 0xF0FBFF, 0x87CEEB, 0x800000, 0x008000};
    p.setPen(QPen(ink, 1));
    for (int month = 0; month < 12; ++month) {
        // These values carry no alpha; fromRgb takes them as opaque, whereas fromRgba would make
        // the bars invisible.
        p.setBrush(QColor::fromRgb(colours[month]));
        // Bars grow up from the base line at 86. The last one starts at 12 + 11 x 9.2 = 113.2 and
        // ends at 120.2, before the line's end at 124.
        p.drawRect(QRectF(12 + month * 9.2, 86 - heights[month], 7, heights[month]));
    }
    p.setPen(QPen(ink, 2));
    p.drawLine(QPointF(8, 86), QPointF(124, 86));
    p.drawLine(QPointF(10, 10), QPointF(10, 88));
    return pixmap;
}

QPixmap WordButtonPicture(Glyph glyph, const QString& word, int width, int height)
{
    return iconBesideWord(glyph, word, QSize(width, height), WordGround::Light);
}

// The instruction pictures with their notes.
namespace {

// These distances serve both the measuring and the drawing of the notes, through noteBox and the
// two functions below.
const int NoteMargin = 10;
const int NoteIndent = 18; // the bullet's room before each note
const int NoteSpacing = 8;

QFont noteFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Measuring and drawing must use this same font, or the lines would wrap differently from the
    // size computed for them.
    font.setPixelSize(12);
    return font;
}

QRect noteBox(const QFontMetrics& metrics, const QString& note, int width, int top)
{
    const int left = NoteMargin + NoteIndent;
    // At width 300 a note wraps within 300 - 28 - 10 = 262. The height of 10000 is just ample
    // room; what comes back is the rectangle the wrapped text really takes.
    return metrics.boundingRect(QRect(left, top, width - left - NoteMargin, 10000), Qt::TextWordWrap, note);
}

} // namespace

QSize NotesPictureSize(const QStringList& notes, int width)
{
    const QFontMetrics metrics(noteFont());
    int top = NoteMargin;
    for (const QString& note : notes)
        top = noteBox(metrics, note, width, top).bottom() + 1 + NoteSpacing;
    // Takes back the space after the last note and adds the lower margin: 68 - 8 + 10 = 70. With
    // no notes the height is 10 - 8 + 10 = 12.
    return {width, top - NoteSpacing + NoteMargin};
}

// Repeats the steps of NotesPictureSize, so `size` should come from there for the same notes and
// width: a narrower picture wraps into more lines and may lose the last ones.
QPixmap NotesPicture(const QStringList& notes, QSize size)
{
    QPixmap pixmap = transparentPixmap(size.width(), size.height());
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawLightGround(p, size.width(), size.height(), 8);
    p.setFont(noteFont());
    const QFontMetrics metrics(p.font());
    int top = NoteMargin;
    for (const QString& note : notes) {
        const QRect box = noteBox(metrics, note, size.width(), top);
        p.setPen(Qt::NoPen);
        p.setBrush(steel);
        // The bullet is centred on the note's first line, not on its whole height, and spans 12 to
        // 20, clear of the text at 28.
        p.drawEllipse(QPointF(NoteMargin + 6, top + metrics.height() / 2.0), 4, 4);
        p.setPen(ink);
        p.drawText(box, Qt::TextWordWrap, note);
        top = box.bottom() + 1 + NoteSpacing;
    }
    return pixmap;
}

QPixmap TabPicture(const QString& title, bool shown, int width, int height)
{
    QPixmap pixmap = transparentPixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(shown ? signalRed : deepSteel);
    // At height 30 the radius is 10 and the rectangle below is 40 high: its lower corners start to
    // curve at 30, just past the picture's edge, and are cut off.
    const qreal radius = height / 3.0;
    // Rounded at the top only: the tab stands on the section below it.
    p.drawRoundedRect(QRectF(0, 0, width, height + radius), radius, radius);
    drawText(p, QRectF(0, 0, width, height), title, height * 0.36, Qt::white);
    return pixmap;
}

// Lists which words stand on which grounds, a gradient being given by its two end colours. The
// colours follow the constants, but the pairs are kept by hand: a function above that puts words
// on another ground needs its entry changed here. A banner's title has no entry, because its
// colour comes from the caller.
QList<PictureWords> PictureWordColours()
{
    const QColor white(Qt::white);
    return {
        {QStringLiteral("the logo's name and the emblem"), white, {deepSteel, ink}},
        {QStringLiteral("the logo's version"), versionInk, {deepSteel, ink}},
        {QStringLiteral("the round icons' letters"), white, {deepSteel}},
        {QStringLiteral("the tab of a section to choose"), white, {deepSteel}},
        {QStringLiteral("the tab of the section shown"), white, {signalRed}},
        {QStringLiteral("the tiles' captions"), white, {ink}},
        {QStringLiteral("the sheets' marks"), ink, {white}},
        {QStringLiteral("the coin's euro"), ink, {coinGold}},
        {QStringLiteral("words and notes on the light ground"), ink, {white, paleBlue}},
    };
}

QList<QColor> LightGround()
{
    // The two ends of the gradient in drawLightGround, which writes its white out separately; a
    // change there must be repeated here.
    return {Qt::white, paleBlue};
}
