/*
 * Makes a label work as a button: the press is remembered, the release decides whether it was a
 * click, and a deferred picture is drawn on first show.
 */
#include "ClickableLabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::showEvent(QShowEvent* event)
{
    if (m_draw) {
        setPixmap(m_draw(size()));
        // Emptied after use, so later shows keep the pixmap instead of drawing it again.
        m_draw = nullptr;
    }
    QLabel::showEvent(event);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the pressed label even when the pointer has left it, so dragging off
    // cancels the click.
    const bool clicked =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (clicked && onClick) onClick();
}

ClickableLabel* NewIconButton(QWidget* parent, const QString& name, Glyph glyph, int size,
                              std::function<void()> click)
{
    auto* icon = new ClickableLabel(parent);
    icon->setObjectName(name);
    icon->setPixmap(IconPicture(glyph, size));
    icon->onClick = std::move(click);
    return icon;
}
