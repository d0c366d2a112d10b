/*
 * Finds widgets by object name through one hash per window, filled on demand. A miss empties the
 * window's hash, walks its object tree again and probes once more, so a name that does not exist
 * costs a full walk on every call.
 */
#include "ComponentIndex.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

using Index = QHash<QString, QPointer<QWidget>>;

// Direct children before their children, as Qt's own search goes, keeping the first of a name.
void addChildren(const QObject* parent, Index& index)
{
    const QObjectList& children = parent->children();
    for (QObject* child : children)
        if (child->isWidgetType() && !child->objectName().isEmpty() && !index.contains(child->objectName()))
            index.insert(child->objectName(), static_cast<QWidget*>(child));
    for (QObject* child : children)
        addChildren(child, index);
}

QHash<const QWidget*, Index>& indexes()
{
    static QHash<const QWidget*, Index> all;
    return all;
}

Index& indexOf(const QWidget* window)
{
    auto& all = indexes();
    auto found = all.find(window);
    if (found == all.end()) {
        found = all.insert(window, Index());
        // Without this, a new window allocated at the same address would take over the old one's
        // entries.
        QObject::connect(window, &QObject::destroyed, [window] { indexes().remove(window); });
    }
    return *found;
}

QWidget* lookUp(const Index& index, const QString& name)
{
    const QWidget* found = index.value(name);
    // The pointer reads null once its widget is destroyed, and a renamed widget still sits under
    // its old name; both count as a miss.
    return found && found->objectName() == name ? const_cast<QWidget*>(found) : nullptr;
}

} // namespace

QWidget* FindComponent(const QWidget* window, const QString& name)
{
    if (!window) return nullptr;
    if (window->objectName() == name) return const_cast<QWidget*>(window);
    Index& index = indexOf(window);
    if (QWidget* found = lookUp(index, name)) return found;
    index.clear();
    addChildren(window, index);
    return lookUp(index, name);
}
