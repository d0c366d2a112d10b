#include "ToolTips.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace {

// The widest line of a tooltip: some eighty characters, as the toolkit wraps a long tooltip,
// and never wider than the screen less room for the tooltip's frame and its distance from the
// pointer.
int lineWidth(const QFontMetrics& metrics, const QWidget* widget)
{
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const int screenRoom = screen ? screen->availableGeometry().width() - 64 : 640;
    return std::max(metrics.averageCharWidth() * 8, std::min(metrics.averageCharWidth() * 80, screenRoom));
}

// The lines of one paragraph at most `width` wide: broken between words, and inside a word
// only where the word alone is wider than a line.
QStringList brokenLines(const QString& paragraph, const QFont& font, int width)
{
    if (paragraph.isEmpty()) return {QString()};
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

} // namespace

QString WholeToolTip(const QString& text, const QWidget* widget)
{
    if (text.isEmpty()) return {};
    const QFont font = QToolTip::font();
    const int width = lineWidth(QFontMetrics(font), widget);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n'))
        for (const QString& line : brokenLines(paragraph, font, width))
            lines << line.toHtmlEscaped();
    // Markup only to keep the text as written: its blanks kept, its lines where they were set.
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

void SetWholeToolTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(WholeToolTip(text, widget));
}
