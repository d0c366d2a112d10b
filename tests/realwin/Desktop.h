#pragma once

// The desktop of the real-window tests: the program's own platform over a real X server with a
// window manager, and the few things a user does there that the offscreen tests cannot do
// (answer a real message box with a key, move the pointer and turn the mouse wheel, type where the
// focus really is).

#include <ui/QtPlatform.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

// The Qt platform with its real message boxes, questions, modal dialogs and print preview. Only
// what would leave the test machine is scripted: today is fixed, and the print dialog is a real
// modal box (it takes the window's activation as the print dialog does) after which the pages go
// to a PDF.
class DesktopPlatform : public QtPlatform
{
public:
    DesktopPlatform() { setPlatform(this); }
    ~DesktopPlatform() override { setPlatform(nullptr); }

    QDate fixedToday{2026, 12, 12};
    // In a folder of the platform's own, removed with it.
    QTemporaryDir prints;
    QString printFile = prints.filePath(QStringLiteral("print.pdf"));

    bool printDialog(QPrinter& printer, int, QWidget* parent) override
    {
        QMessageBox dialog(QMessageBox::NoIcon, QStringLiteral("Stampa"), QStringLiteral("Stampa"),
                           QMessageBox::Ok, parent);
        dialog.exec();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        return true;
    }
    QDateTime clock() override { return QDateTime(fixedToday, QTime::currentTime()); }
};

// Answers every message box that comes up with a key, as a user at the keyboard does: the key
// goes where the keyboard focus really is once the box has become the active window. Keeps the
// text of every box answered.
class KeyboardAnswers : public QObject
{
public:
    explicit KeyboardAnswers(Qt::Key key = Qt::Key_Return) : m_key(key)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { answer(); });
        m_poll.start(10);
    }

    QStringList texts;

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_answered) return;
        if (!box->isActiveWindow()) return; // the window manager has not given it the keyboard yet
        m_answered = box;
        texts << box->text();
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == box ? target : box, m_key);
    }

    Qt::Key m_key;
    QTimer m_poll;
    QPointer<QMessageBox> m_answered;
};

// Acts once on the first dialog (not a message box) that comes up modally, once the window
// manager has made it the active window, as the user does with it (a click on its button, Esc).
class ModalAction : public QObject
{
public:
    explicit ModalAction(std::function<void(QWidget&)> action) : m_action(std::move(action))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { act(); });
        m_poll.start(10);
    }

    bool done() const { return m_done; }

private:
    void act()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (m_done || !dialog || qobject_cast<QMessageBox*>(dialog) || !dialog->isActiveWindow()) return;
        m_done = true;
        m_poll.stop();
        m_action(*dialog);
    }

    std::function<void(QWidget&)> m_action;
    QTimer m_poll;
    bool m_done = false;
};

// The longest a test waits for the window manager to frame, place or activate a window: alone it
// takes milliseconds, on a machine loaded by other work (a load of 24 on 6 cores) seconds.
inline constexpr int WindowManagerMs = 10000;

// Waits until the window manager has given `window` the screen where it opens maximised: it is
// active a moment before it is resized there, and the user meets it once it has been. A point of
// rounding is allowed on a scaled screen.
inline void WaitPlaced(const QWidget& window)
{
    QCoreApplication::processEvents();
    if (!(window.windowState() & Qt::WindowMaximized)) return;
    const auto filled = [&] {
        const QRect frame = window.frameGeometry();
        const QRect room = window.screen()->availableGeometry();
        return std::abs(frame.left() - room.left()) <= 1 && std::abs(frame.top() - room.top()) <= 1 &&
               std::abs(frame.right() - room.right()) <= 1 && std::abs(frame.bottom() - room.bottom()) <= 1;
    };
    (void)QTest::qWaitFor(filled, 3000);
    QCoreApplication::processEvents();
}

// The frame the window manager drew around `window`, title bar included, as the X server holds
// it: the client area widened by the manager's _NET_FRAME_EXTENTS, in the program's points; none
// while the manager has drawn none. Qt's own frameGeometry() takes the extents only as the window
// last moved or resized, so it may keep a passing frame after the manager drew its own (seen on a
// loaded machine: 0x0, and the client area alone for good).
inline std::optional<QRect> DrawnFrame(const QWidget& window)
{
    const QRect client = window.geometry();
    if (!window.isVisible() || client.isEmpty()) return std::nullopt;
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!xprop.waitForFinished(5000)) return std::nullopt;
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 22, 4": left, right, top and bottom, in the server's
    // pixels; "not found" before the manager has framed the window.
    const QStringList values =
        QString::fromLocal8Bit(xprop.readAllStandardOutput()).section(u'=', 1).split(u',');
    if (values.size() != 4) return std::nullopt;
    const auto points = [&](int i) {
        return qRound(values[i].trimmed().toInt() / window.devicePixelRatioF());
    };
    return client.marginsAdded(QMargins(points(0), points(2), points(1), points(3)));
}

// Whether the frame the window manager drew around `window` lies within its screen's room (a point
// of rounding allowed on a scaled screen); false while it has drawn none.
inline bool FrameOnScreen(const QWidget& window)
{
    const std::optional<QRect> frame = DrawnFrame(window);
    return frame && window.screen()->availableGeometry().adjusted(-1, -1, 1, 1).contains(*frame);
}

// Waits until `window` is the active window again (after a box closed), as the window manager
// gives it back, and stands where it opens. Under a heavy load openbox now and then gives the
// focus to no window at all; the window is then activated as a click on its title bar would,
// which brings the same focus back to the same widget.
inline void WaitActive(QWidget& window)
{
    if (QTest::qWaitForWindowActive(&window, 2500)) {
        WaitPlaced(window);
        return;
    }
    if (!QApplication::activeWindow()) {
        window.activateWindow();
        if (QTest::qWaitForWindowActive(&window, 5000)) {
            WaitPlaced(window);
            return;
        }
    }
    QStringList shown;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) shown << top->metaObject()->className() + (u' ' + top->objectName());
    const QWidget* active = QApplication::activeWindow();
    ADD_FAILURE() << window.objectName().toStdString() << " is not active; active: "
                  << (active ? active->metaObject()->className() : "none") << "; shown: "
                  << shown.join(QStringLiteral(", ")).toStdString();
}

// Shows `window` and waits until the window manager has made it the active window.
inline void ShowOnDesktop(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    WaitActive(window);
}

// Types `text` where the keyboard focus is, as a keyboard does; with no focus widget the keys
// go to the active window.
inline void TypeAtFocus(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no active window takes the keys";
    QTest::keyClicks(target, text);
    QCoreApplication::processEvents();
}

// Every text and tick a user can see in the named edits, lists and check boxes of `window`.
inline QStringList VisibleValues(const QWidget& window)
{
    QStringList values;
    for (const auto* line : window.findChildren<QLineEdit*>())
        if (!line->objectName().isEmpty()) values << line->objectName() + u'=' + line->text();
    for (const auto* combo : window.findChildren<QComboBox*>())
        values << combo->objectName() + u'=' + combo->currentText();
    for (const auto* plain : window.findChildren<QPlainTextEdit*>())
        values << plain->objectName() + u'=' + plain->toPlainText();
    for (const auto* check : window.findChildren<QCheckBox*>())
        values << check->objectName() + (check->isChecked() ? QStringLiteral("=x") : QStringLiteral("="));
    return values;
}

// What changed between two readings of VisibleValues: the entries of `after` that `before` has
// not, joined for a readable failure ("" when nothing changed).
inline std::string ChangedValues(const QStringList& before, const QStringList& after)
{
    QStringList changed;
    for (const QString& value : after)
        if (!before.contains(value)) changed << value;
    return changed.join(QStringLiteral(" | ")).toStdString();
}

// The point of the X server's screen where the program's global point `global` lies: the program
// counts its points scaled (QT_SCALE_FACTOR), the X server its pixels.
inline QPoint ServerPoint(QPointF global)
{
    return (global * QGuiApplication::primaryScreen()->devicePixelRatio()).toPoint();
}

// The xdotool words that move the real pointer onto the point `spot` of `widget`, aimed within the
// widget's window: xdotool asks the X server where the window stands. The program's own idea of
// that can lag behind the window manager, which may move a frame after the program has asked where
// the window it resized stands (a window just maximised then seems to stand where it stood
// before), and a click aimed by it would fall elsewhere, as no user's hand does.
inline QStringList PointerOnto(const QWidget& widget, QPoint spot)
{
    const QWidget* window = widget.window();
    const QPoint at = ServerPoint(widget.mapTo(window, spot));
    return {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window->winId()),
            QString::number(at.x()), QString::number(at.y())};
}

// Has xdotool do `arguments` through the X server, as the user's mouse does, and returns once an
// event that `arrived` accepts has reached the program; `what` names it when none does.
inline void ThroughPointer(const QStringList& arguments, std::function<bool(const QEvent&)> arrived,
                           const std::string& what)
{
    struct Seen : QObject
    {
        std::function<bool(const QEvent&)> arrived;
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (arrived(*event)) seen = true;
            return false;
        }
    } seen;
    seen.arrived = std::move(arrived);
    qApp->installEventFilter(&seen);
    const int result = QProcess::execute(QStringLiteral("xdotool"), arguments);
    EXPECT_EQ(result, 0) << "xdotool";
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.seen; }, 5000)) << what;
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&seen);
}

// Presses and releases `key` (by its X name: "Tab", "Down", "Return") on the real keyboard,
// through the X server, into the window that has the keyboard; returns once the release has
// reached the program.
inline void RealKey(const char* key)
{
    ThroughPointer(
        {QStringLiteral("key"), QString::fromLatin1(key)},
        [](const QEvent& event) { return event.type() == QEvent::KeyRelease; },
        std::string("no release of ") + key + " reached the program");
}

// One notch of the mouse wheel over the middle of `widget`: the pointer moves there and the
// wheel turns. Returns once the program has received the notch.
inline void WheelNotch(QWidget* widget, bool down = true)
{
    // No --sync: it waits for a motion that never comes when the pointer is already there. The
    // server handles the move before the click all the same.
    ThroughPointer(
        PointerOnto(*widget, widget->rect().center())
            << QStringLiteral("click") << (down ? QStringLiteral("5") : QStringLiteral("4")),
        [](const QEvent& event) { return event.type() == QEvent::Wheel; },
        "no wheel event reached the program");
}

// Moves the real pointer to `global` (elsewhere than it is) and returns once the program has
// received the move there.
inline void MovePointer(const QPoint& global)
{
    ThroughPointer(
        {QStringLiteral("mousemove"), QString::number(ServerPoint(global).x()),
         QString::number(ServerPoint(global).y())},
        [global](const QEvent& event) {
            // A scaled point comes back from the server's pixel within a point of where it was.
            return event.type() == QEvent::MouseMove &&
                   (static_cast<const QMouseEvent&>(event).globalPosition().toPoint() - global)
                           .manhattanLength() <=
                       (QGuiApplication::primaryScreen()->devicePixelRatio() == 1 ? 0 : 2);
        },
        "no move to " + std::to_string(global.x()) + "," + std::to_string(global.y()) +
            " reached the program");
}

// Restores `window` from maximised, as a double-click on its title bar does, and has the window
// manager give it the client size `size`, as a drag of its corner does (the window manager keeps
// the window's least size). Returns once the program has laid the window out at its new size.
inline void ResizeOnDesktop(QWidget& window, QSize size)
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        window.setWindowState(Qt::WindowNoState);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }, 3000)) << "still maximised";
    }
    const QSize before = window.size();
    const int result = QProcess::execute(
        QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QString::number(window.winId()),
                                    QString::number(ServerPoint(QPoint(size.width(), size.height())).x()),
                                    QString::number(ServerPoint(QPoint(size.width(), size.height())).y())});
    EXPECT_EQ(result, 0) << "xdotool";
    // The window manager keeps a least size; a window already there does not change.
    if (size != before) (void)QTest::qWaitFor([&] { return window.size() != before; }, 3000);
    QCoreApplication::processEvents();
}

// The scroll bars of `window` itself that it shows: a window larger than its screen scrolls with
// them.
inline QList<QScrollBar*> OwnScrollBars(const QWidget& window)
{
    QList<QScrollBar*> bars;
    for (QScrollBar* bar : window.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (bar->isVisible()) bars << bar;
    return bars;
}

// What the window's own bars leave of it.
inline QRect OwnView(const QWidget& window)
{
    QRect view = window.rect();
    for (const QScrollBar* bar : OwnScrollBars(window))
        view = bar->orientation() == Qt::Horizontal ? view.adjusted(0, 0, 0, -bar->height())
                                                    : view.adjusted(0, 0, -bar->width(), 0);
    return view;
}

// Turns the window's own scroll bars by the least that brings `widget` into view, its start
// where the view is smaller, as the user does with them.
inline void ScrollIntoView(QWidget& window, const QWidget& widget)
{
    const QRect view = OwnView(window);
    for (QScrollBar* bar : OwnScrollBars(window)) {
        const bool across = bar->orientation() == Qt::Horizontal;
        const auto span = [&] {
            const QRect place(widget.mapTo(&window, QPoint()), widget.size());
            return across ? std::pair(place.left(), place.right()) : std::pair(place.top(), place.bottom());
        };
        const int end = across ? view.right() : view.bottom();
        if (span().second > end) bar->setValue(bar->value() + span().second - end);
        if (span().first < 0) bar->setValue(bar->value() + span().first);
    }
}

// The window manager of the test's screen held still, as a busy one is, until the holder goes: it
// maps and focuses nothing meanwhile. Nothing when the test command did not say which it is. A
// manager stopped while it holds the whole X server (as it does a moment while it takes a new
// window) stops the program too, waiting on the server, so that the holder never goes: it is let
// go after `longestMs` whatever, by a process of its own.
class HeldWindowManager
{
public:
    explicit HeldWindowManager(int longestMs = 5000)
    {
        const bool small = qgetenv("BRINDEL_TEST_SCREEN") == "small";
        m_pid = qEnvironmentVariableIntValue(small ? "BRINDEL_SMALL_TEST_WM_PID" : "BRINDEL_TEST_WM_PID");
        if (m_pid > 0 && ::kill(m_pid, SIGSTOP) != 0) m_pid = 0;
        if (m_pid > 0)
            QProcess::startDetached(QStringLiteral("sh"),
                                    {QStringLiteral("-c"), QStringLiteral("sleep %1; kill -CONT %2")
                                                               .arg(longestMs / 1000.0)
                                                               .arg(m_pid)},
                                    {}, &m_letGo);
    }
    ~HeldWindowManager() { release(); }
    HeldWindowManager(const HeldWindowManager&) = delete;
    HeldWindowManager& operator=(const HeldWindowManager&) = delete;

    bool held() const { return m_pid > 0; }
    void release()
    {
        // The one that would let it go later, during another holder's hold, goes first.
        if (m_letGo > 0) ::kill(pid_t(m_letGo), SIGKILL);
        if (m_pid > 0) ::kill(m_pid, SIGCONT);
        m_pid = 0;
        m_letGo = 0;
    }

private:
    pid_t m_pid = 0;
    qint64 m_letGo = 0; // the process that lets the manager go after the longest hold
};
