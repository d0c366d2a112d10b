#include "FittedLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace {

// Pixels kept free between the frame and the text, and the smallest point size a figure takes.
constexpr int Padding = 4;
constexpr double Smallest = 4;

} // namespace

FittedLabel::FittedLabel(const QString& text, const QString& widest, QWidget* parent)
    : QLabel(text, parent), m_widest(widest)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize FittedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int room = qCeil(QFontMetricsF(font()).horizontalAdvance(m_widest));
    return {room + 2 * (Padding + frameWidth()) + margins.left() + margins.right(),
            QLabel::sizeHint().height()};
}

QRect FittedLabel::textRoom() const
{
    return contentsRect().adjusted(Padding, 0, -Padding, 0);
}

QFont FittedLabel::drawnFont() const
{
    QFont drawn = font();
    const double room = textRoom().width();
    while (QFontMetricsF(drawn).horizontalAdvance(text()) > room && drawn.pointSizeF() > Smallest)
        drawn.setPointSizeF(std::max(Smallest, drawn.pointSizeF() - 0.5));
    return drawn;
}

void FittedLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the frame only: the text is drawn here, in the font that fits
    QPainter painter(this);
    painter.setFont(drawnFont());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(textRoom(), int(alignment()), text());
}
