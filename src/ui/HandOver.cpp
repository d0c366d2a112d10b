#include "HandOver.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <qpa/qwindowsysteminterface.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

// What the hand-over does with each key, for a maintainer chasing a lost key
// (QT_LOGGING_RULES="brindel.handover.debug=true").
Q_LOGGING_CATEGORY(lcHandOver, "brindel.handover", QtWarningMsg)

namespace {

QString NameOf(const QObject* object)
{
    if (!object) return QStringLiteral("none");
    return QString::fromLatin1(object->metaObject()->className()) + u' ' + object->objectName();
}

// The program's window of X window `id`, or none.
QWindow* ProgramWindow(xcb_window_t id)
{
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == id) return window;
    return nullptr;
}

// How the window manager sees the screen, as it tells it on the root window: whether it has taken
// in the going of a box, read from the X server at once (one round trip).
class WindowManagerView
{
public:
    explicit WindowManagerView(xcb_connection_t* connection)
        : m_connection(connection), m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
          m_active(atom("_NET_ACTIVE_WINDOW")), m_clients(atom("_NET_CLIENT_LIST"))
    {
        if (const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK"); check != XCB_ATOM_NONE) {
            const std::vector<xcb_window_t> own = windows(rootProperty(check, 1));
            if (!own.empty()) m_managersWindow = own.front();
        }
    }

    // Whether the window manager has taken in the going of `box`: the X focus is on a shown window
    // of the program that it names as its active window, and it no longer lists the box. A window
    // manager that names no windows has where the focus is; the focus with another program is the
    // user's choice, taken in too. The focus on none, on the root window or on the window manager's
    // own (where some, as openbox, put it while they choose the window to focus next) is not yet.
    bool tookInGoing(xcb_window_t box) const
    {
        const xcb_get_input_focus_cookie_t focusAsked = xcb_get_input_focus(m_connection);
        const xcb_get_property_cookie_t activeAsked = rootProperty(m_active, 1);
        const xcb_get_property_cookie_t clientsAsked = rootProperty(m_clients, 65536);
        const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&free)> focusReply(
            xcb_get_input_focus_reply(m_connection, focusAsked, nullptr), &free);
        const std::vector<xcb_window_t> active = windows(activeAsked);
        const std::vector<xcb_window_t> clients = windows(clientsAsked);
        if (!focusReply) return true; // the X server is gone: nothing to wait for
        const xcb_window_t focus = focusReply->focus;
        if (focus == XCB_WINDOW_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == m_root ||
            focus == box || (m_managersWindow != XCB_WINDOW_NONE && focus == m_managersWindow))
            return false;
        const QWindow* own = ProgramWindow(focus);
        if (!own) return true;
        if (!own->isVisible()) return false;
        if (m_managersWindow == XCB_WINDOW_NONE) return true;
        return !active.empty() && active.front() == focus &&
               std::find(clients.begin(), clients.end(), box) == clients.end();
    }

private:
    xcb_atom_t atom(const char* name) const
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, true, static_cast<quint16>(qstrlen(name)), name),
                nullptr),
            &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Asks for a root window property that holds windows; a name the X server does not know asks
    // for nothing.
    xcb_get_property_cookie_t rootProperty(xcb_atom_t property, quint32 windows) const
    {
        if (property == XCB_ATOM_NONE) return {0};
        return xcb_get_property(m_connection, false, m_root, property, XCB_ATOM_WINDOW, 0, windows);
    }

    // The windows a property holds; none where it is not set.
    std::vector<xcb_window_t> windows(xcb_get_property_cookie_t asked) const
    {
        if (asked.sequence == 0) return {};
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(m_connection, asked, nullptr), &free);
        if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32) return {};
        const auto* first = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        return {first, first + xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_window_t))};
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_active;
    xcb_atom_t m_clients;
    xcb_window_t m_managersWindow = XCB_WINDOW_NONE;
};

// How long the window giving way waits for the window manager to give the other the focus; the
// keys typed meanwhile go to the other then, active or not.
constexpr int HandOverLimit = 2000;

// The one hand-over of the screen from one window to another (shown instead, closed into
// another, a menu's command, a dialog's OK): every key the user types from the click or Enter
// that gives the screen away on reaches the window taking it, in the order typed.
//
// The X server sends a key to the window that has the focus, and only the window manager moves
// the focus to a window newly shown, a moment later or, when it is busy, much later; a first
// showing can also keep the program busy past the first keys. So, until the window taking the
// screen is the focus window and its focus field is set:
// - the window giving way stays shown, even when it is closing, so that the keys typed meanwhile
//   still reach the program (a window hidden at once leaves no window of the program with the
//   focus, and the X server drops the keys);
// - every key that reaches any window of the program is held back, in order.
// Then the window giving way is hidden and the keys held back go to the new window's focus field,
// one after the other, as if typed there: an Enter that a window's own field turns into a move to
// its button and the Enter after it, which presses that button, act as typed. A key that hands the
// screen on again (the "Apri" of a menu just opened) starts the next hand-over, which takes the
// keys still held back. Past HandOverLimit the keys go to the new window all the same.
class HandOver : public QObject
{
public:
    // The holds a window puts on the keys handed over to it (HoldHandOverKeys).
    static constexpr const char* HoldsProperty = "handOverHolds";

    static HandOver& instance()
    {
        static HandOver* handOver = [] {
            auto* created = new HandOver(qApp);
            qApp->installEventFilter(created);
            connect(qApp, &QGuiApplication::focusWindowChanged, created, [created](QWindow* focus) {
                qCDebug(lcHandOver) << "focus window" << NameOf(focus);
                created->check();
            });
            connect(qApp, &QApplication::focusChanged, created, [created] { created->check(); });
            return created;
        }();
        return *handOver;
    }

    void begin(QWidget* target, QWidget* current)
    {
        qCDebug(lcHandOver) << "begin" << NameOf(target) << "from" << NameOf(current) << m_keys.size()
                            << "held";
        // Shown instead again: the window is no longer giving way.
        std::erase_if(m_giving, [&](const QPointer<QWidget>& giving) { return !giving || giving == target; });
        m_target = target;
        if (current && current != target && current->isVisible()) m_giving.emplace_back(current);
        m_limit.start(HandOverLimit);
        check();
    }

    static bool exists(bool create)
    {
        static bool created = false;
        if (create && !created && QGuiApplication::platformName() == QLatin1String("xcb")) {
            created = true;
            instance();
        }
        return created;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Keys as the window system delivers them, to a window of the program.
            if (event->spontaneous() && qobject_cast<QWindow*>(watched))
                qCDebug(lcHandOver) << "key" << event->type() << static_cast<QKeyEvent*>(event)->text()
                                    << "repeat" << static_cast<QKeyEvent*>(event)->isAutoRepeat() << "to"
                                    << NameOf(watched) << "shown"
                                    << static_cast<QWindow*>(watched)->isVisible();
            if (!m_target || !event->spontaneous() || !qobject_cast<QWindow*>(watched)) return false;
            qCDebug(lcHandOver) << "held" << event->type() << static_cast<QKeyEvent*>(event)->text() << "for"
                                << NameOf(m_target);
            m_keys.push_back(copyOf(*static_cast<QKeyEvent*>(event)));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // A window giving way is on its way out: a click on it (a second tile of the main menu
            // while the first one's window is being shown) does nothing.
            return m_target && event->spontaneous() && isGivingWay(watched);
        case QEvent::Close:
            return keepClosingWindow(watched, static_cast<QCloseEvent*>(event));
        case QEvent::Show:
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal())
                watchGoing(*dialog);
            return false;
        case QEvent::Hide:
            // The box's window is gone (Qt tells the hide once it has asked the X server to unmap
            // it): the keyboard held since it started going is let go before the program goes on.
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && !event->spontaneous())
                m_keysForAModal.letKeyboardGoOnceSettled(*dialog);
            return false;
        default:
            return false;
        }
    }

private:
    // While a modal window is open and is not yet the program's focus window (the window manager
    // maps and focuses it a moment after it opens or, when busy, much later), the X server sends
    // the keys typed to the window under it, which the modal window blocks: Qt drops such a key
    // before any filter of the program sees it. Such keys are held back here, as the X server sent
    // them, and sent again to the program in order once the modal window is the focus window or,
    // closed, blocks nothing: Qt then delivers them as if typed then, and the hand-over holds them
    // for the modal window like any other key. A key that comes while keys sent again are on
    // their way is sent after them, so none overtakes another. So are the keys Qt would give to a
    // window no longer shown: a modal dialog closed by a key, before Qt has seen the keyboard go
    // back to the window under it.
    //
    // A box that had the keyboard goes: the window manager takes the focus back (some, as openbox,
    // first give it to a window of their own, then to the window under the box), and the X server
    // sends a key typed meanwhile to that other client, where it is lost. So the program gives the
    // focus to the window under the box itself and holds the keyboard (a grab that leaves the keys
    // to the window of the program that has the focus) from before the box's window goes until the
    // window manager has taken the change in: it names that window as its active one and no longer
    // lists the box. That is a matter of milliseconds; the program waits for it before it goes on
    // from the box, so the grab never spans the work the answer starts, and it is let go at the
    // hand-over's limit whatever the window manager does.
    class KeysForAModal : public QObject, public QAbstractNativeEventFilter
    {
    public:
        explicit KeysForAModal(const HandOver& handOver) : m_handOver(handOver)
        {
            m_check.setInterval(10);
            connect(&m_check, &QTimer::timeout, this, [this] { sendHeldOnceFree(); });
            // Only where a box went without the program hearing of its hide.
            m_grabLimit.setSingleShot(true);
            m_grabLimit.setInterval(HandOverLimit);
            connect(&m_grabLimit, &QTimer::timeout, this, [this] { letKeyboardGo(); });
        }

        // The window that has the X focus now, as the X server tells it (a round trip).
        static xcb_window_t focusNow()
        {
            auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            if (!x11) return XCB_WINDOW_NONE;
            xcb_connection_t* connection = x11->connection();
            const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&free)> focus(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &free);
            return focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
        }

        // The box `box` is going, and the program gives the focus to `under`: the keyboard is held
        // for `under` from now. To be called before the box's window is unmapped.
        void holdKeyboardAsBoxGoes(const QWindow& under, const QWindow& box)
        {
            if (!grab(under)) return;
            m_boxGoing = static_cast<xcb_window_t>(box.winId());
            m_goingSince.start();
        }

        // Once the window manager has taken in the box's going (or the focus is with another
        // program, or past the hand-over's limit), lets the keyboard go. Waits for it here, with
        // the X server alone (its events wait in their queue, in order), so that the program goes
        // on from the box with the keyboard free.
        void letKeyboardGoOnceSettled(const QWidget& hidden)
        {
            if (!m_grabbed || m_boxGoing == XCB_WINDOW_NONE || !hidden.windowHandle() ||
                static_cast<xcb_window_t>(hidden.windowHandle()->winId()) != m_boxGoing)
                return;
            auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            if (x11) {
                const WindowManagerView view(x11->connection());
                while (!view.tookInGoing(m_boxGoing) && !m_goingSince.hasExpired(HandOverLimit))
                    QThread::usleep(500);
                qCDebug(lcHandOver) << "box's going taken in after" << m_goingSince.elapsed() << "ms";
            }
            letKeyboardGo();
        }

        bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
        {
            if (type != "xcb_generic_event_t") return false;
            const auto* event = static_cast<xcb_generic_event_t*>(message);
            const auto kind = event->response_type & ~0x80;
            if (kind == XCB_FOCUS_IN || kind == XCB_FOCUS_OUT) {
                followFocus(kind, *static_cast<const xcb_focus_in_event_t*>(message));
                return false;
            }
            if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
            // A key sent again, back: held again if Qt would still lose it (the window it was
            // for closed meanwhile), else Qt takes it as it comes.
            const bool back = event->response_type & 0x80;
            if (back && m_onTheirWay > 0) --m_onTheirWay;
            auto& key = *static_cast<xcb_key_press_event_t*>(message);
            // A key typed into a window that closed before the program read it (a modal window
            // closed by the key before it, and destroyed) goes to the window taking the screen.
            if (!ProgramWindow(key.event))
                if (const QWindow* taking = windowTakingTheKeys())
                    key.event = static_cast<xcb_window_t>(taking->winId());
            if (m_held.empty() && !mustHold(key)) {
                qCDebug(lcHandOver) << "passed as sent" << key.response_type << key.detail << "back" << back
                                    << "to" << key.event << "focus" << m_focus << "on their way"
                                    << m_onTheirWay;
                if (back || m_onTheirWay == 0) return false;
                sendAgain({key});
                return true;
            }
            // A key typed while keys sent again are on their way goes after them, held or not: sent
            // again, it comes back behind them, and is held then in its turn.
            if (!back && m_onTheirWay > 0) {
                sendAgain({key});
                return true;
            }
            if (m_held.empty()) m_heldSince.start();
            qCDebug(lcHandOver) << "held as sent" << key.response_type << key.detail << "back" << back;
            m_held.push_back(key);
            m_check.start();
            return true;
        }

    private:
        static const QWindow* anyShownWindow()
        {
            const QWindow* focus = QGuiApplication::focusWindow();
            if (focus && focus->isVisible()) return focus;
            for (const QWindow* window : QGuiApplication::topLevelWindows())
                if (window->isVisible() && window->handle()) return window;
            return nullptr;
        }

        const QWindow* windowTakingTheKeys() const
        {
            if (m_handOver.m_target && m_handOver.m_target->windowHandle())
                return m_handOver.m_target->windowHandle();
            return QGuiApplication::focusWindow();
        }

        // Whether `modal` keeps the keys from `window`: not from itself nor from a window of its
        // own (a list it opened); a window-modal one only from the windows it was opened over.
        static bool blocks(const QWindow* modal, const QWindow* window)
        {
            for (const QWindow* own = window; own; own = own->transientParent())
                if (own == modal) return false;
            if (modal->modality() != Qt::WindowModal) return true;
            for (const QWindow* under = modal->transientParent(); under; under = under->transientParent())
                if (under == window) return true;
            return false;
        }

        // Qt gives a key to the window that last had the X focus, as it follows it, or, with none,
        // to the window the key was typed into.
        void followFocus(int kind, const xcb_focus_in_event_t& focus)
        {
            if (focus.detail == XCB_NOTIFY_DETAIL_POINTER) return; // the pointer's, not the keyboard's
            if (kind == XCB_FOCUS_IN)
                m_focus = focus.event;
            else if (m_focus == focus.event)
                m_focus = XCB_WINDOW_NONE;
        }

        // Qt would lose `key`: the window it gives the key to is one a modal window blocks, or
        // one no longer shown (a modal window closed, before Qt has seen the keyboard go back).
        bool mustHold(const xcb_key_press_event_t& key) const
        {
            if (QApplication::activePopupWidget()) return false; // a list takes the keys as it is
            const QWindow* target = ProgramWindow(m_focus != XCB_WINDOW_NONE ? m_focus : key.event);
            if (!target || !target->isVisible()) return true;
            const QWindow* modal = QGuiApplication::modalWindow();
            return modal && blocks(modal, target);
        }

        // Held until Qt gives them to a window that takes them or, past the hand-over's limit,
        // to whatever window Qt gives them then.
        void sendHeldOnceFree()
        {
            if (!m_held.empty() && mustHold(m_held.front()) && !m_heldSince.hasExpired(HandOverLimit)) return;
            m_check.stop();
            sendAgain(std::exchange(m_held, {}));
        }

        // The X server sends an event a client sends to one of its own windows, with no mask, back
        // to that client, after the events it sent before.
        void sendAgain(const std::deque<xcb_key_press_event_t>& keys)
        {
            auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            if (!x11 || keys.empty()) return;
            xcb_connection_t* connection = x11->connection();
            qCDebug(lcHandOver) << "sent again" << keys.size();
            for (xcb_key_press_event_t key : keys) {
                key.response_type &= ~0x80; // the X server marks it sent again itself
                // Qt takes a release followed within 10 ms by a press of the same key for a key
                // held down, and drops the press: a key typed twice at once, held here while the
                // window manager caught up and so sent in a burst, would lose its second stroke.
                // A release sent again is dated a moment earlier, so it ends its own stroke.
                if (key.response_type == XCB_KEY_RELEASE) key.time -= 11;
                // An event sent to a window destroyed meanwhile (a box that closed while its key
                // was held) is lost in the X server: it goes to the window taking the keys.
                if (!ProgramWindow(key.event)) {
                    const QWindow* taking = windowTakingTheKeys();
                    if (!taking || !taking->handle()) taking = anyShownWindow();
                    if (!taking) continue;
                    key.event = static_cast<xcb_window_t>(taking->winId());
                }
                xcb_send_event(connection, false, key.event, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&key));
                ++m_onTheirWay;
            }
            xcb_flush(connection);
        }

        // Takes the keyboard (again, where the program holds it already: the grab's request then
        // marks where the window manager's focus events start).
        bool grab(const QWindow& window)
        {
            auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            if (!x11 || !window.handle() || QApplication::activePopupWidget()) return false;
            xcb_connection_t* connection = x11->connection();
            const xcb_grab_keyboard_cookie_t grab =
                xcb_grab_keyboard(connection, true, static_cast<xcb_window_t>(window.winId()),
                                  XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            xcb_discard_reply(connection, grab.sequence);
            xcb_flush(connection);
            m_grabbed = true;
            m_grabLimit.start();
            qCDebug(lcHandOver) << "keyboard held for" << window.winId();
            return true;
        }

        void letKeyboardGo()
        {
            m_grabLimit.stop();
            m_boxGoing = XCB_WINDOW_NONE;
            if (!std::exchange(m_grabbed, false)) return;
            auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            // A list opened meanwhile holds the keyboard itself (Qt grabs it for a popup).
            if (!x11 || QApplication::activePopupWidget()) return;
            xcb_ungrab_keyboard(x11->connection(), XCB_CURRENT_TIME);
            xcb_flush(x11->connection());
            qCDebug(lcHandOver) << "keyboard let go";
        }

        const HandOver& m_handOver;
        bool m_grabbed = false;
        xcb_window_t m_boxGoing = XCB_WINDOW_NONE; // the box whose going the keyboard is held for
        QElapsedTimer m_goingSince;
        QTimer m_grabLimit;
        xcb_window_t m_focus = XCB_WINDOW_NONE; // the window of the program with the X focus
        std::deque<xcb_key_press_event_t> m_held;
        QElapsedTimer m_heldSince;
        int m_onTheirWay = 0; // keys sent again and not yet back
        QTimer m_check;
    };

    // A modal window that had the keyboard goes (its OK, its Enter, a click on its button): the
    // window it was opened over takes the keys typed from then on. Were the box's window unmapped
    // with the X focus on it, the X server would send those keys to the window under the pointer,
    // or to none, until the window manager gave the focus back, a moment later or, busy, much
    // later. So the program gives the focus to the window under the box itself, as a client
    // holding the focus may, and holds the keyboard, before the box's window goes: Qt tells a
    // window going (visibleChanged) before it asks the X server to unmap it, on the same
    // connection, so the X server takes the three in that order.
    void watchGoing(QDialog& dialog)
    {
        static constexpr const char* Watched = "handOverWatchesGoing";
        QWindow* window = dialog.windowHandle();
        if (!window || window->property(Watched).toBool()) return;
        window->setProperty(Watched, true);
        connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
            if (!visible) boxGoing(window);
        });
    }

    static bool isOwnWindowOf(const QWindow* window, const QWindow* box)
    {
        for (; window; window = window->transientParent())
            if (window == box) return true;
        return false;
    }

    void boxGoing(QWindow* closed)
    {
        QWidget* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowHandle() == closed) dialog = window;
        // Where the keys go now: Qt's focus window follows the X server's focus a moment late,
        // and the X server's own tells where the next key goes.
        const QWindow* focus = QGuiApplication::focusWindow();
        const QWindow* xFocus = ProgramWindow(KeysForAModal::focusNow());
        const bool hasTheKeys = isOwnWindowOf(xFocus, closed);
        qCDebug(lcHandOver) << "going" << NameOf(dialog) << "focus" << NameOf(focus) << "X focus"
                            << NameOf(xFocus) << "was it" << hasTheKeys;
        if (!dialog || (!hasTheKeys && !(focus && isOwnWindowOf(focus, closed)))) return;
        // A box opened over a box that closed meanwhile stands over the window under that one.
        QWidget* under = nullptr;
        for (const QWindow* below = closed->transientParent(); below && !under;
             below = below->transientParent())
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->windowHandle() == below && window->isVisible()) under = window;
        if (!under) under = m_lastUnder;
        if (!under || !under->isVisible() || under == dialog || !under->windowHandle()) return;
        m_lastUnder = under;
        // Where the user has given the keyboard to another program meanwhile, it stays there.
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && hasTheKeys) {
            m_keysForAModal.holdKeyboardAsBoxGoes(*under->windowHandle(), *closed);
            xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT,
                                static_cast<xcb_window_t>(under->windowHandle()->winId()), XCB_CURRENT_TIME);
            qCDebug(lcHandOver) << "focus given to" << NameOf(under);
        }
        begin(under, nullptr);
    }

    explicit HandOver(QObject* parent) : QObject(parent)
    {
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, [this] { deliver(true); });
        qApp->installNativeEventFilter(&m_keysForAModal);
    }

    static std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent& key)
    {
        auto copy = std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                                key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                                key.isAutoRepeat(), static_cast<quint16>(key.count()));
        // When it was typed tells a key typed twice from a key held down (ButtonKeys.cpp).
        copy->setTimestamp(key.timestamp());
        return copy;
    }

    // The window taking the screen has it: the window manager made it the focus window, and the
    // work it does once active (its focus field, what it reads) is done.
    bool taken() const
    {
        return m_target && m_target->isVisible() && m_target->windowHandle() &&
               QGuiApplication::focusWindow() == m_target->windowHandle() &&
               m_target->property(HoldsProperty).toInt() == 0;
    }

public:
    QWidget* target() const { return m_target; }
    QWidget* lastUnder() const { return m_lastUnder; }

    // Once the window taking the screen has it, its keys follow in a later turn of the event loop.
    void check()
    {
        if (!taken()) return;
        hideGiving();
        if (m_deliveryPosted) return;
        m_deliveryPosted = true;
        QTimer::singleShot(0, this, [this] {
            m_deliveryPosted = false;
            deliver(false);
        });
    }

private:
    void hideGiving()
    {
        for (const QPointer<QWidget>& giving : std::exchange(m_giving, {}))
            if (giving) giving->hide();
    }

    // Gives the keys held back to the window taking the screen, once it has it or, `late`, when
    // the window manager has taken too long; that ends the hand-over.
    void deliver(bool late)
    {
        if (!m_target || !(late || taken())) return;
        qCDebug(lcHandOver) << "deliver" << m_keys.size() << "to" << NameOf(m_target) << "late" << late;
        m_limit.stop();
        hideGiving();
        // Past the limit, a modal window opened over the one taking the screen has the keyboard:
        // the keys wait for it instead of going to a window it blocks, which would lose them.
        if (late) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != m_target && modal->isVisible() && !m_target->isAncestorOf(modal)) {
                m_target = modal;
                m_limit.start(HandOverLimit);
                check();
                return;
            }
        }
        const QPointer<QWidget> target = std::exchange(m_target, nullptr);
        std::deque<std::unique_ptr<QKeyEvent>> keys = std::exchange(m_keys, {});
        while (!keys.empty() && target && target->isVisible() && target->windowHandle()) {
            const std::unique_ptr<QKeyEvent> key = std::move(keys.front());
            keys.pop_front();
            QCoreApplication::sendEvent(target->windowHandle(), key.get());
            if (m_target) {
                // The key handed the screen on again: the next window takes the keys after it.
                std::move(m_keys.begin(), m_keys.end(), std::back_inserter(keys));
                m_keys = std::move(keys);
                return;
            }
        }
        // The window closed with keys still held for it, handing the screen on to none (a box
        // closed by one of them): they wait for the window that has the keyboard next.
        if (keys.empty()) return;
        QWidget* next = QApplication::activeModalWidget();
        if (!next || !next->isVisible()) next = m_lastUnder;
        if (!next || !next->isVisible()) next = QApplication::activeWindow();
        if (!next || !next->isVisible()) return;
        std::move(m_keys.begin(), m_keys.end(), std::back_inserter(keys));
        m_keys = std::move(keys);
        begin(next, nullptr);
    }

    // A window that closes into another (its close hands the screen over) stays shown until the
    // hand-over hides it: the close is refused once the window's own close, and whatever watches
    // it, has run. A dialog gives the screen back to the window it was opened over, which never
    // left it: its close is its own.
    bool keepClosingWindow(QObject* watched, QCloseEvent* event)
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || window == m_closing || !window->isWindow() || !window->isVisible() ||
            qobject_cast<QDialog*>(window) || window->testAttribute(Qt::WA_DeleteOnClose))
            return false;
        const QPointer<QWidget> closing(window);
        const QPointer<QWidget> outer = std::exchange(m_closing, window);
        QCoreApplication::sendEvent(window, event);
        m_closing = outer;
        const bool giving = closing && std::find(m_giving.begin(), m_giving.end(), closing) != m_giving.end();
        if (giving && event->isAccepted() && closing->isVisible()) event->ignore();
        return true;
    }

    // Whether `watched` is the window of a widget giving way: the window system delivers a click
    // to a window first, spontaneous, and the window hands it on to its widget.
    bool isGivingWay(QObject* watched) const
    {
        auto* window = qobject_cast<QWindow*>(watched);
        return window &&
               std::any_of(m_giving.begin(), m_giving.end(), [window](const QPointer<QWidget>& giving) {
                   return giving && giving->windowHandle() == window;
               });
    }

    QPointer<QWidget> m_target;
    // The window the last box that closed stood over: the one a box opened next stands over.
    QPointer<QWidget> m_lastUnder;
    QPointer<QWidget> m_closing; // the window whose close runs through the hand-over
    std::vector<QPointer<QWidget>> m_giving;
    std::deque<std::unique_ptr<QKeyEvent>> m_keys;
    QTimer m_limit;
    bool m_deliveryPosted = false;
    KeysForAModal m_keysForAModal{*this};
};

} // namespace

void OpenOver(QWidget* window)
{
    if (!window || !HandOver::exists(true)) return;
    HandOver::instance().begin(window, nullptr);
    // The keys the window system has passed to the program and Qt has not yet delivered (typed
    // behind the click or key that opens this window) are delivered now, before the window blocks
    // the one they were typed into: Qt drops a key for a blocked window before any filter sees it.
    // The hand-over holds them for this window with the others.
    QWindowSystemInterface::flushWindowSystemEvents();
}

QWidget* WindowForABox()
{
    QWidget* active = QApplication::activeWindow();
    if ((active && active->isVisible()) || !HandOver::exists(false)) return active;
    // A box just closed, and the window manager has not yet given the keyboard back: the box
    // opened now stands over the window taking it.
    for (QWidget* window : {HandOver::instance().target(), HandOver::instance().lastUnder()})
        if (window && window->isVisible()) return window;
    return active;
}

void HoldHandOverKeys(QWidget* window)
{
    window->setProperty(HandOver::HoldsProperty, window->property(HandOver::HoldsProperty).toInt() + 1);
}

void ReleaseHandOverKeys(QWidget* window)
{
    window->setProperty(HandOver::HoldsProperty,
                        std::max(0, window->property(HandOver::HoldsProperty).toInt() - 1));
    if (HandOver::exists(false)) HandOver::instance().check();
}

void ShowInstead(QWidget* target, QWidget* current)
{
    if (target) {
        target->show();
        target->raise();
        target->activateWindow();
    }
    if (!current || current == target) return;
    // Only a window manager gives the focus later; without one (offscreen) it moves at once.
    if (!target || QGuiApplication::platformName() != QLatin1String("xcb")) {
        current->hide();
        return;
    }
    HandOver::exists(true);
    HandOver::instance().begin(target, current);
}
