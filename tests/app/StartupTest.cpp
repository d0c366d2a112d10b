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
    WriteBytes(folder.file(QStringLiteral("unins000.dll")),
               "[Accesso]\r\nValore=" + EncipherPassword(QStringLiteral("PERGOLABRUMOSA")).toLatin1() +
                   "\r\n");

    CreateForms();
    const QStringList names = Forms::names();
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
    QStringList visible;
    for (const QString& name : names)
        if (Forms::find(name)->isVisible()) visible << name;
    EXPECT_EQ(visible, QStringList{"frmPassword"});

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
    EXPECT_TRUE(fake.boxes.empty());

    DestroyForms();
    EXPECT_TRUE(Forms::names().isEmpty());
}
