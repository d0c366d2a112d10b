#include <common/IniFile.h>
#include <common/SpreadsheetWriter.h>
#include <common/WholeFile.h>

#include "FileBytes.h"
#include "SaveLeftovers.h"
#include "TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <vector>

namespace {

// The names of the files in `folder`, sorted, as one line.
std::string FilesIn(const QString& folder)
{
    return QDir(folder)
        .entryList(QDir::Files | QDir::Hidden, QDir::Name)
        .join(QStringLiteral(" | "))
        .toStdString();
}

std::string Sorted(QStringList names)
{
    names.sort();
    return names.join(QStringLiteral(" | ")).toStdString();
}

QString Reason(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace

// Every kind of file the program saves, each with the user's own files beside it, a temporary
// file that an interrupted save left, and one that another program is still writing.
TEST(WholeFile, EverySaveKeepsTheUsersFilesAndRemovesOnlyItsOwnAbandonedTemporaryFiles)
{
    QTemporaryDir sources;
    const QString chosen = sources.filePath(QStringLiteral("contratto.pdf"));
    WriteBytes(chosen, QByteArray(100000, 'c'));
    SpreadsheetWriter sheet(QStringLiteral("Clienti"), {{QStringLiteral("Nome"), 10, CellAlign::Left}});
    sheet.addRow({QStringLiteral("Rossi")});

    struct Case
    {
        const char* kind;
        QString name;
        std::function<void(const QString&)> save;
        QByteArray saved;
        QByteArray before = "vecchio";
    };
    const Case cases[] = {
        {"settings", QStringLiteral("Fatturazione_Elettronica_B2B.ini"),
         [](const QString& path) { IniFile::write(path, "Trasmittente", "Codice", "0000000"); },
         "[Trasmittente]\r\nCodice=0000000\r\n", "[Trasmittente]\r\nCodice=vecchio\r\n"},
        {"password file", QStringLiteral("unins000.dll"),
         [](const QString& path) { IniFile::write(path, "Accesso", "Valore", "0A220D"); },
         "[Accesso]\r\nValore=0A220D\r\n", "[Accesso]\r\nValore=vecchio\r\n"},
        {"PDF", QStringLiteral("Preventivo 12.pdf"),
         [](const QString& path) { WriteWholeFile(path, "%PDF-1.4 nuovo"); }, "%PDF-1.4 nuovo"},
        {"spreadsheet", QStringLiteral("Clienti.xls"), [&sheet](const QString& path) { sheet.save(path); },
         sheet.document()},
        {"XML", QStringLiteral("IT01234567890_00001.xml"),
         [](const QString& path) { WriteWholeFile(path, "<?xml version=\"1.0\"?><nuovo/>"); },
         "<?xml version=\"1.0\"?><nuovo/>"},
        {"logo", QStringLiteral("Logo.bmp"), [](const QString& path) { WriteWholeFile(path, "BM nuovo"); },
         "BM nuovo"},
        {"attachment copy", QStringLiteral("Documenti_Allegati/contratto.pdf"),
         [&chosen](const QString& path) {
             QFile source(chosen);
             ASSERT_TRUE(source.open(QIODevice::ReadOnly));
             CopyWholeFile(source, path);
         },
         QByteArray(100000, 'c')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TestFolder folder;
        const QString path = folder.file(c.name);
        const QString folderPath = QFileInfo(path).absolutePath();
        ASSERT_TRUE(QDir().mkpath(folderPath));
        WriteBytes(path, c.before);
        const FilesAroundASave around(path);
        ASSERT_TRUE(around.live.locked);

        for (int save = 0; save < 2; ++save)
            c.save(path);

        EXPECT_TRUE(ReadBytes(path) == c.saved);
        around.expectOnlyTheLeftoverRemoved();
        QStringList expected = around.users + QStringList{path, around.live.path};
        for (QString& name : expected)
            name = QFileInfo(name).fileName();
        EXPECT_EQ(FilesIn(folderPath), Sorted(expected)) << "a save left a file behind";
    }
}

// A link at the name a save is given: a file the user names (an export among them) is replaced at
// that name, and what the link led to, in the folder or elsewhere, stays as it was; the program's
// own settings are written where their link leads, and the link stays.
TEST(WholeFile, ALinkAtAUserNamedFileIsReplacedAndAtTheProgramsOwnFileFollowed)
{
    QTemporaryDir sources;
    const QString chosen = sources.filePath(QStringLiteral("contratto.pdf"));
    WriteBytes(chosen, "copia");
    SpreadsheetWriter sheet(QStringLiteral("Clienti"), {{QStringLiteral("Nome"), 10, CellAlign::Left}});
    sheet.addRow({QStringLiteral("Rossi")});
    QTemporaryDir elsewhere;
    const QByteArray notes = "[Note]\r\nPromemoria=chiamare Rossi\r\n";

    struct Case
    {
        const char* what;
        std::function<void(const QString&)> save;
        QByteArray saved;
        bool followed = false;
    };
    const Case cases[] = {
        {"export", [&sheet](const QString& path) { sheet.save(path); }, sheet.document()},
        {"bytes", [](const QString& path) { WriteWholeFile(path, "nuovo", LinkAtName::Replaced); }, "nuovo"},
        {"copy",
         [&chosen](const QString& path) {
             QFile source(chosen);
             ASSERT_TRUE(source.open(QIODevice::ReadOnly));
             CopyWholeFile(source, path, LinkAtName::Replaced);
         },
         "copia"},
        {"settings", [](const QString& path) { IniFile::write(path, "Note", "Promemoria", "fatto"); },
         "[Note]\r\nPromemoria=fatto\r\n", true},
    };
    for (const Case& c : cases) {
        for (const QString& target :
             {QStringLiteral("note.txt"), elsewhere.filePath(QStringLiteral("note.txt")),
              QStringLiteral("manca.txt")}) {
            SCOPED_TRACE(std::string(c.what) + " over a link to " + target.toStdString());
            TestFolder folder;
            const QString path = folder.file(QStringLiteral("Clienti.xls"));
            const QString led = QDir(folder.path()).absoluteFilePath(target);
            const bool missing = target.startsWith(QStringLiteral("manca"));
            if (missing && c.followed) continue;
            if (!missing) WriteBytes(led, notes);
            ASSERT_TRUE(QFile::link(target, path));

            c.save(path);

            EXPECT_EQ(QFileInfo(path).isSymLink(), c.followed);
            EXPECT_TRUE(ReadBytes(path) == c.saved);
            if (!c.followed) {
                EXPECT_TRUE(ReadBytes(led) == (missing ? QByteArray() : notes));
                EXPECT_EQ(QFileInfo::exists(led), !missing);
            }
        }
    }
}

// Workstations sharing the folder save the same file at once: each save's clean-up meets the
// others' temporary files while they are being written, and must leave them.
TEST(WholeFile, SavesOfOneFileByManyProgramsAtOnceAllSucceedWhole)
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Numerazione.ini"));
    WriteBytes(path + QStringLiteral(".backup"), "copia");
    constexpr int Writers = 4;
    constexpr int Saves = 150;
    std::atomic<int> failures{0};
    std::string firstFailure;
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w)
        writers.emplace_back([&, w] {
            for (int s = 0; s < Saves; ++s) {
                try {
                    WriteWholeFile(path, QByteArray(20000 + w, char('a' + w)));
                } catch (const FileWriteError& failure) {
                    if (failures++ == 0) firstFailure = failure.what();
                }
            }
        });
    for (std::thread& writer : writers)
        writer.join();

    EXPECT_EQ(failures.load(), 0) << firstFailure;
    const QByteArray last = ReadBytes(path);
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(last, QByteArray(20000 + (last.at(0) - 'a'), last.at(0))) << "the file is not one save's whole";
    EXPECT_EQ(FilesIn(folder.path()), "Numerazione.ini | Numerazione.ini.backup");
}

// The reason given is the one of the call that failed, and the failure leaves no file behind.
TEST(WholeFile, AFailedSaveGivesTheFailedStepsSystemReasonAndLeavesNothingBehind)
{
    TestFolder folder;
    const QString logo = folder.file(QStringLiteral("Logo.bmp"));
    ASSERT_TRUE(QDir().mkpath(logo)); // a folder, not empty, where the file should go
    WriteBytes(logo + QStringLiteral("/dentro"), "x");
    const QString settings = folder.file(QStringLiteral("Brindel.ini"));
    WriteBytes(settings, "vecchio");

    struct Case
    {
        const char* what;
        std::function<void()> save;
        QString failure; // the step, the file and the reason
    };
    const Case cases[] = {
        {"missing folder", [&] { WriteWholeFile(folder.file(QStringLiteral("manca/a.pdf")), "x"); },
         "cannot create " + folder.file(QStringLiteral("manca/a.pdf")) + ": " + Reason(ENOENT)},
        {"a folder in the way", [&] { WriteWholeFile(logo, "BM"); },
         "cannot replace " + logo + ": " + Reason(EISDIR)},
        {"a source that cannot be read",
         [&] {
             // Memory at address zero is never mapped: reading there fails.
             QFile source(QStringLiteral("/proc/self/mem"));
             ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
             CopyWholeFile(source, settings);
         },
         "cannot read /proc/self/mem: " + Reason(EIO)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errno = EBUSY; // a stale error from before the save is never its reason
        try {
            c.save();
            ADD_FAILURE() << "the save reported success";
        } catch (const FileWriteError& failure) {
            EXPECT_EQ(QString::fromLocal8Bit(failure.what()), c.failure);
        }
    }
    EXPECT_EQ(ReadBytes(settings), "vecchio");
    EXPECT_EQ(FilesIn(folder.path()), "Brindel.ini");
    EXPECT_EQ(FilesIn(logo), "dentro");
}

// A name as long as a folder takes leaves no room for the marker: its temporary files carry the
// name cut short, and are still found and removed.
TEST(WholeFile, ATargetWithTheLongestNameIsSavedAndItsLeftoversRemoved)
{
    TestFolder folder;
    const QString name = QString(246, u'a') + QStringLiteral(".pdf");
    const QString path = folder.file(name);
    const QString abandoned = folder.file(name.left(236) + QStringLiteral(".brindel-tmp-Zq7Xw2"));
    WriteBytes(abandoned, "interrotto");
    WriteBytes(path + QStringLiteral(".bak"), "copia");

    WriteWholeFile(path, "nuovo");

    EXPECT_EQ(ReadBytes(path), "nuovo");
    EXPECT_EQ(FilesIn(folder.path()), Sorted({name, name + QStringLiteral(".bak")}));
}

// A read takes memory for what the file holds, not for its bound: the logo is read under a bound
// of 64 MB at every print.
TEST(WholeFile, AFileIsReadInMemoryOfItsOwnSizeWithinItsBound)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("piccolo.bin"));
    const QByteArray bytes(1000, 'x');
    WriteBytes(path, bytes);

    const FileHead head = ReadFileHead(path, 64LL * 1024 * 1024);
    EXPECT_TRUE(head.whole);
    EXPECT_EQ(head.bytes, bytes);
    EXPECT_LT(head.bytes.capacity(), 64 * 1024);
    // A bound far past any memory: only the file's bytes are asked for.
    const FileHead unbounded = ReadFileHead(path, std::numeric_limits<qint64>::max());
    EXPECT_TRUE(unbounded.whole);
    EXPECT_EQ(unbounded.bytes, bytes);

    const FileHead cut = ReadFileHead(path, 999);
    EXPECT_FALSE(cut.whole);
    EXPECT_EQ(cut.bytes, bytes.left(999));
    EXPECT_TRUE(ReadFileHead(path, 1000).whole);

    // A file that tells no size is read on to its end, or to the bound.
    QFile status(QStringLiteral("/proc/self/cmdline"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QByteArray line = status.readAll();
    ASSERT_GT(line.size(), 4);
    const FileHead sizeless = ReadFileHead(status.fileName(), 1024 * 1024);
    EXPECT_TRUE(sizeless.whole);
    EXPECT_EQ(sizeless.bytes, line);
    const FileHead sizelessCut = ReadFileHead(status.fileName(), 4);
    EXPECT_FALSE(sizelessCut.whole);
    EXPECT_EQ(sizelessCut.bytes, line.left(4));
}
