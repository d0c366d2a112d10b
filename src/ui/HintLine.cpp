#include "HintLine.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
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

// An unnamed plain widget or frame that only holds others (a window's content widget, an area
// that a layout places): it shows nothing of its own, so the pointer over it is over what holds it.
bool IsBareContainer(const QWidget* widget)
{
    const QMetaObject* kind = widget->metaObject();
    return widget->objectName().isEmpty() &&
           (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject);
}

} // namespace

HintLine::HintLine(QLabel* line) : QObject(line), m_line(line)
{
    // A widget that does not track the mouse (most do not, a window's content widget and its
    // pictures among them) neither takes a move nor passes it on to its parents, but the
    // application's filters see every move and every entry: the line watches them there for its
    // own window, so that whatever lies under the pointer decides.
    qApp->installEventFilter(this);
}

void HintLine::setHint(QWidget* control, const QString& hint)
{
    if (!m_hints.contains(control))
        connect(control, &QObject::destroyed, this, [this](QObject* gone) { m_hints.remove(gone); });
    m_hints.insert(control, hint);
}

void HintLine::addBackground(QWidget* component)
{
    if (m_background.contains(component)) return;
    m_background.insert(component, true);
    connect(component, &QObject::destroyed, this, [this](QObject* gone) { m_background.remove(gone); });
}

std::optional<QString> HintLine::textOver(const QWidget* under) const
{
    // Walks out from the widget under the pointer to the first one that decides.
    for (const QWidget* part = under; part; part = part->parentWidget()) {
        if (const auto hint = m_hints.constFind(part); hint != m_hints.constEnd()) return *hint;
        if (m_background.contains(part)) return QString();
        // Another component (an edit, for instance) keeps the text, and so does a window that is
        // neither: the walk never goes on into the window that owns it.
        if (IsComponent(part) || part->isWindow()) return std::nullopt;
        // An unnamed caption or sign that the window placed on its panels keeps the text, as a
        // named label does. Any other unnamed or "qt_" part is one the toolkit builds inside a
        // component, and belongs to it; a bare container belongs to what holds it.
        const QWidget* holder = part->parentWidget();
        if (part->objectName().isEmpty() && qobject_cast<const QLabel*>(part) &&
            (m_background.contains(holder) || IsBareContainer(holder) || holder->isWindow()))
            return std::nullopt;
    }
    return std::nullopt;
}

bool HintLine::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Enter && type != QEvent::MouseMove) || !watched->isWidgetType()) return false;
    QWidget* window = m_line->window();
    if (static_cast<QWidget*>(watched)->window() != window) return false;
    // The toolkit hands the same move to a widget's parents when the widget does not take it, and
    // enters every widget from the window in: each time the same spot decides, so the line ends
    // up as the innermost widget under the pointer wants it.
    const QPoint at = window->mapFromGlobal(static_cast<QSinglePointEvent*>(event)->globalPosition()).toPoint();
    if (!window->rect().contains(at)) return false;
    QWidget* under = window->childAt(at);
    if (!under) under = window;
    if (const std::optional<QString> text = textOver(under)) m_line->setText(*text);
    return false;
}
