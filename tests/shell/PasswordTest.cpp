/*
 * Drives the login and change-password windows as a user would, by typing, clicking and pressing
 * keys, then checks the boxes shown, the window left open and the password left in the file. Login
 * and ChangePassword are two aliases of one fixture, so every test starts from a fresh folder
 * holding "PERGOLABRUMOSA" with the login window shown. Boxes pile up in fake.boxes until a test
 * clears them, so a test with several attempts either expects the whole list or clears it first.
 * One test also runs a second writer, to check two changes that overlap.
 */
#include "ShellWindows.h"

#include <common/IniFile.h>

#include <support/OtherWorkstation.h>
#include <support/ReadOnlyFolder.h>

#include <QApplication>
#include <poll.h>
#include <sys/inotify.h>

namespace {
// The expected texts are written out in full, so a change of wording in the windows shows up as a
// failing test.
const QString wrongPassword = QStringLiteral("Attenzione: password errata.");
// Expected at login when the stored value can't be read. It differs from changeError only in
// naming the reading ("lettura") where the other names the change ("modifica").
const QString readError =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                   "della password. Si consiglia di reinstallare il software.");
const QString changeError =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                   "della password. Si consiglia di reinstallare il software.");
const QString oldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString notConfirmed =
    QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                   "E' necessario reinserire entrambi i valori.");
const QString changed = QStringLiteral("Modifica della password completata con successo.");
} // namespace

using Login = ShellWindows;

// The file holds "PERGOLABRUMOSA", so both spellings can match only if blanks at the ends are
// dropped and case is ignored.
TEST_F(Login, OpensTheMainMenuWhateverTheCaseAndSurroundingBlanks)
{
    for (const QString& typed : {QStringLiteral("pergolabrumosa"), QStringLiteral("  PergolaBrumosa  ")}) {
        // A successful pass leaves the main menu open and the login window hidden. Both are put
        // back here, or the second pass would find the menu already visible and prove nothing.
        frmAvvio()->hide();
        frmPassword()->show();
        type(frmPassword()->txtPassword, typed);
        click(frmPassword()->cmdOK);
        EXPECT_TRUE(frmAvvio()->isVisible()) << typed.toStdString();
        EXPECT_FALSE(frmPassword()->isVisible());
    }
    EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(Login, EnterLogsInButNotWithOnlyBlanks)
{
    TfrmPassword* window = frmPassword();
    EXPECT_FALSE(window->cmdOK->isEnabled());
    // Three blanks count as no password: the button stays off and Enter in the edit has to respect
    // that. If Enter went round the disabled button, the attempt would end in a box.
    type(window->txtPassword, QStringLiteral("   "));
    EXPECT_FALSE(window->cmdOK->isEnabled());
    QTest::keyClick(window->txtPassword, Qt::Key_Return);
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_TRUE(window->isVisible());

    type(window->txtPassword, QStringLiteral("pergolabrumosa"));
    EXPECT_TRUE(window->cmdOK->isEnabled());
    // Qt reports the keypad's Enter and the main Return as different keys, so this test uses one
    // for the refused attempt and the other for the accepted one.
    QTest::keyClick(window->txtPassword, Qt::Key_Enter);
    EXPECT_TRUE(frmAvvio()->isVisible());
}

// A missing file is answered like a wrong password, not like a reading error. The edit is emptied,
// which also turns the button off until something is typed again.
TEST_F(Login, WrongOrMissingPasswordEmptiesTheEdit)
{
    type(frmPassword()->txtPassword, QStringLiteral("pergola"));
    click(frmPassword()->cmdOK);
    QFile::remove(PasswordStore::filePath());
    type(frmPassword()->txtPassword, QStringLiteral("pergolabrumosa"));
    click(frmPassword()->cmdOK);

    // The boxes are not cleared between the two attempts, so the list holds one message for each,
    // in order.
    EXPECT_EQ(plainMessages(), QStringList({wrongPassword, wrongPassword}));
    EXPECT_TRUE(frmPassword()->txtPassword->text().isEmpty());
    EXPECT_FALSE(frmPassword()->cmdOK->isEnabled());
    EXPECT_FALSE(frmAvvio()->isVisible());
    // A login attempt must not create the file it failed to find.
    EXPECT_FALSE(QFile::exists(PasswordStore::filePath()));
}

// A stored value that can't be turned back into a password is not the user's mistake, so the typed
// text stays in the edit, unlike after a wrong password.
TEST_F(Login, DamagedStoredValueReportsAReadingError)
{
    storeValue(QStringLiteral("1BA04AXX"));
    type(frmPassword()->txtPassword, QStringLiteral("pergolabrumosa"));
    click(frmPassword()->cmdOK);
    EXPECT_EQ(plainMessages(), QStringList{readError});
    EXPECT_EQ(frmPassword()->txtPassword->text(), QStringLiteral("pergolabrumosa"));
    EXPECT_TRUE(frmPassword()->isVisible());
}

TEST_F(Login, HighlightFollowsTheFocus)
{
    TfrmPassword* window = frmPassword();
    // Focus, and with it the highlight, is only given to widgets of the active window, so the test
    // waits for activation before moving the focus.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* highlight = child(window, "effPassword");
    window->txtPassword->setFocus();
    EXPECT_TRUE(highlight->isVisible());
    // The highlight frames the edit with 4 pixels on each side: an edit at (20, 30) of 100 x 24
    // would give a frame at (16, 26) of 108 x 32.
    EXPECT_EQ(highlight->geometry(), window->txtPassword->geometry().adjusted(-4, -4, 4, 4));
    window->cmdEsci->setFocus();
    EXPECT_FALSE(highlight->isVisible());
}

using ChangePassword = ShellWindows;

TEST_F(ChangePassword, ReplacesThePasswordAndGivesBackTheEmptiedLoginWindow)
{
    // Some text is left in the login edit on purpose, so that finding it empty at the end shows it
    // was cleared on the way.
    type(frmPassword()->txtPassword, QStringLiteral("qualcosa"));
    click(frmPassword()->btnCambiaPassword);
    TfrmCambiaPassword* window = frmCambiaPassword();
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(frmPassword()->isVisible());
    EXPECT_FALSE(window->cmdOK->isEnabled());

    type(window->txtPasswordOld, QStringLiteral(" pergolaBRUMOSA "));
    type(window->txtPasswordNew, QStringLiteral(" Nebbia "));
    // Two filled edits out of three are not enough; the button turns on with the third.
    EXPECT_FALSE(window->cmdOK->isEnabled());
    // The new password was typed with blanks around it and the confirmation without, so the two
    // agree only if the blanks are dropped before they are compared.
    type(window->txtConferma, QStringLiteral("Nebbia"));
    EXPECT_TRUE(window->cmdOK->isEnabled());
    click(window->cmdOK);

    EXPECT_EQ(plainMessages(), QStringList{changed});
    EXPECT_EQ(PasswordStore::stored(), QStringLiteral("NEBBIA"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(frmPassword()->isVisible());
    EXPECT_TRUE(frmPassword()->txtPassword->text().isEmpty());

    // Logging in with the new password in lower case shows that the value stored by the change is
    // one the login window can read back.
    type(frmPassword()->txtPassword, QStringLiteral("nebbia"));
    click(frmPassword()->cmdOK);
    EXPECT_TRUE(frmAvvio()->isVisible());
}

// Each refusal empties just the edits the user has to fill in again, puts the focus on the first
// of them and leaves the window open and the file as it was.
TEST_F(ChangePassword, RefusedChangesLeaveTheStoredPassword)
{
    click(frmPassword()->btnCambiaPassword);
    TfrmCambiaPassword* window = frmCambiaPassword();
    const QString storable = QStringLiteral("nebbia");
    // Each case breaks a single rule, so its message can come from that rule alone. The second one
    // differs only in case, "nebbia" against "Nebbia": the confirmation must match exactly,
    // although the login ignores case and the password is stored in upper case.
    const struct
    {
        QString oldPassword, newPassword, confirmation, message;
        // A null pointer fills the second place when only one edit is emptied; it equals none of
        // the three edits in the loop below.
        QLineEdit* emptied[2];
        QLineEdit* focused;
    } cases[] = {
        {QStringLiteral("pergola"),
         storable,
         storable,
         oldWrong,
         {window->txtPasswordOld, nullptr},
         window->txtPasswordOld},
        {QStringLiteral("pergolabrumosa"),
         storable,
         QStringLiteral("Nebbia"),
         notConfirmed,
         {window->txtPasswordNew, window->txtConferma},
         window->txtPasswordNew},
        {QStringLiteral("pergolabrumosa"),
         QString::fromUtf8("nebbia€"),
         QString::fromUtf8("nebbia€"),
         QStringLiteral(
             "Attenzione: la nuova password contiene caratteri non ammessi. E' necessario reinserire "
             "entrambi i valori."),
         {window->txtPasswordNew, window->txtConferma},
         window->txtPasswordNew},
    };
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const auto& c : cases) {
        // plainMessages() returns every box since the last clearing, so without this the second
        // case would also see the message of the first.
        fake.boxes.clear();
        type(window->txtPasswordOld, c.oldPassword);
        type(window->txtPasswordNew, c.newPassword);
        type(window->txtConferma, c.confirmation);
        click(window->cmdOK);
        EXPECT_EQ(plainMessages(), QStringList{c.message});
        for (QLineEdit* edit : {window->txtPasswordOld, window->txtPasswordNew, window->txtConferma}) {
            const bool emptied = edit == c.emptied[0] || edit == c.emptied[1];
            EXPECT_EQ(edit->text().isEmpty(), emptied) << edit->objectName().toStdString();
        }
        EXPECT_TRUE(c.focused->hasFocus()) << c.message.toStdString();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(PasswordStore::stored(), QStringLiteral("PERGOLABRUMOSA"));
    }
}

// Two workstations change the password at once: the other one holds the file's lock from before
// this one reads the old password until just after, then stores its own. This one's change must
// not replace it unseen: the old password it was given is no longer the stored one.
TEST_F(ChangePassword, OfTwoChangesAtOnceTheSecondIsToldTheOldPasswordIsWrong)
{
    click(frmPassword()->btnCambiaPassword);
    TfrmCambiaPassword* window = frmCambiaPassword();
    type(window->txtPasswordOld, QStringLiteral("pergolabrumosa"));
    type(window->txtPasswordNew, QStringLiteral("nebbia"));
    type(window->txtConferma, QStringLiteral("nebbia"));

    // The pipe tells this program when the lock is held. It has to exist before the other
    // workstation is started, so that both sides have its two ends.
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    OtherWorkstation other([&] {
        const QString path = PasswordStore::filePath();
        IniFile::update(path, [&](IniFile& file) {
            // This program's read of the file, watched from inside the lock's hold.
            const int watch = ::inotify_init1(IN_CLOEXEC);
            ::inotify_add_watch(watch, path.toLocal8Bit().constData(), IN_CLOSE_NOWRITE);
            // The byte is sent only once the lock is held and the watch is in place. Sent earlier,
            // it could let this program read the file before anyone was watching, and the wait
            // below would run to its limit.
            if (::write(held[1], "1", 1) != 1) return false;
            // A close after reading only is the sign that this program has read the old password.
            // The wait ends after 5 seconds in any case, so a read that never comes can't hang the
            // test.
            pollfd read = {watch, POLLIN, 0};
            ::poll(&read, 1, 5000);
            ::close(watch);
            // Stored while the lock is still held, so this program's change, which has already
            // seen the old value, can only go on to a file that now holds "BRINA".
            file.setValue(QStringLiteral("Accesso"), QStringLiteral("Valore"), EncipherPassword("BRINA"));
            return true;
        });
        return QString();
    });
    ASSERT_TRUE(other.started());
    ::close(held[1]);
    // This side's writing end was closed just before, so if the other one ends without sending its
    // byte, the read below returns 0 and fails the test instead of waiting for ever.
    other.go();
    char sign = 0;
    ASSERT_EQ(::read(held[0], &sign, 1), 1);
    ::close(held[0]);

    // From here on the lock is known to be held, so this click meets it every time and the overlap
    // doesn't depend on timing.
    click(window->cmdOK);
    ASSERT_TRUE(other.report().has_value());
    EXPECT_EQ(plainMessages(), QStringList{oldWrong});
    // "BRINA" must survive: finding "NEBBIA" here would mean that this change had overwritten the
    // other one.
    EXPECT_EQ(PasswordStore::stored(), QStringLiteral("BRINA"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->txtPasswordOld->text().isEmpty());
}

TEST_F(ChangePassword, MissingOrDamagedOrUnwritableFile)
{
    click(frmPassword()->btnCambiaPassword);
    TfrmCambiaPassword* window = frmCambiaPassword();
    // Types all three edits afresh, since a refusal may have emptied some of them, and returns
    // only the boxes of this attempt. The window has to stay open after each failure.
    const auto attempt = [&] {
        fake.boxes.clear();
        type(window->txtPasswordOld, QStringLiteral("pergolabrumosa"));
        type(window->txtPasswordNew, QStringLiteral("nebbia"));
        type(window->txtConferma, QStringLiteral("nebbia"));
        click(window->cmdOK);
        EXPECT_TRUE(window->isVisible());
        return plainMessages();
    };

    QFile::remove(PasswordStore::filePath());
    // Without a file there is no password to match, so the old one is called wrong, and the failed
    // change doesn't create a file either.
    EXPECT_EQ(attempt(), QStringList{oldWrong});
    EXPECT_FALSE(QFile::exists(PasswordStore::filePath()));

    storeValue(QStringLiteral("1BA04AXX"));
    EXPECT_EQ(attempt(), QStringList{changeError});

    // A readable password is put back while the folder can still be written, so that the next
    // failure can only come from the folder's rights.
    storePassword(QStringLiteral("PERGOLABRUMOSA"));
    {
        ReadOnlyFolder readOnly(folder.path());
        // Reinstalling would not help: the folder's rights are the cause, and the box says so.
        if (readOnly.active()) {
            EXPECT_EQ(attempt(), QStringList{QStringLiteral(
                                     "Attenzione: si è verificato un errore durante la procedura di modifica "
                                     "della password.\n\r\n\rLa cartella di installazione del programma non "
                                     "consente la scrittura. Accertarsi di possedere i privilegi di scrittura e "
                                     "riprovare.")});
        }
    }
    EXPECT_EQ(PasswordStore::stored(), QStringLiteral("PERGOLABRUMOSA"));
}

TEST_F(ChangePassword, EnterMovesAroundTheThreeEdits)
{
    click(frmPassword()->btnCambiaPassword);
    TfrmCambiaPassword* window = frmCambiaPassword();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(window->txtPasswordOld->hasFocus());
    // The old password has the focus at the start, so three presses lead through the new one and
    // the confirmation and back to where they began.
    QLineEdit* const ring[] = {window->txtPasswordNew, window->txtConferma, window->txtPasswordOld};
    for (QLineEdit* next : ring) {
        // The key goes to whichever widget has the focus at that moment, so each step depends on
        // the move before it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(next->hasFocus()) << next->objectName().toStdString();
    }
    EXPECT_TRUE(child(window, "effPasswordOld")->isVisible());
    EXPECT_FALSE(child(window, "effConferma")->isVisible());
}

// Enter on a focused button presses it, in both windows.
TEST_F(ChangePassword, EnterOnAFocusedButtonPressesIt)
{
    frmPassword()->btnCambiaPassword->setFocus();
    QTest::keyClick(frmPassword()->btnCambiaPassword, Qt::Key_Return);
    ASSERT_TRUE(frmCambiaPassword()->isVisible());
    QTest::keyClick(frmCambiaPassword()->cmdEsci, Qt::Key_Enter);
    EXPECT_FALSE(frmCambiaPassword()->isVisible());
    EXPECT_TRUE(frmPassword()->isVisible());
}

TEST_F(ChangePassword, ClosingWithoutChangingReturnsToTheLoginWindow)
{
    type(frmPassword()->txtPassword, QStringLiteral("qualcosa"));
    click(frmPassword()->btnCambiaPassword);
    type(frmCambiaPassword()->txtPasswordOld, QStringLiteral("pergolabrumosa"));
    click(frmCambiaPassword()->cmdEsci);
    EXPECT_FALSE(frmCambiaPassword()->isVisible());
    EXPECT_TRUE(frmPassword()->isVisible());
    EXPECT_TRUE(frmPassword()->txtPassword->text().isEmpty());

    // The same window object is opened again, so what was typed before it was closed would still
    // be there if nothing had cleared it.
    click(frmPassword()->btnCambiaPassword);
    EXPECT_TRUE(frmCambiaPassword()->txtPasswordOld->text().isEmpty());
}
