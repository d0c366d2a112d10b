#include "FittedLabel.h"

#include "ToolTips.h"
#include "WholeText.h"

#include <QEvent>
#include <QHelpEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>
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
    const int room = qCeil(DrawnWidth(font(), m_widest));
    return {room + 2 * (Padding + frameWidth()) + margins.left() + margins.right(),
            QLabel::sizeHint().height()};
}

QRect FittedLabel::textRoom() const
{
    return contentsRect().adjusted(Padding, 0, -Padding, 0);
}

QFont FittedLabel::drawnFont() const
{
    return ScreenFontFitting(font(), text(), textRoom().width());
}

bool FittedLabel::isCut() const
{
    return DrawnWidth(drawnFont(), text()) > textRoom().width();
}

bool FittedLabel::event(QEvent* event)
{
    // A figure cut even at the readable size is whole in the tooltip.
    if (event->type() == QEvent::ToolTip && isCut()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), WholeToolTip(text(), this), this);
        return true;
    }
    return QLabel::event(event);
}

void FittedLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the frame only: the text is drawn here, in the font that fits
    QPainter painter(this);
    const QFont font = drawnFont();
    painter.setFont(font);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    // Cut even at the readable size, the figure shows its start, and so its sign, and ends in an
    // ellipsis, as a cut edit does: it never passes for another figure.
    const int room = textRoom().width();
    const QString shown = DrawnWidth(font, text()) > room
                              ? QFontMetrics(font).elidedText(text(), Qt::ElideRight, room)
                              : text();
    painter.drawText(textRoom(), int(alignment()), shown);
}
