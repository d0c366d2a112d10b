#include "Editors.h"

#include <common/IniFile.h>
#include <documents/DocumentSettings.h>
#include <einvoice/MenuFattureXML.h>
#include <shell/CambiaPassword.h>
#include <shell/Password.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProcess>
#include <QToolButton>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

namespace {

// One way the screen passes from a window to another: `giveAway` builds and shows the windows of a
// fresh program, the first one active, and returns what gives the screen away (a click, a close);
// `keys` are what the user types from then on, as xdotool commands ("type 2025", "key Return"), and `field`
// reads back where they should have gone, as `expected`.
struct HandOverPath
{
    const char* name;
    std::function<std::function<void()>()> giveAway;
    QStringList keys;
    std::function<QString()> field;
    QString expected;
    // Whether the keys are also typed while the window manager is held.
    bool whileHeld = true;
};

// The window the user leaves: a plain window with the focus, as the main menu is.
QWidget& Leaving()
{
    auto* before = new QWidget;
    before->resize(320, 200);
    Forms::add(QStringLiteral("frmLeaving"), before);
    ShowOnDesktop(*before);
    return *before;
}

// The text of the edit `name` of the window registered as `form`, with the year of the file the
// window was given, when it shows one.
QString YearAndText(const char* form, const char* name)
{
    QWidget* window = Forms::find(QString::fromLatin1(form));
    if (!window) return QStringLiteral("no window");
    QString read;
    if (auto* file = window->findChild<QLabel*>(QStringLiteral("lblFile")))
        read = QFileInfo(file->text()).fileName().left(4) + u' ';
    return read + Child<QLineEdit>(*window, QString::fromLatin1(name))->text();
}

// Where the program sends the keys now, and what the fields of the windows shown hold: what a
// lost key's case needs to be found.
QString WhereTheKeysGo()
{
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        QStringList texts;
        for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
            if (!edit->text().isEmpty()) texts << edit->objectName() + u'=' + edit->text();
        shown << window->objectName() + u'[' + texts.join(u',') + u']';
    }
    QWidget* focus = QApplication::focusWidget();
    return QStringLiteral("focus %1 in %2, shown %3")
        .arg(focus ? focus->objectName() : QStringLiteral("none"),
             focus ? focus->window()->objectName() : QStringLiteral("none"), shown.join(u' '));
}

// The window registered as `form`, shown and active, as the one the user is in.
template <class Window> Window* ShownAs(const char* form)
{
    auto* window = Register<Window>(form);
    ShowOnDesktop(*window);
    return window;
}

// The screen given away by closing `window`.
std::function<void()> ClosingOf(QWidget* window)
{
    return [window] { window->close(); };
}

// A window with an edit that has the focus and a command button outside the tab order, as a card's
// command bar is, whose click runs `boxes`, one box after another: what they answer is kept.
struct BoxesWindow : QWidget
{
    explicit BoxesWindow(std::function<QString()> boxes) : m_boxes(std::move(boxes))
    {
        resize(320, 200);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txtKeys"));
        m_run = new QToolButton(this);
        m_run->setObjectName(QStringLiteral("cmdRun"));
        m_run->setFocusPolicy(Qt::NoFocus);
        m_run->move(0, 60);
        QObject::connect(m_run, &QToolButton::clicked, this, [this] { answers = m_boxes(); });
        Forms::add(QStringLiteral("frmBoxes"), this);
        ShowOnDesktop(*this);
        edit->setFocus();
    }
    QString answers = QStringLiteral("none");
    QToolButton* m_run;
    std::function<QString()> m_boxes;
};

// The boxes `boxes` opens, from a click on a command button; the keys typed then answer them, and
// those typed after the last go into the edit that had the focus.
HandOverPath BoxesPath(const char* name, std::function<QString()> boxes, QStringList keys, QString expected)
{
    return {name,
            [boxes] {
                auto* window = new BoxesWindow(boxes);
                return std::function<void()>([window] {
                    // The boxes are modal: they run from the event loop, and a box the keys did not
                    // close is closed after a while.
                    QTimer::singleShot(0, window, [window] { window->m_run->click(); });
                    QTimer::singleShot(5000, window, [] {
                        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                            dialog->reject();
                    });
                });
            },
            std::move(keys),
            [] {
                auto* window = static_cast<BoxesWindow*>(Forms::find(QStringLiteral("frmBoxes")));
                if (QApplication::activeModalWidget()) return QStringLiteral("still open");
                return window->answers + u' ' + Child<QLineEdit>(*window, QStringLiteral("txtKeys"))->text();
            },
            std::move(expected)};
}

QString YesNo(bool yes)
{
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

// Save pressed on an empty customer card: the refusal box, answered with Enter, gives the focus to
// the surname, which takes the letters typed at once.
HandOverPath RefusalPath(const char* name, const char* typed)
{
    return {name,
            [] {
                auto* card = ShownAs<TfrmClienti>("frmClienti");
                return std::function<void()>([card] {
                    QTimer::singleShot(0, card, [card] { Click(*card, QStringLiteral("cmdSalva")); });
                    QTimer::singleShot(5000, card, [] {
                        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                            dialog->reject();
                    });
                });
            },
            {QStringLiteral("key Return"), QStringLiteral("type ") + QString::fromLatin1(typed)},
            [] {
                if (QApplication::activeModalWidget()) return QStringLiteral("still open");
                return YearAndText("frmClienti", "txtCognome");
            },
            QString::fromLatin1(typed)};
}

// A year menu opened from the main menu, the year typed, its "Apri" pressed with Enter and the
// customer typed into the editor it opens.
template <class Menu, class Editor>
HandOverPath YearMenuPath(const char* name, const char* menu, const char* editor)
{
    return {name,
            [menu, editor] {
                Register<Editor>(editor);
                auto* opened = Register<Menu>(menu);
                QWidget& before = Leaving();
                return std::function<void()>([opened, &before] { ShowInstead(opened, &before); });
            },
            {QStringLiteral("type 2025"), QStringLiteral("key Return Return"), QStringLiteral("type Rossi")},
            [editor] { return YearAndText(editor, "txtCliente"); },
            QStringLiteral("2025 Rossi")};
}

// The DDT numbering window opened from the editor, its number typed and its OK pressed with Enter:
// the editor's customer field takes what follows.
HandOverPath NumberingPath(const char* name, const char* typed)
{
    return {name,
            [] {
                auto* editor = ShownAs<TfrmDDT>("frmDDT");
                return std::function<void()>([editor] {
                    // The window is modal: it runs from the event loop, and a window the keys did not
                    // close is closed after a while.
                    QTimer::singleShot(0, editor,
                                       [editor] { Click(*editor, QStringLiteral("cmdNumerazione")); });
                    QTimer::singleShot(5000, editor, [] {
                        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                            dialog->reject();
                    });
                });
            },
            {QStringLiteral("type x21"), QStringLiteral("key Return Return"),
             QStringLiteral("type ") + QString::fromLatin1(typed)},
            [] {
                if (QApplication::activeModalWidget()) return QStringLiteral("still open");
                QString number;
                try {
                    number = IniFile::read(NumberingFilePath(), DdtNumberingSection, FirstNumberKey);
                } catch (const IniError&) {
                    number = QStringLiteral("not stored");
                }
                return number + YearAndText("frmDDT", "txtCliente");
            },
            QStringLiteral("21 ") + QString::fromLatin1(typed)};
}

const std::vector<HandOverPath>& Paths()
{
    static const std::vector<HandOverPath> paths{
        YearMenuPath<TfrmMenuDDT, TfrmDDT>("DDT year menu", "frmMenuDDT", "frmDDT"),
        YearMenuPath<TfrmMenuPreventivi, TfrmPreventivi>("quote year menu", "frmMenuPreventivi",
                                                         "frmPreventivi"),
        {"invoice menu",
         [] {
             Register<TfrmFattureXML>("frmFattureXML");
             auto* menu = Register<TfrmMenuFattureXML>("frmMenuFattureXML");
             QWidget& before = Leaving();
             return std::function<void()>([menu, &before] { ShowInstead(menu, &before); });
         },
         {QStringLiteral("key Return"), QStringLiteral("type Rossi")},
         [] { return YearAndText("frmFattureXML", "txtDenominazioneDitta"); },
         QStringLiteral("Rossi")},
        {"editor closed into the main menu",
         [] {
             // The main menu takes no text: a window with an edit stands in for it.
             auto* menu = new QWidget;
             menu->resize(320, 200);
             (new QLineEdit(menu))->setObjectName(QStringLiteral("txtKeys"));
             Forms::add(QStringLiteral("frmAvvio"), menu);
             return ClosingOf(ShownAs<TfrmDDT>("frmDDT"));
         },
         {QStringLiteral("type Rossi")},
         [] { return YearAndText("frmAvvio", "txtKeys"); },
         QStringLiteral("Rossi")},
        NumberingPath("numbering window", "Rossi"),
        NumberingPath("numbering window into a name of doubled letters", "Anna"),
        BoxesPath(
            "question into an information box",
            [] {
                const bool yes = AskYesNo(QStringLiteral("Salvare la scheda?"), DefaultAnswer::Yes);
                if (yes) ShowInfoBox(QStringLiteral("La scheda è stata salvata."));
                return YesNo(yes);
            },
            {QStringLiteral("key Return Return"), QStringLiteral("type Rossi")}, QStringLiteral("yes Rossi")),
        BoxesPath(
            "question into a question",
            [] {
                const bool first = AskYesNo(QStringLiteral("Esportare le schede?"), DefaultAnswer::Yes);
                const bool second = AskYesNo(QStringLiteral("Aprire il file esportato?"), DefaultAnswer::Yes);
                return YesNo(first) + u' ' + YesNo(second);
            },
            {QStringLiteral("key Return Tab Return"), QStringLiteral("type Zucca")},
            QStringLiteral("yes no Zucca")),
        BoxesPath(
            "print question into the copies box",
            [] {
                if (!AskYesNo(QStringLiteral("Si vuole stampare il presente grafico statistico?"),
                              DefaultAnswer::Yes))
                    return QStringLiteral("no");
                return platform()
                    .inputQuery(QStringLiteral("Numero copie da stampare"), QStringLiteral("Copie:"),
                                QStringLiteral("1"))
                    .value_or(QStringLiteral("cancelled"));
            },
            {QStringLiteral("key Return"), QStringLiteral("type 3"), QStringLiteral("key Return")},
            QStringLiteral("3 ")),
        RefusalPath("refusal box into letters", "Box16"),
        RefusalPath("refusal box into doubled letters", "Zucca"),
        {"password change closed into the password window",
         [] {
             Register<TfrmPassword>("frmPassword");
             return ClosingOf(ShownAs<TfrmCambiaPassword>("frmCambiaPassword"));
         },
         {QStringLiteral("type segreta")},
         [] { return YearAndText("frmPassword", "txtPassword"); },
         QStringLiteral("segreta")},
    };
    return paths;
}

// Another X client beside the program, on a connection of its own: whether it may take the
// keyboard, as a program the user turns to may (a grab the program holds refuses it).
class AnotherClient
{
public:
    AnotherClient() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~AnotherClient() { xcb_disconnect(m_connection); }
    AnotherClient(const AnotherClient&) = delete;
    AnotherClient& operator=(const AnotherClient&) = delete;

    bool mayTakeTheKeyboard()
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&free)> grab(
            xcb_grab_keyboard_reply(m_connection,
                                    xcb_grab_keyboard(m_connection, false, root, XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr),
            &free);
        if (!grab || grab->status != XCB_GRAB_STATUS_SUCCESS) return false;
        xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        return true;
    }

    // The milliseconds from `since` until the keyboard is free, tried every 2 ms from now on, or
    // -1 past `limit` milliseconds. On a thread of its own, the program's work never delays it.
    int millisecondsUntilFree(std::chrono::steady_clock::time_point since, int limit)
    {
        using namespace std::chrono;
        while (!mayTakeTheKeyboard()) {
            if (steady_clock::now() - since > milliseconds(limit)) return -1;
            std::this_thread::sleep_for(milliseconds(2));
        }
        return int(duration_cast<milliseconds>(steady_clock::now() - since).count());
    }

private:
    xcb_connection_t* m_connection;
};

// The hand-over's trace of the start under way, kept in memory (a trace written out as it comes
// slows the program enough to hide the loss it chases) and shown only for a start that lost a key:
// BRINDEL_HANDOVER_TRACE=1 turns it on.
QStringList& StartTrace()
{
    static QStringList trace;
    return trace;
}

void KeepInTrace(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    if (context.category && qstrcmp(context.category, "brindel.handover") == 0)
        StartTrace() << QStringLiteral("%1 %2").arg(clock.nsecsElapsed() / 1000).arg(message);
}

// Every key typed from the moment a window gives the screen away reaches the window taking it, in
// order, an Enter pressing the button focused there: on every path, keys 1 ms and 40 ms apart,
// with the window manager free and held still as a busy one is (it maps and focuses the new window
// only once the typing is over). Once the keys are in, another program may take the keyboard.
// BRINDEL_HANDOVER_STARTS sets how many fresh programs each case starts.
TEST(HandOverKeys, NoKeyTypedAtAHandOverIsLost)
{
    if (qEnvironmentVariableIntValue("BRINDEL_TEST_WM_PID") <= 0)
        GTEST_SKIP() << "the test command names no window manager to hold";
    const int starts = qEnvironmentVariableIsSet("BRINDEL_HANDOVER_STARTS")
                           ? std::max(1, qEnvironmentVariableIntValue("BRINDEL_HANDOVER_STARTS"))
                           : 2;
    const QString only = qEnvironmentVariable("BRINDEL_HANDOVER_PATH");
    const bool traced = qEnvironmentVariableIntValue("BRINDEL_HANDOVER_TRACE") > 0;
    QtMessageHandler untraced = nullptr;
    if (traced) {
        QLoggingCategory::setFilterRules(QStringLiteral("brindel.handover.debug=true"));
        untraced = qInstallMessageHandler(KeepInTrace);
    }
    QStringList lost;
    QStringList heldLong;
    qint64 longestHeld = 0;
    AnotherClient other;
    int runs = 0;
    for (const HandOverPath& path : Paths()) {
        if (!only.isEmpty() && !QString::fromLatin1(path.name).startsWith(only)) continue;
        for (const int delay : {1, 40})
            for (const bool hold : {false, true})
                for (int start = 0; start < (hold && !path.whileHeld ? 0 : starts); ++start) {
                    RealDesk desk;
                    StartTrace().clear();
                    const std::function<void()> giveAway = path.giveAway();
                    QStringList commands;
                    for (const QString& keys : path.keys)
                        commands << QStringLiteral("xdotool %1 --delay %2 %3")
                                        .arg(keys.section(u' ', 0, 0))
                                        .arg(delay)
                                        .arg(keys.section(u' ', 1));
                    // The typing holds the manager and lets it go on a moment after the last key,
                    // whatever the program is doing then: a program waiting on the X server while
                    // the manager holds it could not let the manager go itself. A manager stopped
                    // while it holds the whole server (as it does a moment while it takes a new
                    // window) stops the typing too: it is let go after two seconds whatever.
                    const QString manager =
                        QString::number(qEnvironmentVariableIntValue("BRINDEL_TEST_WM_PID"));
                    QString script = commands.join(QStringLiteral(" && "));
                    if (hold)
                        script = QStringLiteral("kill -STOP %1 && { (sleep 2; kill -CONT %1) >/dev/null 2>&1 "
                                                "& } && echo held && "
                                                "{ %2; sleep 0.05; kill -CONT %1; }")
                                     .arg(manager, script);
                    else
                        script = QStringLiteral("echo typing && %1").arg(script);
                    QProcess typing;
                    typing.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
                    ASSERT_TRUE(typing.waitForReadyRead(5000));
                    giveAway();
                    ++runs;
                    const bool whole = QTest::qWaitFor([&] { return path.field() == path.expected; }, 6000);
                    // The keys are in: the keyboard is free for another program.
                    QElapsedTimer keysIn;
                    keysIn.start();
                    static_cast<void>(QTest::qWaitFor([&] { return other.mayTakeTheKeyboard(); }, 2500));
                    const qint64 held = keysIn.elapsed();
                    longestHeld = std::max(longestHeld, held);
                    if (held >= 200)
                        heldLong << QStringLiteral("%1, %2 ms%3, start %4: %5 ms")
                                        .arg(QString::fromLatin1(path.name))
                                        .arg(delay)
                                        .arg(hold ? QStringLiteral(" held") : QString())
                                        .arg(start)
                                        .arg(held);
                    typing.waitForFinished();
                    ::kill(manager.toInt(), SIGCONT);
                    if (!whole)
                        lost << QStringLiteral("%1, %2 ms%3, start %4: \"%5\" (%6)")
                                        .arg(QString::fromLatin1(path.name))
                                        .arg(delay)
                                        .arg(hold ? QStringLiteral(" held") : QString())
                                        .arg(start)
                                        .arg(path.field(), WhereTheKeysGo()) +
                                    (traced ? u'\n' + StartTrace().join(u'\n') : QString());
                }
    }
    if (traced) {
        qInstallMessageHandler(untraced);
        QLoggingCategory::setFilterRules(QString());
    }
    std::cout << runs << " hand-overs, " << lost.size() << " with a key lost; the keyboard held at most "
              << longestHeld << " ms once the keys were in\n";
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
    EXPECT_TRUE(heldLong.isEmpty()) << heldLong.join(u'\n').toStdString();
}

} // namespace

namespace {

// A window of two tiles, as the main menu is: each one's click shows its own window instead.
struct Tiles : QWidget
{
    Tiles()
    {
        resize(320, 200);
        for (int i = 0; i < 2; ++i) {
            auto* tile = new QToolButton(this);
            tile->setObjectName(QStringLiteral("tile%1").arg(i));
            tile->setFocusPolicy(Qt::NoFocus);
            tile->setGeometry(20 + 150 * i, 60, 120, 80);
            auto* opened = new QWidget;
            opened->setObjectName(QStringLiteral("area%1").arg(i));
            opened->resize(300, 180);
            Forms::add(opened->objectName(), opened);
            connect(tile, &QToolButton::clicked, this, [this, opened] { ShowInstead(opened, this); });
            tiles[i] = tile;
        }
        Forms::add(QStringLiteral("frmTiles"), this);
    }
    QToolButton* tiles[2] = {};
};

} // namespace

// Two tiles clicked one after the other, while the window manager has not yet shown the window the
// first one opens: the window giving way takes no second click, and one area opens, not two.
TEST(HandOverKeys, AWindowGivingWayTakesNoClick)
{
    if (qEnvironmentVariableIntValue("BRINDEL_TEST_WM_PID") <= 0)
        GTEST_SKIP() << "the test command names no window manager to hold";
    const QString manager = QString::number(qEnvironmentVariableIntValue("BRINDEL_TEST_WM_PID"));
    for (const bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "held" : "free");
        RealDesk desk;
        auto* tiles = new Tiles;
        ShowOnDesktop(*tiles);
        const QStringList first = PointerOnto(*tiles->tiles[0], tiles->tiles[0]->rect().center());
        const QStringList second = PointerOnto(*tiles->tiles[1], tiles->tiles[1]->rect().center());
        QString clicks = QStringLiteral("xdotool %1 click 1 sleep 0.02 %2 click 1")
                             .arg(first.join(u' '), second.join(u' '));
        if (hold)
            clicks = QStringLiteral("kill -STOP %1 && { (sleep 2; kill -CONT %1) >/dev/null 2>&1 & } && "
                                    "{ %2; sleep 0.3; kill -CONT %1; }")
                         .arg(manager, clicks);
        QProcess clicking;
        clicking.start(QStringLiteral("sh"), {QStringLiteral("-c"), clicks});
        ASSERT_TRUE(clicking.waitForFinished(5000));
        ::kill(manager.toInt(), SIGCONT);
        QWidget* area0 = Forms::find(QStringLiteral("area0"));
        QWidget* area1 = Forms::find(QStringLiteral("area1"));
        // A stopped window manager may hold the first click back (its grab for a click that
        // activates a window): then the second is the one that opens an area. Never both.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (area0->isVisible() || area1->isVisible()) && !tiles->isVisible(); }, 5000));
        QTest::qWait(300);
        EXPECT_FALSE(area0->isVisible() && area1->isVisible()) << "the second click opened a second area";
        if (!hold) {
            EXPECT_TRUE(area0->isVisible());
        }
    }
}

namespace {

// Another program beside this one, away from the program's windows: xev, which prints the keys its
// window is given. Returns its window, or nothing where it showed none.
QString ShowAnotherProgram(QProcess& xev)
{
    xev.start(QStringLiteral("xev"), {QStringLiteral("-event"), QStringLiteral("keyboard"),
                                      QStringLiteral("-geometry"), QStringLiteral("200x100+1100+50")});
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                             QStringLiteral("--name"), QStringLiteral("^Event Tester$")});
    if (!search.waitForFinished(10000)) return {};
    return QString::fromLatin1(search.readAllStandardOutput()).section(u'\n', 0, 0);
}

} // namespace

// A box answered, and the user gives the keyboard to another program at once (as a click on its
// window does, here while the window manager is held and cannot take the focus back itself), then
// types there a moment later: the keys are that program's, not held back for this one.
TEST(HandOverKeys, KeysTypedIntoAnotherProgramAfterABoxAreItsOwn)
{
    if (qEnvironmentVariableIntValue("BRINDEL_TEST_WM_PID") <= 0)
        GTEST_SKIP() << "the test command names no window manager to hold";
    const QString manager = QString::number(qEnvironmentVariableIntValue("BRINDEL_TEST_WM_PID"));
    RealDesk desk;
    QProcess other;
    const QString otherWindow = ShowAnotherProgram(other);
    ASSERT_FALSE(otherWindow.isEmpty()) << "xev showed no window";

    auto* window = new BoxesWindow(
        [] { return YesNo(AskYesNo(QStringLiteral("Salvare la scheda?"), DefaultAnswer::Yes)); });
    ShowOnDesktop(*window);
    // The box runs from the event loop: the typing starts once it is shown and has the focus, and
    // a box the keys did not close is closed after a while.
    QProcess typing;
    typing.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("sleep 1 && kill -STOP %1 && { (sleep 2; kill -CONT %1) >/dev/null 2>&1 & } && "
                        "{ xdotool key Return windowfocus %2 sleep 0.1 type --delay 20 abc; sleep 0.1; "
                        "kill -CONT %1; }")
             .arg(manager, otherWindow)});
    QTimer::singleShot(0, window, [window] { window->m_run->click(); });
    QTimer::singleShot(5000, window, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return typing.state() == QProcess::NotRunning; }, 8000));
    ::kill(manager.toInt(), SIGCONT);
    QTest::qWait(300);
    other.terminate();
    other.waitForFinished(3000);
    const QString seen = QString::fromLatin1(other.readAllStandardOutput());
    EXPECT_EQ(window->answers, QStringLiteral("yes"));
    EXPECT_EQ(Child<QLineEdit>(*window, QStringLiteral("txtKeys"))->text(), QString());
    for (const char* key : {"(keysym 0x61, a)", "(keysym 0x62, b)", "(keysym 0x63, c)"})
        EXPECT_TRUE(seen.contains(QLatin1String(key))) << key << " did not reach the other program";
}

namespace {

using Clock = std::chrono::steady_clock;

// What another client saw of a box answered through the X server: the milliseconds from the box's
// window going until it could take the keyboard (-1: not within 2.5 s), and when its own typing
// after that ended.
struct SeenByAnotherClient
{
    int heldFor = -2;
    Clock::time_point typed;
};

// Opens the question of `window`'s command and, once the question has the keyboard, has xdotool
// answer it with `answer`'s arguments; from the moment the question's window goes, another client
// tries to take the keyboard and, once it has, runs `afterwards` (a shell command, or none). The
// client runs on a thread of its own: the program's work on the answer never delays it.
SeenByAnotherClient AnswerTheBox(BoxesWindow& window, const std::function<QStringList(QMessageBox&)>& answer,
                                 const std::string& afterwards)
{
    using namespace std::chrono_literals;
    std::promise<std::string> answering;
    std::atomic<Clock::rep> wentAt{0};
    std::future<SeenByAnotherClient> seen =
        std::async(std::launch::async, [&wentAt, afterwards, answered = answering.get_future()]() mutable {
            SeenByAnotherClient seen;
            if (answered.wait_for(10s) != std::future_status::ready) return seen;
            // xdotool lingers a moment after its last event: it answers on its own, and the client
            // tries from the moment the box goes, at that last event (a key's press, a button's
            // release) or just before it.
            if (std::system((answered.get() + " &").c_str()) != 0) return seen;
            AnotherClient other;
            const Clock::time_point deadline = Clock::now() + 5s;
            while (wentAt == 0 && Clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            if (wentAt == 0) return seen;
            seen.heldFor =
                other.millisecondsUntilFree(Clock::time_point(Clock::duration(wentAt.load())), 2500);
            if (!afterwards.empty() && std::system(afterwards.c_str()) != 0) return seen;
            seen.typed = Clock::now();
            return seen;
        });
    bool asked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (asked || !box || !box->windowHandle() || QGuiApplication::focusWindow() != box->windowHandle())
            return;
        asked = true;
        QObject::connect(box->windowHandle(), &QWindow::visibleChanged, &watch, [&wentAt](bool visible) {
            if (!visible && wentAt == 0) wentAt = Clock::now().time_since_epoch().count();
        });
        answering.set_value(QStringLiteral("xdotool %1").arg(answer(*box).join(u' ')).toStdString());
    });
    watch.start(10);
    QTimer::singleShot(0, &window, [&window] { window.m_run->click(); });
    // A box the keys did not close is closed after a while.
    QTimer::singleShot(8000, &window, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    static_cast<void>(QTest::qWaitFor([&] { return seen.wait_for(0s) == std::future_status::ready; }, 20000));
    watch.stop();
    return seen.get();
}

QStringList EnterOn(QMessageBox&)
{
    return {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("1"), QStringLiteral("Return")};
}

} // namespace

// A question closed by Enter and by a click on its button, the window manager free: another
// program may take the keyboard within 0.2 s of the question's window going, in every start.
// BRINDEL_HANDOVER_STARTS sets how many fresh programs each closing starts.
TEST(HandOverKeys, TheKeyboardIsFreeAsABoxCloses)
{
    if (qEnvironmentVariableIntValue("BRINDEL_TEST_WM_PID") <= 0)
        GTEST_SKIP() << "the test command names no window manager to hold";
    const int starts = qEnvironmentVariableIsSet("BRINDEL_HANDOVER_STARTS")
                           ? std::max(1, qEnvironmentVariableIntValue("BRINDEL_HANDOVER_STARTS"))
                           : 3;
    const std::pair<const char*, std::function<QStringList(QMessageBox&)>> closings[] = {
        {"Enter", EnterOn}, {"click", [](QMessageBox& box) {
                                 const QAbstractButton& yes = *box.button(QMessageBox::Yes);
                                 return PointerOnto(yes, yes.rect().center())
                                        << QStringLiteral("click") << QStringLiteral("1");
                             }}};
    QStringList seen;
    QStringList heldLong;
    for (const auto& [closing, answer] : closings)
        for (int start = 0; start < starts; ++start) {
            RealDesk desk;
            auto* window = new BoxesWindow(
                [] { return YesNo(AskYesNo(QStringLiteral("Salvare la scheda?"), DefaultAnswer::Yes)); });
            const int held = AnswerTheBox(*window, answer, {}).heldFor;
            EXPECT_EQ(window->answers, QStringLiteral("yes")) << closing << ", start " << start;
            seen << QStringLiteral("%1 %2").arg(QString::fromLatin1(closing)).arg(held);
            if (held < 0 || held >= 200) heldLong << seen.back();
        }
    std::cout << "milliseconds from a box's going until the keyboard is free: "
              << seen.join(QStringLiteral(", ")).toStdString() << "\n";
    EXPECT_TRUE(heldLong.isEmpty()) << "held 0.2 s or more (-1: past 2.5 s): "
                                    << heldLong.join(QStringLiteral(", ")).toStdString();
}

// A question whose answer starts work that waits (another workstation holds the file it writes;
// here the program is busy for 3 s): whatever the program does, another program may take the
// keyboard within 2 s of the question's going, and the keys the user types meanwhile into another
// program, clicked, are its own.
TEST(HandOverKeys, KeysTypedIntoAnotherProgramWhileAnAnswerWorksAreItsOwn)
{
    using namespace std::chrono_literals;
    if (qEnvironmentVariableIntValue("BRINDEL_TEST_WM_PID") <= 0)
        GTEST_SKIP() << "the test command names no window manager to hold";
    RealDesk desk;
    QProcess other;
    const QString otherWindow = ShowAnotherProgram(other);
    ASSERT_FALSE(otherWindow.isEmpty()) << "xev showed no window";
    Clock::time_point worked;
    auto* window = new BoxesWindow([&worked] {
        const bool yes = AskYesNo(QStringLiteral("Salvare la scheda?"), DefaultAnswer::Yes);
        if (yes) {
            std::this_thread::sleep_for(3s);
            worked = Clock::now();
        }
        return YesNo(yes);
    });
    const SeenByAnotherClient seen = AnswerTheBox(
        *window, EnterOn,
        QStringLiteral("xdotool mousemove --window %1 100 50 click 1 sleep 0.2 type --delay 20 abc")
            .arg(otherWindow)
            .toStdString());
    QTest::qWait(300);
    other.terminate();
    other.waitForFinished(3000);
    const QString keys = QString::fromLatin1(other.readAllStandardOutput());
    EXPECT_EQ(window->answers, QStringLiteral("yes"));
    std::cout << "the keyboard free " << seen.heldFor << " ms after the box went, the program busy\n";
    EXPECT_GE(seen.heldFor, 0) << "the keyboard was held past 2.5 s";
    EXPECT_LE(seen.heldFor, 2000);
    EXPECT_LT(seen.typed, worked) << "the typing ended after the program's work: it tells nothing";
    EXPECT_EQ(Child<QLineEdit>(*window, QStringLiteral("txtKeys"))->text(), QString());
    for (const char* key : {"(keysym 0x61, a)", "(keysym 0x62, b)", "(keysym 0x63, c)"})
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << key << " did not reach the other program";
}
