/*
 * Checks how the program's windows come into being and how the user gets from the password to the
 * menu. CreateForms builds the password window alone; the other windows follow either from the
 * event loop, once that window has been painted, or at once when code asks for one of them
 * earlier. Both ways must end with the same 22 windows, built once. Each test sets up its folder
 * and fake platform before CreateForms and ends with DestroyForms, because the windows are shared
 * through the Forms registry.
 */
#include <app/Startup.h>
#include <shell/Avvio.h>
#include <shell/Crypt.h>
#include <shell/Password.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/TestFolder.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(Startup, CreatesTheWindowsInOrderAndOpensAtThePassword)
{
    TestFolder folder;
    FakePlatform fake;
    // Written before the windows are created, so the password is in place when it is checked. It
    // is stored enciphered and in capitals.
    WriteBytes(folder.file(QStringLiteral("unins000.dll")),
               "[Accesso]\r\nValore=" + EncipherPassword(QStringLiteral("PERGOLABRUMOSA")).toLatin1() +
                   "\r\n");

    CreateForms();
    // The password window is on its own until it has been painted; the others follow by themselves.
    EXPECT_EQ(Forms::names(), QStringList{"frmPassword"});
    // Runs the event loop until the count reaches 22, for ten seconds at most; without it no paint
    // would happen and the count would stay at one.
    EXPECT_TRUE(QTest::qWaitFor([] { return Forms::names().size() == 22; }, 10000));
    const QStringList names = Forms::names();
    // Compares the order as well as the names, so a window created earlier or later than its place
    // fails here.
    EXPECT_EQ(names, QStringList({"frmPassword",
                                  "frmAvvio",
                                  "frmCambiaPassword",
                                  "frmClienti",
                                  "frmFornitori",
                                  "frmMagazzino",
                                  "frmMenuRiepilogo",
                                  "frmMenuCarico",
                                  "frmCarichi",
                                  "frmMenuRiepilogoCarico",
                                  "frmMenuScarico",
                                  "frmScarichi",
                                  "frmMenuRiepilogoScarico",
                                  "frmMenuDDT",
                                  "frmDDT",
                                  "frmScadenzario",
                                  "frmMenuPreventivi",
                                  "frmPreventivi",
                                  "frmMenuFattureXML",
                                  "frmFattureXML",
                                  "frmMenuRiepCosti",
                                  "frmStatistiche"}));
    for (const char* satellite : {"frmGuida", "frmInfo", "frmSplash", "frmRiepilogo", "frmRiepCosti"})
        EXPECT_FALSE(names.contains(satellite));
    // Being created must not mean being shown: of the 22 windows, the password's alone may be on
    // the screen.
    QStringList visible;
    for (const QString& name : names)
        if (Forms::find(name)->isVisible()) visible << name;
    EXPECT_EQ(visible, QStringList{"frmPassword"});

    // Typed in mixed case against the capitals stored above, so the check must accept it whatever
    // the case of its letters.
    QTest::keyClicks(frmPassword()->txtPassword, QStringLiteral("PergolaBrumosa"));
    QTest::mouseClick(frmPassword()->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(frmAvvio()->isVisible());
    EXPECT_FALSE(frmPassword()->isVisible());

    // The schedule tile opens the schedule; closing it gives the screen back to the menu.
    frmAvvio()->imgScadenzarioClick();
    QWidget* schedule = Forms::find(QStringLiteral("frmScadenzario"));
    EXPECT_TRUE(schedule->isVisible());
    EXPECT_FALSE(frmAvvio()->isVisible());
    schedule->close();
    EXPECT_TRUE(frmAvvio()->isVisible());
    // The whole path, from password to schedule and back, must run without a message box.
    EXPECT_TRUE(fake.boxes.empty());

    DestroyForms();
    EXPECT_TRUE(Forms::names().isEmpty());
}

TEST(Startup, AWindowAskedForBeforeThePasswordIsPaintedBuildsTheOthersFirst)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    ASSERT_EQ(Forms::names().size(), 1);
    // No event loop runs between the two counts, so this call itself must take the registry from 1
    // window to 22.
    EXPECT_NE(frmAvvio(), nullptr);
    EXPECT_EQ(Forms::names().size(), 22);
    // The paint that comes later builds nothing twice.
    QTest::qWait(50);
    // The wait lets the pending paint arrive; a second build would show as a count above 22.
    EXPECT_EQ(Forms::names().size(), 22);
    DestroyForms();
}
