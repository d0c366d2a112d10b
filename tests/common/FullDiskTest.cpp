/*
 * Checks that writes which run out of disk space fail with the system's own reason and leave the
 * stored data unchanged. Both tests prepare their files on a FullDisk, call fill(), then run a
 * table of named writes that must each throw, comparing the bytes on disk with those from before.
 * The preparation has to come before fill(), as it needs room itself. One test covers files
 * replaced whole, the other a record archive written in place and by append.
 */
#include <common/IniFile.h>
#include <common/RecordFile.h>
#include <common/RecordJournal.h>
#include <common/SpreadsheetWriter.h>
#include <common/WholeFile.h>

#include "FileBytes.h"
#include "FullDisk.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString NoSpace()
{
    // Decoded from the local 8-bit encoding just as the caught messages are, so the two compare
    // alike in any system language.
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
}

} // namespace

TEST(FullDisk, EveryWholeFileWriteFailsWithTheSystemReasonAndKeepsTheOldFile)
{
    FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << FullDisk::SkipReason;
    const QString path = disk.file(QStringLiteral("target.ini"));
    const QByteArray old = "[Numerazione Preventivi]\r\nInizio=7\r\n";
    WriteBytes(path, old);
    WriteBytes(disk.file(QStringLiteral("source.pdf")), QByteArray(10000, 'p'));
    QFile source(disk.file(QStringLiteral("source.pdf")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    SpreadsheetWriter sheet(QStringLiteral("Foglio"), {{QStringLiteral("Nome"), 10, CellAlign::Left}});
    sheet.addRow({QStringLiteral("Rossi")});
    disk.fill();

    const std::pair<const char*, std::function<void()>> writes[] = {
        {"bytes", [&] { WriteWholeFile(path, QByteArray(100, 'n')); }},
        {"copy", [&] { CopyWholeFile(source, path); }},
        {"settings", [&] { IniFile::write(path, QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio"), QStringLiteral("8")); }},
        {"spreadsheet", [&] { sheet.save(path); }},
    };
    for (const auto& [name, write] : writes) {
        try {
            write();
            // Not fatal, so the remaining writes are still tried.
            ADD_FAILURE() << name << " reported success on a full disk";
        } catch (const std::runtime_error& failure) {
            EXPECT_TRUE(QString::fromLocal8Bit(failure.what()).contains(NoSpace())) << name << ": " << failure.what();
        }
        EXPECT_EQ(ReadBytes(path), old) << name;
    }
    // Hidden files are listed too, so a leftover whose name starts with a dot would show up beside
    // .filler.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".filler", "source.pdf", "target.ini"}))
        << "no temporary file is left behind";
}

TEST(FullDisk, ARecordWriteThatRunsOutOfRoomLeavesTheArchiveAsItWas)
{
    FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << FullDisk::SkipReason;
    const int size = 300;
    // Records count from 1: number 14 takes bytes 3900 to 4199, 196 of them in the first 4096-byte
    // block and 104 in the second.
    const RecordFile archive(disk.file(QStringLiteral("archivio.dat")), size);
    // Forty records end 288 bytes short of the third block's end, so an append needs a fourth
    // block; record 14 straddles the first two.
    for (int i = 0; i < 40; ++i) archive.append(QByteArray(size, char('A' + i % 26)));
    // The second block freed: writing there needs room, even in place.
    ASSERT_TRUE(FullDisk::punchHole(archive.path(), 4096, 4096));
    // Read after the hole is punched, because the freed block now reads as zeros.
    const QByteArray before = ReadBytes(archive.path());
    disk.fill();

    const std::pair<const char*, std::function<void()>> writes[] = {
        {"in place across the freed block", [&] { archive.write(14, QByteArray(size, 'n')); }},
        {"append past the last block", [&] { archive.append(QByteArray(size, 'n')); }},
        // One page given back: the journal takes it, the record runs out of room part way and
        // its bytes are put back from memory, which needs no room.
        {"in place with room for the journal only",
         [&] {
             QFile filler(disk.file(QStringLiteral(".filler")));
             // This case stays last: the page is not taken back afterwards, and the other two need
             // the disk full.
             ASSERT_TRUE(filler.resize(filler.size() - 4096));
             archive.write(14, QByteArray(size, 'n'));
         }},
    };
    for (const auto& [name, write] : writes) {
        try {
            write();
            ADD_FAILURE() << name << " reported success on a full disk";
        } catch (const ArchiveError& failure) {
            EXPECT_TRUE(QString::fromLocal8Bit(failure.what()).contains(NoSpace())) << name << ": " << failure.what();
            EXPECT_EQ(failure.kind(), FileFailureKind::DiskFull) << name;
        }
        // Compared inside EXPECT_TRUE so that a failure does not print the 12000 bytes of both
        // copies.
        EXPECT_TRUE(ReadBytes(archive.path()) == before) << name << ": the archive changed";
        EXPECT_FALSE(QFile::exists(JournalPath(archive.path()))) << name;
    }
}
