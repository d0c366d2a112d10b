/*
 * Checks that saving to a disk that is full or write-protected leaves the existing files as they
 * were and tells the user why. The first test writes good files, fills the disk, then attempts a
 * password change, a logo save and an attachment copy, comparing each file's bytes before and
 * after. The second calls the attachment copy directly on a write-protected disk. Both are skipped
 * where the special disk cannot be mounted.
 */
#include "ShellWindows.h"

#include <shell/AllegaCartella.h>
#include <shell/AttachmentFiles.h>
#include <shell/Logo.h>
#include <shell/LogoPicture.h>

#include <support/FullDisk.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

namespace {

// The disk is a member, so it is constructed before SetUp runs and destroyed after TearDown.
class FullDiskShell : public ShellWindows
{
protected:
    FullDisk disk;
};

} // namespace

TEST_F(FullDiskShell, PasswordLogoAndAttachmentKeepTheirFilesAndTellTheFailure)
{
    if (!disk.mounted()) GTEST_SKIP() << FullDisk::SkipReason;
    // The password, logo and attachment must all be written before disk.fill(), since they are the
    // earlier contents each failed save has to preserve.
    storePassword(QStringLiteral("PERGOLABRUMOSA"));
    ASSERT_TRUE(SaveLogo(BlankLogo()));
    ASSERT_TRUE(QDir().mkpath(AttachmentFolder()));
    WriteBytes(AttachmentPath(QStringLiteral("perizia.pdf")), "perizia precedente");
    QTemporaryDir sources; // on the ordinary disk: only the copy meets the full one
    const QString chosen = sources.filePath(QStringLiteral("perizia.pdf"));
    // 20000 bytes against the 18 of the file already attached, so the replacement needs more room
    // than the old copy occupies.
    WriteBytes(chosen, QByteArray(20000, 'n'));
    disk.fill();

    struct Case
    {
        // Names the case in failure output. The other fields give the file that must survive, the
        // action that tries to overwrite it and the expected opening of the message, whose
        // remainder carries the reason.
        const char* what;
        QString file;
        std::function<void()> act;
        QString message; // how the shown message starts
    };
    const Case cases[] = {
        {"password change", PasswordStore::filePath(),
         [] {
             click(frmPassword()->btnCambiaPassword);
             TfrmCambiaPassword* window = frmCambiaPassword();
             // Stored in capitals but typed in small letters: case must not matter here, or the
             // change would be refused before reaching the disk.
             type(window->txtPasswordOld, QStringLiteral("pergolabrumosa"));
             type(window->txtPasswordNew, QStringLiteral("nebbia"));
             type(window->txtConferma, QStringLiteral("nebbia"));
             click(window->cmdOK);
             // A failed change leaves the window open, so the test has to close it with cmdEsci.
             EXPECT_TRUE(window->isVisible());
             click(window->cmdEsci);
         },
         QStringLiteral(
             "Attenzione: si è verificato un errore durante la procedura di modifica della password")},
        {"logo", LogoFilePath(),
         [this] {
             fake.modalHandlers.push_back([](QDialog& dialog) {
                 Click(dialog, QStringLiteral("imgEuro"));
                 Click(dialog, QStringLiteral("btnApplica"));
                 // Applying must not close the dialog when the save fails; btnAnnulla then ends
                 // the modal run.
                 EXPECT_TRUE(dialog.isVisible());
                 Click(dialog, QStringLiteral("btnAnnulla"));
             });
             TfrmLogo::ShowFor(nullptr);
         },
         QStringLiteral("Attenzione: impossibile salvare il logo della Ditta.")},
        {"attachment copy", AttachmentPath(QStringLiteral("perizia.pdf")),
         [this, &chosen] {
             TfrmAllegaCartella dialog;
             // Both answers are set before the click, which asks for the file and then whether to
             // replace the one of the same name.
             fake.fileAnswers = {chosen};
             fake.yesNoAnswers = {true}; // replace the file of the same name
             Click(dialog, QStringLiteral("btnSfoglia01"));
             // The field stays blank because nothing was attached.
             EXPECT_TRUE(Child<QLineEdit>(dialog, QStringLiteral("txtFile01"))->text().isEmpty());
         },
         QStringLiteral("Attenzione: impossibile copiare il file nella cartella dei documenti allegati.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = ReadBytes(c.file);
        // Without this, a file missing both before and after would compare equal and pass.
        ASSERT_FALSE(before.isEmpty());
        // Drops the boxes of the previous case, so the last message read below belongs to this
        // one.
        fake.boxes.clear();
        c.act();
        EXPECT_TRUE(ReadBytes(c.file) == before) << "the file changed";
        ASSERT_FALSE(fake.boxes.empty());
        EXPECT_TRUE(fake.lastBoxText().startsWith(c.message)) << fake.lastBoxText().toStdString();
        EXPECT_TRUE(FullDisk::NamesTheFullDisk(fake.lastBoxText())) << fake.lastBoxText().toStdString();
        // Looks at every box, not just the last, so a success message shown before the failure is
        // caught too.
        for (const auto& box : fake.boxes)
            EXPECT_FALSE(box.text.contains(QStringLiteral("successo"))) << box.text.toStdString();
    }

    // The old password still opens the program.
    type(frmPassword()->txtPassword, QStringLiteral("pergolabrumosa"));
    click(frmPassword()->cmdOK);
    EXPECT_TRUE(frmAvvio()->isVisible());
}

// On a write-protected disk an attachment names the protection, whether the attachments folder is
// still to be made or is there already: the system is asked why the folder could not be made.
TEST(FullDiskAttachment, AWriteProtectedDiskIsNamedBeforeAndAfterTheFolderIsMade)
{
    QTemporaryDir sources; // on the ordinary disk: only the copy meets the protected one
    const QString chosen = sources.filePath(QStringLiteral("perizia.pdf"));
    WriteBytes(chosen, "perizia");
    for (const bool made : {false, true}) {
        SCOPED_TRACE(made ? "folder there" : "folder to be made");
        // Created anew in each pass, so the write protection set in the first does not stop the
        // folder being made in the second.
        FullDisk disk;
        if (!disk.mounted()) {
            GTEST_SKIP() << FullDisk::SkipReason;
        }
        if (made) {
            // Has to come before writeProtect(), after which the folder could not be created.
            ASSERT_TRUE(QDir().mkpath(AttachmentFolder()));
        }
        ASSERT_TRUE(disk.writeProtect());
        // The callback answers yes to whatever it is asked, so a refusal cannot be the reason for
        // the outcome.
        const AttachOutcome outcome = AttachFile(chosen, [](const QString&) { return true; });
        EXPECT_EQ(outcome.status, AttachOutcome::Status::Failed);
        EXPECT_EQ(outcome.message,
                  QStringLiteral(
                      "Attenzione: impossibile copiare il file nella cartella dei documenti allegati.\r\n"
                      "\r\nIl disco che contiene la cartella di installazione del programma è protetto "
                      "da scrittura. Rimuovere la protezione e riprovare."));
        // The failed attempt neither creates the folder nor removes one that was there.
        EXPECT_EQ(QFileInfo::exists(AttachmentFolder()), made);
    }
}
