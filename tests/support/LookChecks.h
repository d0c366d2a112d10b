#pragma once

#include <ui/WindowLook.h>

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

// Checks of a window against the table of its look, read from what the window shows: its
// geometry, its fonts as resolved, and the pixels of its grab.

// The colour `window` shows at `spot` (in its own coordinates), children included.
inline QRgb PixelAt(QWidget& window, QPoint spot)
{
    const QImage image = window.grab().toImage();
    return image.pixel(spot);
}

// Whether two colours differ by at most `tolerance` in each channel (a gradient is sampled a
// pixel or two off its ends, and anti-aliasing blends edges).
inline bool NearColour(QRgb shown, QRgb expected, int tolerance = 8)
{
    return std::abs(qRed(shown) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(shown) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(shown) - qBlue(expected)) <= tolerance;
}

inline ::testing::AssertionResult ShowsColour(QWidget& window, QPoint spot, QRgb expected, int tolerance = 8)
{
    const QRgb shown = PixelAt(window, spot);
    if (NearColour(shown, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << window.objectName().toStdString() << " at (" << spot.x() << ", "
                                         << spot.y() << ") shows #" << QString::number(shown & 0xFFFFFF, 16).toStdString()
                                         << ", expected #"
                                         << QString::number(expected & 0xFFFFFF, 16).toStdString();
}

// The backdrop at the top and at the bottom of the window's left edge, where no panel lies
// (`column` moves the two spots right, past a band that covers the edge).
inline void ExpectBackdrop(QWidget& window, Backdrop backdrop, int column = 1)
{
    // The gradient's ends are a step or two inside the window's first and last lines.
    EXPECT_TRUE(ShowsColour(window, {column, 1}, backdrop.top, 12));
    EXPECT_TRUE(ShowsColour(window, {column, window.height() - 2}, backdrop.bottom, 12));
}

// The face resolved for `widget`: family (as substituted), pixel size, weight.
inline void ExpectFont(const QWidget& widget, const QFont& expected)
{
    const QFontInfo shown(widget.font());
    const QFontInfo wanted(expected);
    EXPECT_EQ(shown.family(), wanted.family()) << widget.objectName().toStdString();
    EXPECT_EQ(shown.pointSize(), expected.pointSize()) << widget.objectName().toStdString();
    EXPECT_EQ(shown.bold(), expected.bold()) << widget.objectName().toStdString();
}

// Everything `panel` shows lies inside it.
inline void ExpectAllInside(QWidget& panel)
{
    for (const QWidget* child : panel.findChildren<QWidget*>()) {
        if (child->isVisibleTo(&panel)) {
            EXPECT_TRUE(panel.rect().contains(QRect(child->mapTo(&panel, QPoint()), child->size())))
                << child->objectName().toStdString();
        }
    }
}

// Every stated part of `look`, on the shown `window`.
inline void ExpectLook(QWidget& window, const WindowLook& look)
{
    if (look.clientSize.isValid()) {
        EXPECT_EQ(window.size(), look.clientSize) << window.objectName().toStdString();
    }
    if (!look.panel.isEmpty()) {
        auto* panel = window.findChild<QWidget*>(look.panel);
        ASSERT_NE(panel, nullptr) << look.panel.toStdString();
        EXPECT_EQ(panel->size(), look.panelSize);
        const QPoint centred((window.width() - look.panelSize.width()) / 2,
                             (window.height() - look.panelSize.height()) / 2);
        EXPECT_EQ(panel->pos(), QPoint(std::max(0, centred.x()), std::max(0, centred.y())));
    }
    for (const FieldFont& family : look.fonts)
        for (QWidget* widget : window.findChildren<QWidget*>())
            for (const QString& name : family.names)
                if (InFieldFamily(widget->objectName(), name)) {
                    ExpectFont(*widget, family.font);
                    if (family.height > 0) {
                        EXPECT_EQ(widget->height(), family.height) << widget->objectName().toStdString();
                    }
                }
    // Every label and edit without a font of its own is in the stated face.
    if (!look.textFace.isEmpty())
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (widget->testAttribute(Qt::WA_SetFont) || !widget->isVisible() ||
                !(qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget)))
                continue;
            EXPECT_EQ(widget->font().family(), look.textFace) << widget->objectName().toStdString();
        }
    for (const PlacedRect& placed : look.rects) {
        auto* widget = window.findChild<QWidget*>(placed.name);
        ASSERT_NE(widget, nullptr) << placed.name.toStdString();
        EXPECT_EQ(widget->geometry(), placed.rect) << placed.name.toStdString();
    }
    // A band shows its colour just inside its top left corner, where no text of it lies.
    for (const FilledRect& band : look.fills) {
        auto* widget = window.findChild<QWidget*>(band.name);
        ASSERT_NE(widget, nullptr) << band.name.toStdString();
        EXPECT_TRUE(ShowsColour(window, widget->mapTo(&window, QPoint(2, 2)), band.fill)) << band.name.toStdString();
    }
}

// A shown focus highlight: its yellow ground in the band around its edit, and its outline yellow
// along the top and nearly white along the bottom.
inline void ExpectFocusHighlight(QWidget& window, const QWidget& highlight)
{
    const QString name = highlight.objectName();
    ASSERT_TRUE(highlight.isVisible()) << name.toStdString();
    const QPoint corner = highlight.mapTo(&window, QPoint(0, 0));
    const int middle = highlight.width() / 2;
    EXPECT_TRUE(ShowsColour(window, corner + QPoint(2, highlight.height() / 2), 0xFFFFFF00)) << name.toStdString();
    EXPECT_TRUE(ShowsColour(window, corner + QPoint(middle, 0), 0xFFFFFF00, 16)) << name.toStdString();
    EXPECT_TRUE(ShowsColour(window, corner + QPoint(middle, highlight.height() - 1), 0xFFFFFFFF, 16))
        << name.toStdString();
}
