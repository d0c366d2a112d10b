#include "Editors.h"

#include <common/IniFile.h>
#include <documents/DocumentSettings.h>
#include <einvoice/MenuFattureXML.h>
#include <shell/CambiaPassword.h>
#include <shell/Password.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProcess>
#include <QToolButton>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>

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
// only once the typing is over). BRINDEL_HANDOVER_STARTS sets how many fresh programs each case
// starts.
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
    std::cout << runs << " hand-overs, " << lost.size() << " with a key lost\n";
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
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

// A box answered, and the user gives the keyboard to another program at once (as a click on its
// window does, here while the window manager is held and cannot take the focus back itself), then
// types there a moment later: the keys are that program's, not held back for this one.
TEST(HandOverKeys, KeysTypedIntoAnotherProgramAfterABoxAreItsOwn)
{
    if (qEnvironmentVariableIntValue("BRINDEL_TEST_WM_PID") <= 0)
        GTEST_SKIP() << "the test command names no window manager to hold";
    const QString manager = QString::number(qEnvironmentVariableIntValue("BRINDEL_TEST_WM_PID"));
    RealDesk desk;
    // Another program: xev prints the keys its window is given.
    QProcess other;
    other.start(QStringLiteral("xev"), {QStringLiteral("-event"), QStringLiteral("keyboard"), QStringLiteral("-geometry"),
                                        QStringLiteral("200x100+700+100")});
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                             QStringLiteral("--name"), QStringLiteral("^Event Tester$")});
    ASSERT_TRUE(search.waitForFinished(10000));
    const QString otherWindow = QString::fromLatin1(search.readAllStandardOutput()).section(u'\n', 0, 0);
    ASSERT_FALSE(otherWindow.isEmpty()) << "xev showed no window";

    auto* window = new BoxesWindow(
        [] { return YesNo(AskYesNo(QStringLiteral("Salvare la scheda?"), DefaultAnswer::Yes)); });
    ShowOnDesktop(*window);
    // The box runs from the event loop: the typing starts once it is shown and has the focus, and
    // a box the keys did not close is closed after a while.
    QProcess typing;
    typing.start(QStringLiteral("sh"),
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
