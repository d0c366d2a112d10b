// Random actions: thousands of clicks, keys, window closings and window sizes, chosen by a seeded
// generator, in whatever window is in front, for as long as asked. The program runs them in a
// child process of its own (the sanitized build when the test command has one), which this test
// watches over: a crash, a sanitizer's report or an event loop that stops answering fails it, with
// the seed and the last actions done. BRINDEL_RANDOM_SEED and BRINDEL_RANDOM_SECONDS choose
// another run; BRINDEL_RANDOM_PROGRAM the program that runs it.
#include "DesktopWalks.h"

#include <app/Startup.h>
#include <common/AppContext.h>
#include <ui/Forms.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <unistd.h>

namespace {

constexpr quint32 DefaultSeed = 48;
constexpr int DefaultSeconds = 60;
// The program is hung when its event loop does not come back though the program had the processor
// for BusyMs since its last action, or when it says nothing for SilentMs whatever the reason (a
// deadlock, a wait that never ends). On a machine loaded with other work the program may wait
// for the processor far longer than it works: only its own processor time tells a slow program
// from a stuck one. A long piece of real work (a list of many pages printed in the sanitized
// build takes over two seconds of processor) is no hang: the bound leaves room for it.
constexpr qint64 BusyMs = 10000;
constexpr qint64 SilentMs = 120000;
// The pause between two actions: about two thousand actions in the minute of the short run.
constexpr int ActionPauseMs = 15;
constexpr size_t ActionsShown = 40;

// What the child says on its output, one line each: it is ready, an action, it has finished.
const QByteArray ReadyLine = "ready";
const QByteArray DoneLine = "done";

quint32 SeedAsked()
{
    bool given = false;
    const quint32 seed = qEnvironmentVariable("BRINDEL_RANDOM_SEED").toUInt(&given);
    return given ? seed : DefaultSeed;
}

int SecondsAsked()
{
    bool given = false;
    const int seconds = qEnvironmentVariableIntValue("BRINDEL_RANDOM_SECONDS", &given);
    return given && seconds > 0 ? seconds : DefaultSeconds;
}

// A line on the output at once, with no buffer to lose when the process dies.
void Say(const QByteArray& line)
{
    const QByteArray whole = line + '\n';
    for (qsizetype done = 0; done < whole.size();) {
        const ssize_t written = ::write(STDOUT_FILENO, whole.constData() + done, size_t(whole.size() - done));
        if (written <= 0) return;
        done += written;
    }
}

// The desktop of the random run: real message boxes and dialogs, but nothing that leaves the
// program folder. A file dialog answers with a file of the folder (or as cancelled), nothing is
// opened in another program and no sound plays.
class SandboxPlatform : public DesktopPlatform
{
public:
    explicit SandboxPlatform(std::mt19937& random) : m_random(random) {}

    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        const QStringList files = QDir(AppContext::programFolder()).entryList(QDir::Files, QDir::Name);
        if (files.isEmpty() || m_random() % 3 == 0) return {};
        return AppContext::programFolder() + u'/' + files.at(qsizetype(m_random() % quint32(files.size())));
    }
    QString saveFileName(QWidget*, const QString&, const QString& suggested, const QString&,
                         const QString& suffix,
                         const std::function<QString(const QString&)>& replaceQuestion) override
    {
        if (m_random() % 3 == 0) return {};
        QString name = QFileInfo(suggested).fileName();
        if (name.isEmpty()) name = QStringLiteral("uscita");
        if (!suffix.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += u'.' + suffix;
        const QString path = AppContext::programFolder() + u'/' + name;
        // The caller's own question comes as a real box, answered like any other.
        const QString question = replaceQuestion && QFileInfo::exists(path) ? replaceQuestion(path) : QString();
        if (!question.isEmpty() && !askYesNo(question, DefaultAnswer::No)) return {};
        return path;
    }
    bool openExternal(const QUrl&) override { return true; }
    void playSound(const QString&) override {}
    void stopSound() override {}

private:
    std::mt19937& m_random;
};

// The keys a user presses: text, the editing and moving keys, and the window's own keys.
const Qt::Key Keys[] = {
    Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Escape, Qt::Key_Backspace,
    Qt::Key_Delete, Qt::Key_Left,     Qt::Key_Right,  Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Home,
    Qt::Key_End,    Qt::Key_PageUp,   Qt::Key_PageDown, Qt::Key_Space,   Qt::Key_F1,     Qt::Key_F3,
    Qt::Key_A,      Qt::Key_0,        Qt::Key_1,      Qt::Key_2,         Qt::Key_9,      Qt::Key_Comma,
    Qt::Key_Slash,  Qt::Key_Minus,
};

// Texts a user types: the forms the program reads (a year, a date, an amount, a code), texts
// longer than any field, and characters no record can hold.
const char* const Texts[] = {
    "2023", "12/03/2023", "31/02/2024", "1/1/1", "0", "-5", "1234,56", "1,005", "99999999999999",
    "RSSMRA80A01H501U", "IT60X0542811101000000123456", "nome@esempio.it", "Mario Rossi", "€ 10",
    "àèìòù", "\t", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "12:30", "/", ",,", "%s%n", "\xe2\x80\x94",
};

// The text a key gives with it, as the keyboard sends it.
QString KeyText(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    default: break;
    }
    if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde) return {};
    const QChar c{char16_t(key)};
    return QString(modifiers & Qt::ShiftModifier ? c : c.toLower());
}

QByteArray NameOf(const QWidget* widget)
{
    if (!widget) return "nothing";
    const QString name = widget->objectName();
    return (name.isEmpty() ? QByteArray(widget->metaObject()->className()) : name.toUtf8());
}

QByteArray PathOf(const QWidget* widget)
{
    return widget->window() == widget ? NameOf(widget) : NameOf(widget->window()) + '/' + NameOf(widget);
}

// The window that takes the user's clicks and keys now: an open popup, then the modal window in
// front, then the active one; when the window manager has activated none, the last visible one.
QWidget* Front()
{
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() != Qt::ToolTip) shown = top;
    return shown;
}

// Chooses and does one action after another in the window in front, each from the posted-event
// queue, so that a modal window an action opens runs its own loop while the actions go on in it.
class RandomUser : public QObject
{
public:
    RandomUser(std::mt19937& random, QWidget* mainMenu) : m_random(random), m_mainMenu(mainMenu)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { next(); });
    }

    void start() { m_timer.start(ActionPauseMs); }
    void stop() { m_timer.stop(); }
    int count() const { return m_count; }

private:
    quint32 pick(quint32 count) { return m_random() % count; }

    void say(const QByteArray& what) { Say(QByteArray::number(++m_count) + ' ' + what); }

    void next()
    {
        QWidget* front = Front();
        if (!front) {
            say("back to the main menu: no window is shown");
            ShowInstead(m_mainMenu, nullptr);
            return;
        }
        QList<QWidget*> targets{front};
        for (QWidget* child : front->findChildren<QWidget*>())
            if (child->isVisible() && child->isEnabled() && !child->isWindow()) targets << child;
        QWidget* target = targets.at(qsizetype(pick(quint32(targets.size()))));
        const QPoint spot(int(pick(quint32(std::max(1, target->width())))),
                          int(pick(quint32(std::max(1, target->height())))));
        QWidget* focus = QApplication::focusWidget();
        QWidget* keys = focus && focus->window() == front ? focus : front;
        const QPointer<QWidget> guard(target);

        const quint32 kind = pick(100);
        if (kind < 36) {
            say("click " + PathOf(target));
            mouse(target, spot, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
        } else if (kind < 40) {
            // As a user aims at what can be pressed: a button or a picture button of the window.
            QList<QWidget*> pressable;
            for (QWidget* widget : targets)
                if (qobject_cast<QAbstractButton*>(widget) ||
                    (widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor))
                    pressable << widget;
            if (pressable.isEmpty()) {
                say("nothing to press in " + NameOf(front));
                return;
            }
            QWidget* button = pressable.at(qsizetype(pick(quint32(pressable.size()))));
            say("press " + PathOf(button));
            mouse(button, button->rect().center(), {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
        } else if (kind < 44) {
            say("double-click " + PathOf(target));
            mouse(target, spot,
                  {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                   QEvent::MouseButtonRelease});
        } else if (kind < 68) {
            const Qt::Key key = Keys[pick(std::size(Keys))];
            const Qt::KeyboardModifiers modifiers = pick(10) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            say("key " + QKeySequence(QKeyCombination(modifiers, key)).toString().toUtf8() + " in " + PathOf(keys));
            press(keys, key, modifiers, KeyText(key, modifiers));
        } else if (kind < 80) {
            const QString text = QString::fromUtf8(Texts[pick(std::size(Texts))]);
            say("type \"" + text.toUtf8() + "\" in " + PathOf(keys));
            typeText(keys, text);
        } else if (kind < 84) {
            say("wheel over " + PathOf(target));
            const bool down = pick(2) == 0;
            later([guard, spot, down] {
                if (!guard) return;
                QWheelEvent wheel(spot, guard->mapToGlobal(spot), {}, {0, down ? -120 : 120}, Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(guard, &wheel);
            });
        } else if (kind < 90) {
            // Through the X server and the window manager, as the user's hand does it.
            const QPoint at = target->mapToGlobal(spot);
            say("real click at " + QByteArray::number(at.x()) + ',' + QByteArray::number(at.y()) + " on " +
                PathOf(target));
            xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
        } else if (kind < 93) {
            // The window's corner dragged, to any size down to smaller than any window is drawn
            // for (the window manager keeps a window's least size): a maximised window is
            // restored first, as a double-click on its title bar does.
            const QSize size(150 + int(pick(1217)), 120 + int(pick(649)));
            say("real resize of " + NameOf(front) + " to " + QByteArray::number(size.width()) + 'x' +
                QByteArray::number(size.height()));
            const QPointer<QWidget> window(front);
            later([window, size] {
                if (!window) return;
                if (window->isMaximized()) window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
                xdotool({QStringLiteral("windowsize"), QString::number(window->winId()),
                         QString::number(size.width()), QString::number(size.height())});
            });
        } else if (kind < 94) {
            // The window manager maximises a window, or restores it, on a double-click on its
            // title bar.
            const QRect frame = front->frameGeometry();
            const QPoint at(frame.center().x(), (frame.top() + front->geometry().top()) / 2);
            say("real double-click on the title bar of " + NameOf(front));
            xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                     QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
        } else if (kind < 97) {
            say("close box of " + NameOf(front));
            const QPointer<QWidget> window(front);
            later([window] {
                if (window) window->close();
            });
        } else if (kind < 98) {
            say("real Alt+F4 on " + NameOf(front));
            xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        } else {
            say("real Escape on " + NameOf(front));
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        }
    }

    // Clicks and keys reach the program as the X server's do: one event at a time, each from the
    // event loop, through the window system's path into the window. A press that opens a modal
    // window leaves its release to come in that window's loop, where Qt blocks it from the window
    // below as it blocks the real one, and an event whose window is gone meanwhile is dropped. A
    // fake that delivered press and release in one call would hold the widget across the modal's
    // loop, in which the run goes on and may close and delete it.
    void mouse(QWidget* target, const QPoint& spot, const QList<QEvent::Type>& events)
    {
        QWindow* window = target->window()->windowHandle();
        if (!window) return;
        const QPointer<QWindow> guard(window);
        const QPointF global = target->mapToGlobal(QPointF(spot));
        const QPointF local = window->mapFromGlobal(global);
        for (const QEvent::Type type : events) {
            // Consecutive presses within the double-click time make a double click, as Qt
            // tells it from the events' times.
            const int time = ++m_clock;
            later([guard, local, global, type, time] {
                if (!guard) return;
                const Qt::MouseButtons held =
                    type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
                qt_handleMouseEvent(guard, local, global, held, Qt::LeftButton, type, Qt::NoModifier, time);
            });
        }
        m_clock += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
    }

    void press(QWidget* keys, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        QWindow* window = keys->window()->windowHandle();
        if (!window) return;
        const QPointer<QWindow> guard(window);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            later([guard, type, key, modifiers, text] {
                if (guard) qt_handleKeyEvent(guard, type, key, modifiers, text);
            });
    }

    // Each character as the keyboard sends it, its key and its text.
    void typeText(QWidget* keys, const QString& text)
    {
        for (const QChar c : text) {
            const Qt::Key key = c == u'\t' ? Qt::Key_Tab
                                : c.unicode() < 0x100 ? Qt::Key(c.toUpper().unicode())
                                                      : Qt::Key_unknown;
            press(keys, key, Qt::NoModifier, QString(c));
        }
    }

    void later(std::function<void()> action) { QTimer::singleShot(0, this, std::move(action)); }

    static void xdotool(const QStringList& arguments)
    {
        QProcess::startDetached(QStringLiteral("xdotool"), arguments);
    }

    std::mt19937& m_random;
    QWidget* m_mainMenu;
    QTimer m_timer;
    int m_count = 0;
    int m_clock = 0;
};

// The run in the child process: the program on its folder, given by the watching test, from the
// main menu on.
TEST(RandomActions, DISABLED_Run)
{
    const QString folder = qEnvironmentVariable("BRINDEL_RANDOM_FOLDER");
    if (folder.isEmpty()) GTEST_SKIP() << "the random actions run in the child of RandomActions.Survived";
    AppContext::setProgramFolder(folder);
    std::mt19937 random(SeedAsked());
    SandboxPlatform desktop(random);
    StoreWalkData(desktop.fixedToday);
    CreateForms();
    Forms::createPending();
    QWidget* mainMenu = Forms::find(QStringLiteral("frmAvvio"));
    ASSERT_NE(mainMenu, nullptr);
    ShowOnDesktop(*mainMenu);
    Say(ReadyLine);

    RandomUser user(random, mainMenu);
    QElapsedTimer running;
    running.start();
    const qint64 until = qint64(SecondsAsked()) * 1000;
    QTimer end;
    QObject::connect(&end, &QTimer::timeout, [&] {
        if (running.elapsed() < until) return;
        Say(DoneLine + ' ' + QByteArray::number(user.count()));
        // Whatever modal loops are open, the run is over: nothing after this is under test.
        std::fflush(nullptr);
        std::_Exit(0);
    });
    end.start(100);
    user.start();
    // A hang on purpose, for the watch's own test: the event loop stops coming back while the
    // program keeps working.
    if (qEnvironmentVariableIsSet("BRINDEL_RANDOM_HANG"))
        QTimer::singleShot(500, [] {
            static volatile bool spinning = true;
            while (spinning) {
            }
        });
    // The main menu's close box and its "Esci" end the program's loop: the user starts it again.
    for (;;) {
        QApplication::exec();
        Say(QByteArray::number(user.count()) + " the program quit; it is started again");
        ShowInstead(mainMenu, nullptr);
    }
}

// The processor time the main thread of process `pid` (the one that runs the event loop) has had
// so far, in milliseconds; -1 when it is gone.
qint64 ProcessorMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    // After the name in parentheses come the state and ten fields, then the time in user and in
    // system mode, in clock ticks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

// The machine's load averages over 1, 5 and 15 minutes, as told beside a failure.
QString LoadText()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

// How the run ended, as the watch saw it.
struct RunEnd
{
    QString failure; // empty when the run finished well
    int actions = 0; // done, when the run finished
    std::deque<QByteArray> lastActions;
    QByteArray errors;
};

// Watches a run of the program. `extra` goes into its environment. For the watch's own test, the
// program can be held still (SIGSTOP) for `heldMs` a second after it got ready, as a loaded
// machine leaves it waiting for the processor.
RunEnd WatchRun(quint32 seed, int seconds, const QProcessEnvironment& extra = {}, qint64 heldMs = 0)
{
    QTemporaryDir folder;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRINDEL_RANDOM_FOLDER"), folder.path());
    environment.insert(QStringLiteral("BRINDEL_RANDOM_SEED"), QString::number(seed));
    environment.insert(QStringLiteral("BRINDEL_RANDOM_SECONDS"), QString::number(seconds));
    // Every report ends the run; a hang is stopped with SIGABRT, on which the address sanitizer
    // shows where the program stood. Leaks are not what the run looks for.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       QStringLiteral("detect_leaks=0:handle_abort=1:abort_on_error=1"));
    environment.insert(QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("halt_on_error=1:print_stacktrace=1"));
    environment.insert(extra);
    child.setProcessEnvironment(environment);
    const QString program = qEnvironmentVariable("BRINDEL_RANDOM_PROGRAM", QCoreApplication::applicationFilePath());
    child.start(program, {QStringLiteral("--gtest_filter=RandomActions.DISABLED_Run"),
                          QStringLiteral("--gtest_also_run_disabled_tests")});

    RunEnd end;
    if (!child.waitForStarted(10000)) {
        end.failure = QStringLiteral("%1 did not start").arg(program);
        return end;
    }
    QByteArray pending;
    bool ready = false;
    bool done = false;
    const qint64 pid = child.processId();
    QElapsedTimer sinceLine;
    sinceLine.start();
    qint64 workedAtLine = ProcessorMs(pid);
    QElapsedTimer total;
    total.start();
    QElapsedTimer sinceReady;
    enum class Hold { Before, Held, Over } hold = heldMs > 0 ? Hold::Before : Hold::Over;
    // Starting the program (sanitized, on a busy machine) may take a while; then each action is
    // a line, and a silence while the program works for BusyMs is a blocked event loop.
    const qint64 startLimit = 120000;
    while (child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(50);
        end.errors += child.readAllStandardError();
        pending += child.readAllStandardOutput();
        const qint64 worked = ProcessorMs(pid);
        for (qsizetype newline; (newline = pending.indexOf('\n')) >= 0;) {
            const QByteArray line = pending.left(newline);
            pending.remove(0, newline + 1);
            sinceLine.restart();
            workedAtLine = worked;
            if (line == ReadyLine) {
                ready = true;
                sinceReady.start();
            }
            if (line.startsWith(DoneLine)) {
                done = true;
                end.actions = line.mid(DoneLine.size()).trimmed().toInt();
            }
            if (line.isEmpty() || !std::isdigit(static_cast<unsigned char>(line.front()))) continue;
            end.lastActions.push_back(line);
            if (end.lastActions.size() > ActionsShown) end.lastActions.pop_front();
        }
        if (hold == Hold::Before && ready && sinceReady.elapsed() > 1000) {
            ::kill(pid_t(pid), SIGSTOP);
            hold = Hold::Held;
        } else if (hold == Hold::Held && sinceReady.elapsed() > 1000 + heldMs) {
            ::kill(pid_t(pid), SIGCONT);
            hold = Hold::Over;
        }
        const qint64 busy = worked >= 0 && workedAtLine >= 0 ? worked - workedAtLine : 0;
        const bool stuck = busy > BusyMs || sinceLine.elapsed() > SilentMs;
        const bool hung = ready ? stuck : total.elapsed() > startLimit;
        const bool overdue =
            total.elapsed() > startLimit + qint64(seconds) * 1000 + SilentMs + (heldMs > 0 ? heldMs : 0);
        if (!done && (hung || overdue)) {
            const QString load = QStringLiteral(" (load average %1)").arg(LoadText());
            if (!ready)
                end.failure = QStringLiteral("the program did not get ready") + load;
            else if (busy > BusyMs)
                end.failure = QStringLiteral("the event loop did not come back for %1 ms, in which the program "
                                             "worked for %2 ms")
                                  .arg(sinceLine.elapsed())
                                  .arg(busy) +
                              load;
            else
                end.failure = QStringLiteral("the program said nothing for %1 ms").arg(sinceLine.elapsed()) + load;
            if (hold == Hold::Held) ::kill(pid_t(pid), SIGCONT);
            ::kill(pid_t(child.processId()), SIGABRT);
            if (!child.waitForFinished(10000)) child.kill();
            child.waitForFinished(5000);
            end.errors += child.readAllStandardError();
            return end;
        }
    }
    end.errors += child.readAllStandardError();
    const bool reported = end.errors.contains("Sanitizer") || end.errors.contains("runtime error:");
    if (child.exitStatus() == QProcess::CrashExit)
        end.failure = QStringLiteral("the program crashed");
    else if (reported)
        end.failure = QStringLiteral("a sanitizer reported a fault");
    else if (!done || child.exitCode() != 0)
        end.failure = QStringLiteral("the program ended with %1 before the run's end").arg(child.exitCode());
    return end;
}

// What the watch saw of a run that failed, to repeat it: the failure, the seed, the last actions
// and the end of the program's errors, where the report or the stack tells where it stood.
std::string Told(const RunEnd& end, quint32 seed, int seconds)
{
    std::string actions;
    for (const QByteArray& line : end.lastActions)
        actions += "  " + line.toStdString() + '\n';
    return end.failure.toStdString() + "\nseed " + std::to_string(seed) + " (BRINDEL_RANDOM_SEED=" +
           std::to_string(seed) + " BRINDEL_RANDOM_SECONDS=" + std::to_string(seconds) +
           " repeats the run)\nlast actions:\n" + actions + "program errors (the end):\n" +
           end.errors.right(12000).toStdString();
}

TEST(RandomActions, Survived)
{
    const quint32 seed = SeedAsked();
    const int seconds = SecondsAsked();
    const RunEnd end = WatchRun(seed, seconds);
    if (end.failure.isEmpty()) {
        std::printf("seed %u: %d actions in %d s (load average %s)\n", seed, end.actions, seconds,
                    qPrintable(LoadText()));
        return;
    }
    ADD_FAILURE() << Told(end, seed, seconds);
}

// The watch tells a program that waits for the processor from a stuck one. Held still for
// HeldMs, as a machine loaded with other work leaves it waiting, the program is not hung: the run
// passes. A program whose event loop stops coming back
// while it works is hung, and the watch stops it and says so with the machine's load.
TEST(RandomActions, TheWatchWaitsForTheProcessorButFindsAHang)
{
    const quint32 seed = SeedAsked();
    // Three times the silence a watch by the wall clock would take for a hang.
    constexpr qint64 HeldMs = 6000;
    const RunEnd held = WatchRun(seed, 4, {}, HeldMs);
    EXPECT_TRUE(held.failure.isEmpty()) << Told(held, seed, 4);

    QProcessEnvironment hang;
    hang.insert(QStringLiteral("BRINDEL_RANDOM_HANG"), QStringLiteral("1"));
    const RunEnd hung = WatchRun(seed, 60, hang);
    EXPECT_TRUE(hung.failure.startsWith(QStringLiteral("the event loop did not come back"))) << Told(hung, seed, 60);
    EXPECT_TRUE(hung.failure.contains(QStringLiteral("load average"))) << hung.failure.toStdString();
}

} // namespace
