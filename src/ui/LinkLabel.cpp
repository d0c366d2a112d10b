/*
 * Makes a label and an optional picture behave as one link by filtering the mouse events of both.
 * A left press colours the text and remembers the label pressed; the release restores the colour
 * and runs the callback if it counts as a click.
 */
#include "LinkLabel.h"

#include <QLabel>
#include <QMouseEvent>

LinkLabel::LinkLabel(QLabel* link, QLabel* picture, std::function<void()> open)
    : QObject(link), m_link(link), m_picture(picture), m_open(std::move(open))
{
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    setColor(RestingColor);
    for (QLabel* label : {m_link, m_picture}) {
        if (!label) continue;
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
}

void LinkLabel::setColor(const QColor& color)
{
    QPalette palette = m_link->palette();
    palette.setColor(QPalette::WindowText, color);
    m_link->setPalette(palette);
}

void LinkLabel::mouseDown()
{
    setColor(PressedColor);
}

void LinkLabel::mouseUp()
{
    setColor(RestingColor);
}

void LinkLabel::click()
{
    setColor(RestingColor);
    if (m_open) m_open();
}

bool LinkLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressedOn = watched;
        mouseDown();
        return true;
    }
    const auto* widget = static_cast<QWidget*>(watched);
    // Qt sends the release to the label that was pressed even when the pointer has moved off it,
    // so the position is tested too: dragging away before releasing cancels the click.
    const bool clicked = m_pressedOn == watched && widget->rect().contains(mouse->position().toPoint());
    m_pressedOn = nullptr;
    mouseUp();
    if (clicked) click();
    return true;
}
