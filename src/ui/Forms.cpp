#include "Forms.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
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
// window that has the focus, and a first showing can keep the program busy past the first key
// ("2026" typed at once as a year menu opens). Under a window manager the window giving way keeps
// the screen, and so the focus, until the one shown instead has been given it: a window hidden at
// once would leave a moment where no window of the program has the focus, and the keys typed then
// would be lost. Every key that reaches the window giving way from the hand-over on goes on to the
// window shown instead, where its focus field takes it, rather than to a window nobody sees.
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
        keys->m_handingOver = window->isVisible();
    }
    // The window is shown again: its keys are its own.
    static void forget(QWidget* window)
    {
        if (QWindow* handle = window->windowHandle())
            if (auto* keys = handle->findChild<KeysToSuccessor*>(QString(), Qt::FindDirectChildrenOnly)) {
                keys->m_successor = nullptr;
                keys->m_handingOver = false;
            }
    }
    static QWidget* successorOf(QWidget* window)
    {
        QWindow* handle = window->windowHandle();
        auto* keys = handle ? handle->findChild<KeysToSuccessor*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        return keys ? keys->m_successor.data() : nullptr;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        if (!m_window || !m_successor || !m_successor->isVisible()) return false;
        if (m_window->isVisible() && !m_handingOver) return false;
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
    bool m_handingOver = false; // still shown, giving the screen to the successor
};

// How long the window giving way waits for the window manager to give the other the focus.
constexpr int HandOverLimit = 2000;

// Hides `current` once `target` is the window with the focus, or the window manager has taken too
// long to give it, unless the hand-over was undone meanwhile (`current` shown again).
void hideOnceHandedOver(QWidget* current, QWidget* target)
{
    const QPointer<QWidget> giving(current);
    const QPointer<QWidget> taking(target);
    auto* watch = new QObject(current);
    const auto finish = [giving, taking, watch] {
        if (giving && taking && KeysToSuccessor::successorOf(giving) == taking) giving->hide();
        watch->deleteLater();
    };
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, watch, [taking, finish](QWindow* focused) {
        if (!taking || (focused && focused == taking->windowHandle())) finish();
    });
    QTimer::singleShot(HandOverLimit, watch, finish);
}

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
        KeysToSuccessor::forget(target);
        target->show();
        target->raise();
        target->activateWindow();
    }
    if (!current) return;
    if (!target) {
        current->hide();
        return;
    }
    KeysToSuccessor::follow(current, target);
    // Only a window manager gives the focus later; without one (offscreen) it moves at once.
    if (current->isVisible() && QGuiApplication::platformName() == QLatin1String("xcb") &&
        QGuiApplication::focusWindow() != target->windowHandle())
        hideOnceHandedOver(current, target);
    else
        current->hide();
}
