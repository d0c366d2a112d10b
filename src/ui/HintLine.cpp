#include "HintLine.h"

#include <QEvent>
#include <QLabel>

HintLine::HintLine(QLabel* line) : QObject(line), m_line(line) {}

void HintLine::setHint(QWidget* control, const QString& hint)
{
    if (!m_hints.contains(control)) {
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, [this](QObject* gone) { m_hints.remove(gone); });
    }
    m_hints.insert(control, hint);
}

void HintLine::addBackground(QWidget* component)
{
    if (m_background.contains(component)) return;
    m_background.insert(component, true);
    connect(component, &QObject::destroyed, this, [this](QObject* gone) { m_background.remove(gone); });
    // Without tracking a widget receives no moves while no button is pressed.
    component->setMouseTracking(true);
    component->installEventFilter(this);
}

bool HintLine::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::MouseMove) return false;
    if (const auto hint = m_hints.constFind(watched); hint != m_hints.constEnd())
        m_line->setText(*hint);
    else if (m_background.contains(watched))
        m_line->setText(QString());
    return false;
}
