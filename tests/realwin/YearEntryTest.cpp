#include "DesktopWalks.h"
#include "Editors.h"
#include "ImportDesk.h"

#include <documents/DocumentImport.h>
#include <documents/DocumentKinds.h>
#include <einvoice/InvoiceImports.h>

#include <common/DateInterval.h>
#include <common/RecordFile.h>
#include <common/YearFile.h>
#include <ui/LineList.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <functional>

namespace {

// A year menu and the editor it opens, registered as at start-up.
struct MenuCase
{
    const char* name;
    std::function<YearMenu*()> menu; // registers the editor and the menu, returns the menu
    const char* editor;
    QString extension;
};

template <class Menu, class Editor> YearMenu* RegisterMenu(const QString& menuName, const QString& editorName)
{
    Forms::add(editorName, new Editor);
    auto* menu = new Menu;
    Forms::add(menuName, menu);
    return menu;
}

const std::vector<MenuCase>& YearMenus()
{
    static const std::vector<MenuCase> menus{
        {"quotes",
         [] {
             return RegisterMenu<TfrmMenuPreventivi, TfrmPreventivi>(QStringLiteral("frmMenuPreventivi"),
                                                                     QStringLiteral("frmPreventivi"));
         },
         "frmPreventivi", KindSetup(DocumentKind::Quote).extension},
        {"ddt",
         [] {
             return RegisterMenu<TfrmMenuDDT, TfrmDDT>(QStringLiteral("frmMenuDDT"),
                                                       QStringLiteral("frmDDT"));
         },
         "frmDDT", KindSetup(DocumentKind::Ddt).extension},
        {"loads",
         [] {
             const MovementKindTable& kind = MovementKindOf(MovementKind::Load);
             return RegisterMenu<TfrmMenuCarico, TfrmCarichi>(kind.menuForm, kind.editorForm);
         },
         "frmCarichi", MovementKindOf(MovementKind::Load).extension()},
        {"unloads",
         [] {
             const MovementKindTable& kind = MovementKindOf(MovementKind::Unload);
             return RegisterMenu<TfrmMenuScarico, TfrmScarichi>(kind.menuForm, kind.editorForm);
         },
         "frmScarichi", MovementKindOf(MovementKind::Unload).extension()},
    };
    return menus;
}

// Types a year where the focus is and goes on with Enter (to "Apri") and Enter (presses it).
void TypeYearAndOpen(const char* year)
{
    TypeAtFocus(QString::fromLatin1(year));
    PressEnter();
    PressEnter();
}

// The menu shows the current year (2026) with the focus in it: the user types another year
// over it, Enter, Enter, and the editor opens on the file of the year typed.
TEST(YearEntry, AYearMenuOpensTheYearTypedOverTheOneProposed)
{
    for (const MenuCase& c : YearMenus()) {
        SCOPED_TRACE(c.name);
        RealDesk desk;
        YearMenu* menu = c.menu();
        ShowOnDesktop(*menu);
        EXPECT_EQ(menu->yearEdit(0)->text(), QStringLiteral("2026"));
        EXPECT_EQ(QApplication::focusWidget(), menu->yearEdit(0));
        TypeYearAndOpen("2025");
        QWidget* editor = Forms::find(QString::fromLatin1(c.editor));
        ASSERT_NE(editor, nullptr);
        WaitActive(*editor);
        EXPECT_EQ(Child<QLabel>(*editor, QStringLiteral("lblFile"))->text(),
                  YearFilePath(QStringLiteral("2025"), c.extension));
        EXPECT_TRUE(editor->windowTitle().endsWith(QStringLiteral(" 2025")))
            << editor->windowTitle().toStdString();
        editor->hide();
    }
}

// A year typed at once as a menu takes the screen over from another window is taken whole, also
// its keys that the X server still sent to the window giving way: a first showing may keep the
// program busy past the first key, and the window manager gives the menu the focus only after.
TEST(YearEntry, AYearTypedAsTheMenuOpensKeepsEveryDigit)
{
    RealDesk desk;
    QWidget before;
    before.resize(320, 200);
    ShowOnDesktop(before);
    YearMenu* menu = YearMenus()[1].menu();
    // Typed while the program is busy: the keys wait in the X server's queue for `before`.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("2025")}),
              0);
    ShowInstead(menu, &before);
    WaitActive(*menu);
    // The keys come out of the queue once the menu has the keyboard.
    (void)QTest::qWaitFor([&] { return menu->yearEdit(0)->text() == QStringLiteral("2025"); },
                          WindowManagerMs);
    EXPECT_EQ(menu->yearEdit(0)->text(), QStringLiteral("2025"));
}

// A year and Enter typed while the menu takes the screen over from another window, keys 1 ms and
// 40 ms apart, while the window manager is too busy to give the menu the focus: no key is lost,
// Enter included. BRINDEL_HANDOVER_STARTS sets how many fresh menus each pace opens.
TEST(YearEntry, NoKeyTypedDuringTheHandOverIsLost)
{
    const int starts = qEnvironmentVariableIsSet("BRINDEL_HANDOVER_STARTS")
                           ? std::max(1, qEnvironmentVariableIntValue("BRINDEL_HANDOVER_STARTS"))
                           : 3;
    QStringList lost;
    for (const int delay : {1, 40})
        for (int start = 0; start < starts; ++start) {
            RealDesk desk;
            QWidget before;
            before.resize(320, 200);
            ShowOnDesktop(before);
            YearMenu* menu = YearMenus()[size_t(start) % YearMenus().size()].menu();
            HeldWindowManager busy;
            if (!busy.held()) GTEST_SKIP() << "the test command names no window manager to hold";
            QProcess typing;
            typing.start(QStringLiteral("sh"),
                         {QStringLiteral("-c"),
                          QStringLiteral("xdotool type --delay %1 2025 && xdotool key Return").arg(delay)});
            ASSERT_TRUE(typing.waitForStarted());
            ShowInstead(menu, &before);
            // The keys reach the program while the manager is held.
            while (typing.state() != QProcess::NotRunning)
                QTest::qWait(10);
            QTest::qWait(50);
            busy.release();
            WaitActive(*menu);
            // The keys held for the menu reach it once it has the keyboard, Enter last.
            (void)QTest::qWaitFor(
                [&] {
                    return menu->yearEdit(0)->text() == QStringLiteral("2025") &&
                           qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                },
                WindowManagerMs);
            const auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            if (menu->yearEdit(0)->text() != QStringLiteral("2025") || !button)
                lost << QStringLiteral("%1 ms, start %2: %3%4")
                            .arg(delay)
                            .arg(start)
                            .arg(menu->yearEdit(0)->text(),
                                 button ? QStringLiteral(" then ") + button->text() : QStringLiteral(" without Enter"));
            menu->hide();
        }
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
}

// A year of three digits is refused with the warning box, answered with Enter; the focus comes
// back to the year and the year typed then replaces the one refused.
TEST(YearEntry, AYearRefusedIsTypedOverInAMenu)
{
    RealDesk desk;
    KeyboardAnswers answers;
    const MenuCase& c = YearMenus()[1];
    YearMenu* menu = c.menu();
    ShowOnDesktop(*menu);
    TypeYearAndOpen("202");
    WaitActive(*menu);
    EXPECT_EQ(answers.texts, QStringList{YearWarningText()});
    EXPECT_EQ(QApplication::focusWidget(), menu->yearEdit(0));
    TypeYearAndOpen("2025");
    QWidget* editor = Forms::find(QString::fromLatin1(c.editor));
    WaitActive(*editor);
    EXPECT_EQ(Child<QLabel>(*editor, QStringLiteral("lblFile"))->text(),
              YearFilePath(QStringLiteral("2025"), c.extension));
    editor->hide();
}

// The same in both imports of the invoice editor: the search opens on the year typed after the
// warning, with its document, and no file of another year is made.
TEST(YearEntry, AYearRefusedIsTypedOverInTheImports)
{
    RealDesk desk;
    KeyboardAnswers answers;
    InEachImport([&](DocumentImportWindow& window) {
        answers.texts.clear();
        EXPECT_EQ(QApplication::focusWidget(), window.txtAnno());
        TypeYearAndOpen("202");
        WaitActive(window);
        EXPECT_EQ(answers.texts, QStringList{YearWarningText()});
        EXPECT_EQ(QApplication::focusWidget(), window.txtAnno());
        TypeYearAndOpen("2025");
        ASSERT_TRUE(window.panAvvio()->isVisible());
        window.btnCerca()->click();
        EXPECT_EQ(window.lstRecords()->count(), 1);
    });
    for (const auto& [kind, launcher] : InvoiceImportButtons)
        for (const char* other : {"2022", "2026"})
            EXPECT_FALSE(QFile::exists(YearFilePath(QString::fromLatin1(other), KindSetup(kind).extension)))
                << launcher << " " << other;
}

} // namespace
