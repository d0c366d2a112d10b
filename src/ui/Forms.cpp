#include "Forms.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>
#include <utility>
#include <vector>

namespace {
struct Entry
{
    QString name;
    QPointer<QWidget> form;
};
std::vector<Entry>& entries()
{
    static std::vector<Entry> list;
    return list;
}
std::function<void()>& pending()
{
    static std::function<void()> create;
    return create;
}
// Keys the user types as one window gives the screen to another: the X server sends them to the
// window that had the focus until the window manager gives it to the new one, and a first
// showing can keep the program busy past the first key ("2026" typed at once as a year menu
// opens). Those that reach the window after it was hidden go on to the window shown instead,
// where its focus field takes them, rather than to a hidden window where nobody sees them.
class KeysToSuccessor : public QObject
{
public:
    KeysToSuccessor(QWidget* window, QWindow* handle) : QObject(handle), m_window(window) {}

    static void follow(QWidget* window, QWidget* successor)
    {
        QWindow* handle = window->windowHandle();
        if (!handle) return; // never shown: no key can reach it
        auto* keys = handle->findChild<KeysToSuccessor*>(QString(), Qt::FindDirectChildrenOnly);
        if (!keys) {
            keys = new KeysToSuccessor(window, handle);
            handle->installEventFilter(keys);
        }
        keys->m_successor = successor;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        if (!m_window || m_window->isVisible() || !m_successor || !m_successor->isVisible()) return false;
        QWindow* handle = m_successor->windowHandle();
        if (!handle) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                            key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                            static_cast<quint16>(key->count()));
        QCoreApplication::sendEvent(handle, &forwarded);
        return true;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_successor;
};

} // namespace

void Forms::add(const QString& name, QWidget* form)
{
    form->setObjectName(name);
    auto& list = entries();
    std::erase_if(list, [&](const Entry& entry) { return entry.name == name || entry.form.isNull(); });
    list.push_back({name, form});
}

QWidget* Forms::find(const QString& name)
{
    createPending();
    for (const Entry& entry : entries())
        if (entry.name == name && entry.form) return entry.form;
    return nullptr;
}

QStringList Forms::names()
{
    QStringList result;
    for (const Entry& entry : entries()) result << entry.name;
    return result;
}

void Forms::setPending(std::function<void()> create)
{
    pending() = std::move(create);
}

void Forms::createPending()
{
    // Taken out before it runs: the windows it builds may ask for the ones built before them.
    if (std::function<void()> create = std::exchange(pending(), nullptr)) create();
}

void Forms::clear()
{
    pending() = nullptr;
    auto& list = entries();
    while (!list.empty()) {
        delete list.back().form.data();
        list.pop_back();
    }
}

void ShowInstead(QWidget* target, QWidget* current)
{
    if (target) {
        target->show();
        target->raise();
        target->activateWindow();
    }
    if (!current) return;
    if (target) KeysToSuccessor::follow(current, target);
    current->hide();
}
