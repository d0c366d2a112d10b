#include <ui/FieldWidth.h>
#include <ui/FittedLabel.h>
#include <ui/ToolTips.h>
#include <ui/WholeText.h>
#include <ui/WindowLook.h>

#include "UiTest.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// The faces the windows draw in, at sizes they use.
std::vector<QFont> WindowFaces()
{
    QFont dejaVu(QStringLiteral("DejaVu Sans"), 9);
    QFont arial(QStringLiteral("Arial"), 10);
    return {TahomaFont(8), TahomaFont(10, true), VerdanaFont(12, true), dejaVu, arial};
}

std::string Named(const QFont& font)
{
    return QStringLiteral("%1 %2").arg(QFontInfo(font).family()).arg(font.pointSizeF()).toStdString();
}

} // namespace

// A box sized for a value shows it, and any shorter one, at the box's own size in every face
// the windows use: a lone digit in a box for three is as large as the three. A longer value is
// smaller and whole, or, where it would need less than the readable size, at that size and whole
// in the tooltip.
TEST(WholeText, ABoxShowsTheValueItWasSizedForAtItsOwnSize)
{
    enum Shown
    {
        OwnSize,
        Smaller,  // and whole
        Readable, // at the readable size, cut, whole in the tooltip
    };
    struct Case
    {
        const char* sizedFor;
        const char* shown;
        Shown as;
    };
    const Case cases[] = {
        {"999", "999", OwnSize},
        {"999", "7", OwnSize},
        {"999", "777", OwnSize},
        {"999999", "10,00", OwnSize},
        {"999999999999,99", "999999999999,00", OwnSize},
        {"999999999999,99", "12,50", OwnSize},
        {"999999999999,99", "10000000000000,0000", Smaller},
        {"999", "12345678901234567890", Readable},
    };
    for (const QFont& face : WindowFaces())
        for (const Case& c : cases) {
            SCOPED_TRACE(Named(face) + " " + c.sizedFor + ": " + c.shown);
            QWidget window;
            auto* edit = new QLineEdit(&window);
            edit->setFont(face);
            FitWidestValue(edit, QString::fromLatin1(c.sizedFor), FieldFit::Exactly);
            ShowActive(window);
            const QString shown = QString::fromLatin1(c.shown);
            const bool whole = ShowsWhole(edit, shown);
            const double size = edit->font().pointSizeF();
            EXPECT_EQ(whole, c.as != Readable);
            if (c.as == OwnSize) {
                EXPECT_EQ(size, face.pointSizeF());
                continue;
            }
            EXPECT_LT(size, face.pointSizeF());
            EXPECT_GE(size, ReadablePointSize);
            if (c.as == Smaller) continue;
            EXPECT_EQ(size, ReadablePointSize);
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(edit, &help);
            EXPECT_EQ(QToolTip::text(), WholeToolTip(shown, edit));
            QToolTip::hideText();
        }
}

// A figure label made for the widest figure shows it and a short one at its own size; a longer
// figure in a room of fixed width is whole in a smaller font, and one that would need less than
// the readable size says it is cut (elided, whole in the tooltip).
TEST(WholeText, AFigureLabelShowsItsWidestFigureAtItsOwnSize)
{
    for (const QFont& face : WindowFaces()) {
        SCOPED_TRACE(Named(face));
        QWidget window;
        auto* sized = new FittedLabel(QString(), QStringLiteral("9999999,99"), &window);
        auto* fixed = new FittedLabel(QString(), QString(), &window);
        for (FittedLabel* label : {sized, fixed}) {
            label->setFont(face);
            label->setFrameShape(QFrame::StyledPanel);
        }
        sized->resize(sized->sizeHint());
        fixed->setGeometry(0, 40, 120, 24);
        ShowActive(window);
        for (const char* figure : {"9999999,99", "0,00"}) {
            sized->setText(QString::fromLatin1(figure));
            EXPECT_EQ(sized->drawnFont().pointSizeF(), face.pointSizeF()) << figure;
            EXPECT_FALSE(sized->isCut()) << figure;
        }
        fixed->setText(QStringLiteral("9999989990000,01"));
        EXPECT_LE(fixed->drawnFont().pointSizeF(), face.pointSizeF());
        EXPECT_FALSE(fixed->isCut());
        fixed->setText(QString(60, u'9'));
        EXPECT_EQ(fixed->drawnFont().pointSizeF(), std::min(face.pointSizeF(), ReadablePointSize));
        EXPECT_TRUE(fixed->isCut());
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), fixed->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(fixed, &help);
        EXPECT_EQ(QToolTip::text(), WholeToolTip(fixed->text(), fixed));
        QToolTip::hideText();
    }
}
