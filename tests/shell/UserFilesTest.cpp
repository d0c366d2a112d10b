/*
 * Runs three kinds of save over an existing file, each in a folder of its own, and checks that the
 * new content is in place and that of the files around it only the leftover of the interrupted
 * save is gone. The cases differ just in the path and the save; the loop prepares the
 * surroundings, saves and checks in the same way for all.
 */
#include <shell/AttachmentFiles.h>
#include <shell/LogoPicture.h>
#include <shell/PasswordStore.h>

#include <support/FileBytes.h>
#include <support/SaveLeftovers.h>
#include <support/TestFolder.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// A password change, a new logo and an attachment copy, each beside the user's copies of its
// file ("unins000.dll.backup") and the files of an interrupted and of a running save.
TEST(UserFiles, PasswordLogoAndAttachmentSavesKeepTheUsersFilesBesideThem)
{
    // The file to attach lives outside the program folder, because that folder is made anew for
    // each case while this one has to last for the whole test.
    QTemporaryDir sources;
    const QString chosen = sources.filePath(QStringLiteral("perizia.pdf"));
    WriteBytes(chosen, "perizia nuova");

    struct Case
    {
        const char* what;
        // A function and not a ready path, since the path is to be asked for once the case's own
        // folder exists.
        std::function<QString()> file;
        // Returns nothing, so a failed ASSERT inside it leaves only the save; the checks after it
        // in the loop still run.
        std::function<void()> save;
    };
    const Case cases[] = {
        {"password change", &PasswordStore::filePath,
         [] {
             // The "vecchio" written by the loop is no password file, so a readable one takes its
             // place before the change. The old password is then given in lower case.
             WriteBytes(PasswordStore::filePath(), "[Accesso]\r\nValore=0A220D\r\n"); // "AAA"
             EXPECT_TRUE(PasswordStore::change(QStringLiteral("aaa"), QStringLiteral("nebbia")));
         }},
        {"logo", &LogoFilePath, [] { ASSERT_TRUE(SaveLogo(BlankLogo())); }},
        {"attachment copy", [] { return AttachmentPath(QStringLiteral("perizia.pdf")); },
         [&chosen] {
             // The target already exists with "vecchio" in it, and the callback answers yes to
             // what it is asked, so the copy has to go through.
             const AttachOutcome outcome = AttachFile(chosen, [](const QString&) { return true; });
             EXPECT_EQ(outcome.status, AttachOutcome::Status::Copied) << outcome.message.toStdString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        ASSERT_TRUE(QDir().mkpath(AttachmentFolder()));
        const QString path = c.file();
        WriteBytes(path, "vecchio");
        const FilesAroundASave around(path);
        // The case is meaningful only if the running save's file is really locked; otherwise it
        // could pass for a leftover too.
        ASSERT_TRUE(around.live.locked);

        c.save();

        EXPECT_NE(ReadBytes(path), "vecchio");
        around.expectOnlyTheLeftoverRemoved();
    }
}
