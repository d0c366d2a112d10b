#include "HintLine.h"

#include <QEvent>
#include <QLabel>
#include <QSinglePointEvent>
#include <QWidget>

namespace {

// A widget the window was built with under a name of its own; the toolkit names the parts it
// builds inside its widgets "qt_...", or not at all.
bool IsComponent(const QWidget* widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

} // namespace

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
    // A panel also gets the Enter of the pointer going straight onto one of its controls, and the
    // moves that a control passes on (a check box takes none): what is really under the pointer
    // decides, walking out from it to the first component with a hint, a background or another
    // component. Only hinted and background widgets are watched, so the walk ends at the latest
    // on the watched one.
    auto* watchedWidget = static_cast<QWidget*>(watched);
    QWidget* under = event->isSinglePointEvent()
                         ? watchedWidget->childAt(static_cast<QSinglePointEvent*>(event)->position().toPoint())
                         : nullptr;
    for (QWidget* part = under ? under : watchedWidget;; part = part->parentWidget()) {
        if (const auto hint = m_hints.constFind(part); hint != m_hints.constEnd()) {
            m_line->setText(*hint);
            return false;
        }
        if (m_background.contains(part)) {
            m_line->setText(QString());
            return false;
        }
        // Another component (an edit, for instance) keeps the text; the parts that the toolkit
        // builds inside a component belong to that component.
        if (IsComponent(part)) return false;
    }
}
