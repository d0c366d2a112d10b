#pragma once

#include <ui/WindowLook.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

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

// The relative luminance of a colour and the contrast of two colours, as the accessibility
// guidelines measure them: from 1 (the same) to 21 (black on white).
inline double RelativeLuminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

inline double ContrastRatio(QRgb a, QRgb b)
{
    const double one = RelativeLuminance(a);
    const double other = RelativeLuminance(b);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// The lowest contrast a caption of regular size is read at.
inline constexpr double ReadableContrast = 4.5;

namespace look_detail {

// A caption `window` shows: where its text lies (in the window's coordinates), its ink, and how to
// take its words away and give them back.
struct ShownCaption
{
    QWidget* widget;
    QString text;
    QRect area;
    QRgb ink;
    std::function<void(const QString&)> setText;
};

// `rect` of `widget`, in the coordinates of `window`, cut to what its parents show of it.
inline QRect ShownPart(QWidget& window, const QWidget* widget, QRect rect)
{
    for (const QWidget* part = widget; part && part != &window; part = part->parentWidget()) {
        rect = rect.intersected(part->rect()).translated(part->pos());
    }
    return rect.intersected(window.rect());
}

inline std::vector<ShownCaption> ShownCaptions(QWidget& window)
{
    std::vector<ShownCaption> captions;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window)) continue;
        QRect area;
        QString text;
        QRgb ink = widget->palette().color(QPalette::WindowText).rgba();
        std::function<void(const QString&)> setText;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            if (text.trimmed().isEmpty()) continue;
            const int margin = label->margin();
            const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
            area = rich ? room
                        : label->fontMetrics().boundingRect(
                              room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), text);
            ink = label->palette().color(label->foregroundRole()).rgba();
            setText = [label](const QString& words) { label->setText(words); };
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            text = box->text();
            if (text.trimmed().isEmpty()) continue;
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = text;
            const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            area = box->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                                   text);
            setText = [box](const QString& words) { box->setText(words); };
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            text = group->title();
            if (text.trimmed().isEmpty()) continue;
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = text;
            option.textAlignment = group->alignment();
            option.lineWidth = 1;
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            if (group->isFlat()) option.features |= QStyleOptionFrame::Flat;
            area = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            setText = [group](const QString& words) { group->setTitle(words); };
        } else {
            continue;
        }
        area = ShownPart(window, widget, area.intersected(widget->rect()));
        if (area.isEmpty()) continue;
        captions.push_back({widget, text, area, ink, std::move(setText)});
    }
    return captions;
}

} // namespace look_detail

// A calendar's words on their grounds: every day and day name as its view gives their colours,
// the chosen day and the month bar (the toolkit draws both in the highlight's colours). One line
// per word that does not read at 4.5 : 1.
inline QStringList UnreadableCalendarWords(QCalendarWidget& calendar)
{
    QStringList unreadable;
    const QString name = calendar.objectName();
    const auto check = [&](const QString& words, QColor ink, QColor ground) {
        const double contrast = ContrastRatio(ink.rgb(), ground.rgb());
        if (contrast < ReadableContrast)
            unreadable << QStringLiteral("%1: %2 in %3 on %4 (%5 : 1)")
                              .arg(name, words, ink.name(), ground.name())
                              .arg(contrast, 0, 'f', 2);
    };
    const QPalette colours = calendar.palette();
    check(QStringLiteral("the month bar and the chosen day"), colours.color(QPalette::HighlightedText),
          colours.color(QPalette::Highlight));
    auto* view = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!view) return unreadable << name + QStringLiteral(": no view of the days");
    const QAbstractItemModel* days = view->model();
    for (int row = 0; row < days->rowCount(); ++row)
        for (int column = 0; column < days->columnCount(); ++column) {
            const QModelIndex day = days->index(row, column);
            const QString words = day.data(Qt::DisplayRole).toString();
            if (words.isEmpty()) continue;
            check(QStringLiteral("\"%1\"").arg(words), day.data(Qt::ForegroundRole).value<QColor>(),
                  day.data(Qt::BackgroundRole).value<QColor>());
        }
    return unreadable;
}

// Every caption `window` shows (a label's text, a check box's words, a group box's title) stands
// on a ground it is read on: wherever its text lies, the ground the window shows there without the
// caption's words contrasts with the caption's ink by at least 4.5 : 1; and so does every word of
// its calendars. One line per caption that does not.
inline QStringList UnreadableCaptions(QWidget& window)
{
    QStringList unreadable;
    std::vector<look_detail::ShownCaption> captions = look_detail::ShownCaptions(window);
    // The window's ground: its grab with every caption's words taken away (the captions' own
    // fills and frames stay), then the words given back.
    for (look_detail::ShownCaption& caption : captions)
        caption.setText(QString());
    const QImage ground = window.grab().toImage();
    for (look_detail::ShownCaption& caption : captions)
        caption.setText(caption.text);
    for (const look_detail::ShownCaption& caption : captions) {
        double worst = 21;
        QPoint where;
        for (int y = caption.area.top(); y <= caption.area.bottom(); ++y)
            for (int x = caption.area.left(); x <= caption.area.right(); ++x) {
                const double contrast = ContrastRatio(caption.ink, ground.pixel(x, y));
                if (contrast < worst) {
                    worst = contrast;
                    where = {x, y};
                }
            }
        if (worst < ReadableContrast)
            unreadable << QStringLiteral("\"%1\" (%2) in %3 on %4 at (%5, %6): %7 : 1")
                              .arg(caption.text, caption.widget->objectName(), QColor(caption.ink).name(),
                                   QColor(ground.pixel(where)).name())
                              .arg(where.x())
                              .arg(where.y())
                              .arg(worst, 0, 'f', 2);
    }
    for (QCalendarWidget* calendar : window.findChildren<QCalendarWidget*>())
        if (calendar->isVisibleTo(&window)) unreadable << UnreadableCalendarWords(*calendar);
    return unreadable;
}

inline void ExpectCaptionsReadable(QWidget& window)
{
    const QStringList unreadable = UnreadableCaptions(window);
    EXPECT_TRUE(unreadable.isEmpty()) << window.objectName().toStdString() << ": "
                                      << unreadable.join(QStringLiteral("; ")).toStdString();
}
