#include "FittedLabel.h"

#include "WholeText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace {

// Pixels kept free between the frame and the text.
constexpr int Padding = 4;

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
    return FontFitting(font(), text(), textRoom().width());
}

void FittedLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the frame only: the text is drawn here, in the font that fits
    QPainter painter(this);
    painter.setFont(drawnFont());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(textRoom(), int(alignment()), text());
}
