/*
 * Exercises the main menu window by clicking its pictures and checking which windows show or hide,
 * what its dialogs contain and which addresses get opened. A handler queued in fake.modalHandlers
 * must be in place before the click that opens a dialog, because the checks and clicks inside the
 * dialog run from that handler. Opened addresses are collected in fake.opened, where the tests
 * compare them afterwards.
 */
#include "ShellWindows.h"

#include <shell/Guida.h>
#include <shell/GuideText.h>
#include <ui/ClickableLabel.h>
#include <ui/LinkLabel.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrlQuery>

namespace {
const QUrl makerSite(QStringLiteral("https://www.brindel.example"));
}

class MainMenu : public ShellWindows
{
protected:
    void SetUp() override
    {
        ShellWindows::SetUp();
        // A bare widget is enough, since only its visibility is checked. Registering it is what
        // makes the imgClienti tile enabled, while tiles whose windows are not registered stay
        // disabled.
        Forms::add(QStringLiteral("frmClienti"), new QWidget);
        frmPassword()->hide();
        frmAvvio()->show();
    }
    ClickableLabel* picture(const char* name) { return child<ClickableLabel>(frmAvvio(), name); }
};

TEST_F(MainMenu, TilePictureAndCaptionShowTheWindowAndHideTheMenu)
{
    for (const char* name : {"imgClienti", "btnClienti"}) {
        // The previous pass leaves the window shown and the menu hidden; without this reset the
        // second name would pass on the first click's result.
        Forms::find(QStringLiteral("frmClienti"))->hide();
        frmAvvio()->show();
        click(picture(name));
        EXPECT_TRUE(Forms::find(QStringLiteral("frmClienti"))->isVisible()) << name;
        EXPECT_FALSE(frmAvvio()->isVisible()) << name;
    }
}

TEST_F(MainMenu, TilesOfWindowsNotBuiltAreDisabled)
{
    EXPECT_TRUE(picture("imgClienti")->isEnabled());
    for (const char* name : {"imgFornitori", "btnFornitori", "imgFatture", "btnDDT"})
        EXPECT_FALSE(picture(name)->isEnabled()) << name;
    // A disabled widget ignores mouse clicks, so the handler is called directly: even then the
    // menu must not hide itself with no window to show.
    frmAvvio()->imgFornitoriClick();
    EXPECT_TRUE(frmAvvio()->isVisible());
}

TEST_F(MainMenu, HelpIconShowsTheOverview)
{
    QString title, text;
    // The texts are copied out while the dialog is open, and the checks after the click work on
    // the copies.
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        title = child<QLabel>(&dialog, "lblTitolo")->text();
        text = child<QPlainTextEdit>(&dialog, "txtGuida")->toPlainText();
    });
    click(frmAvvio()->imgGuida);
    EXPECT_EQ(title, QStringLiteral("Uno sguardo a Brindel 3.0"));
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    // Stops here on a wrong count, because index 118 is read below.
    ASSERT_EQ(paragraphs.size(), 121);
    EXPECT_EQ(paragraphs, OverviewParagraphs());
    EXPECT_FALSE(paragraphs.contains(QString()));
    EXPECT_TRUE(paragraphs[118].contains(QStringLiteral("pergolabrumosa")));
    // Joining 121 paragraphs takes 120 separators. Here they are CRLF pairs, whereas the text read
    // back from the editor is split on plain line feeds.
    EXPECT_EQ(HelpText(OverviewParagraphs()).count(QStringLiteral("\r\n\r\n")), 120);
}

TEST_F(MainMenu, InformationWindowMailsTheMakerWithAnEncodedSubjectAndBody)
{
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Informazioni su Brindel 3.0"));
        EXPECT_EQ(child<QLabel>(&dialog, "lnkWeb")->text(), QStringLiteral("info@brindel.example"));
        click(child(&dialog, "imgEmail"));
    });
    click(frmAvvio()->imgInfo);
    ASSERT_EQ(fake.opened.size(), 1u);
    const QUrl mail = fake.opened[0];
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("info@brindel.example"));
    EXPECT_FALSE(mail.toString(QUrl::FullyEncoded).contains(u' '));
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Software Brindel 3.0"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
}

TEST_F(MainMenu, CreditsWindowAndWebStripOpenTheMakersSite)
{
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        EXPECT_EQ(child<QLabel>(&dialog, "lnkWeb")->text(), makerSite.toString());
        click(child(&dialog, "lnkWeb"));
        click(child(&dialog, "btnChiudi"));
    });
    click(frmAvvio()->imgCopyright);
    click(frmAvvio()->icoSito);
    // One entry comes from the link in the credits dialog, the other from the strip on the menu.
    EXPECT_EQ(fake.opened, std::vector<QUrl>({makerSite, makerSite}));
    EXPECT_TRUE(frmAvvio()->isVisible());
}

TEST_F(MainMenu, ClosingTheMenuEndsTheProgram)
{
    // By default Qt quits when the last window closes, which would hide a menu that does not end
    // the program itself.
    QApplication::setQuitOnLastWindowClosed(false);
    // Queued so that the close happens once exec() is running; a quit requested before that would
    // be lost.
    QTimer::singleShot(0, frmAvvio(), [] { frmAvvio()->close(); });
    // If closing does not end the loop, exit code 1 after five seconds fails the check instead of
    // hanging the run.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    QApplication::setQuitOnLastWindowClosed(true);
}
