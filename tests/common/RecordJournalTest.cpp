#include <common/RecordFile.h>
#include <common/RecordJournal.h>

#include "FileBytes.h"
#include "KilledSaves.h"
#include "ReadOnlyFolder.h"
#include "TestFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// An invoice record's size: the largest record the program saves in place.
constexpr int InvoiceSize = 23390;

// Record contents told apart by a single repeated byte: a torn record holds two.
QByteArray filled(char byte, int size = InvoiceSize)
{
    return QByteArray(size, byte);
}

bool whole(QByteArrayView record)
{
    return !record.isEmpty() && record.count(record.front()) == record.size();
}

// The journals an access set aside in `folder`.
QStringList setAside(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.journal.set-aside-*")}, QDir::Files);
}

} // namespace

TEST(RecordJournal, OnlyAWholeJournalIsRead)
{
    const JournalEntry entry{3 * 1000, 5 * 1000, filled('o', 1000), filled('n', 1000)};
    const QByteArray content = EncodeJournal(entry);
    const std::optional<JournalEntry> read = DecodeJournal(content);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->offset, entry.offset);
    EXPECT_EQ(read->archiveLength, entry.archiveLength);
    EXPECT_EQ(read->former, entry.former);
    EXPECT_EQ(read->replacement, entry.replacement);

    QByteArray flipped = content;
    flipped[500] = 'x';
    QByteArray longer = content;
    longer[22] = 4; // a length past the end
    // The first kind of journal kept nothing of its archive: it is not read as one.
    QByteArray firstKind = QByteArray("BRJ1") + content.sliced(4);
    const std::pair<const char*, QByteArray> torn[] = {
        {"empty", {}},
        {"header only", content.left(24)},
        {"cut in the bytes", content.left(600)},
        {"cut in the checksum", content.chopped(1)},
        {"a byte changed", flipped},
        {"a length that does not match", longer},
        {"the first kind", firstKind},
        {"something else", QByteArray("[Numerazione]\r\nInizio=1\r\n")},
    };
    for (const auto& [name, bytes] : torn) EXPECT_FALSE(DecodeJournal(bytes)) << name;
}

TEST(RecordJournal, TheNextAccessPutsBackAWholeJournalAndSetsAsideATornOne)
{
    TestFolder folder;
    const int size = 1000;
    const QString path = folder.file("Fatture.dat");
    // Record 2 was cut half way through its new bytes.
    const QByteArray torn =
        filled('a', size) + filled('n', size / 2) + filled('o', size / 2) + filled('c', size);
    const QByteArray journal = EncodeJournal({size, 3 * size, filled('o', size), filled('n', size)});

    // Each access through the archive layer meets the journal first, in this run or the next.
    const std::pair<const char*, std::function<void(const RecordFile&)>> accesses[] = {
        {"count", [](const RecordFile& file) { file.count(); }},
        {"read", [](const RecordFile& file) { file.read(1); }},
        {"write", [size](const RecordFile& file) { file.write(3, filled('w', size)); }},
        {"append", [size](const RecordFile& file) { file.append(filled('w', size)); }},
        {"list", [](const RecordFile& file) { file.forEachRecord([](int, QByteArrayView) {}); }},
    };
    for (const auto& [name, access] : accesses) {
        WriteBytes(path, torn);
        WriteBytes(JournalPath(path), journal);
        access(RecordFile(path, size));
        EXPECT_TRUE(ReadBytes(path).left(2 * size) == filled('a', size) + filled('o', size)) << name;
        EXPECT_FALSE(QFile::exists(JournalPath(path))) << name;
    }
    EXPECT_TRUE(setAside(folder.path()).isEmpty());

    // A journal cut while it was written came before any change of the record: the archive stays
    // as it is, and the journal is kept aside.
    const QByteArray archive = filled('a', size) + filled('o', size);
    WriteBytes(path, archive);
    WriteBytes(JournalPath(path), EncodeJournal({size, 2 * size, filled('o', size), filled('x', size)}).chopped(10));
    EXPECT_EQ(RecordFile(path, size).count(), 2);
    EXPECT_EQ(ReadBytes(path), archive);
    EXPECT_FALSE(QFile::exists(JournalPath(path)));
    EXPECT_EQ(setAside(folder.path()).size(), 1);
}

// What lies under a journal's name and is no journal is set aside, read no further than a
// journal's length: a pipe, which would keep the access waiting, and a whole journal with more after
// it, which another program made.
TEST(RecordJournal, WhatIsNoJournalIsSetAsideUnread)
{
    TestFolder folder;
    const int size = 1000;
    const QString path = folder.file("Fatture.dat");
    const QByteArray torn = filled('a', size) + filled('n', size / 2) + filled('o', size / 2);
    const QByteArray journal = EncodeJournal({size, 2 * size, filled('o', size), filled('n', size)});
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a journal with more after it");
        WriteBytes(path, torn);
        if (pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(JournalPath(path)).constData(), 0600), 0);
        else
            WriteBytes(JournalPath(path), journal + "more");
        EXPECT_EQ(RecordFile(path, size).count(), 2);
        EXPECT_EQ(ReadBytes(path), torn);
        EXPECT_FALSE(QFileInfo::exists(JournalPath(path)));
    }
    EXPECT_EQ(QDir(folder.path()).entryList({"*.journal.set-aside-*"}, QDir::Files | QDir::System).size(), 2);
}

TEST(RecordJournal, ASaveLeavesNoJournalAndAJournalThatCannotBeWrittenStopsIt)
{
    TestFolder folder;
    const int size = 1000;
    const RecordFile archive(folder.file("Fatture.dat"), size);
    archive.append(filled('a', size));
    archive.write(1, filled('b', size));
    EXPECT_EQ(archive.read(1), filled('b', size));
    EXPECT_FALSE(QFile::exists(JournalPath(archive.path())));

    // The archive can still be written, but no journal can be made beside it.
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_THROW(archive.write(1, filled('c', size)), ArchiveError);
    EXPECT_EQ(archive.read(1), filled('b', size));
}

TEST(RecordJournal, SavesKilledAtRandomMomentsLeaveEachRecordWhollyOldOrNew)
{
    MemoryFolder folder;
    ASSERT_TRUE(folder.isValid());
    const RecordFile archive(folder.filePath("Fatture.dat"), InvoiceSize);
    for (const char byte : {'a', 'b', 'c'}) archive.append(filled(byte));
    const qint64 length = QFile(archive.path()).size();

    // Kills fall anywhere in the twenty saves or so after the child's first (its first millisecond
    // at least), whatever this machine's speed.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 5; ++i) archive.write(2, filled('b'));
    const qint64 window = std::max<qint64>(timer.nsecsElapsed() / 1000 * 4, 1000);
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    int tornBeforeAccess = 0, journalsFound = 0;
    for (int kill = 0; kill < 200; ++kill) {
        // Saves record 2 over and over, each time with new bytes, until it is killed.
        ASSERT_TRUE(KillASaveInProgress(
            archive, 2, [](int save) { return filled(char('d' + save % 20)); },
            std::chrono::microseconds(random() % window)))
            << "the saving child stopped before it was killed";

        tornBeforeAccess += !whole(ReadBytes(archive.path()).sliced(InvoiceSize, InvoiceSize));
        journalsFound += QFile::exists(JournalPath(archive.path()));
        ASSERT_EQ(archive.count(), 3);
        EXPECT_EQ(QFile(archive.path()).size(), length);
        EXPECT_EQ(archive.read(1), filled('a'));
        EXPECT_TRUE(whole(archive.read(2))) << "kill " << kill;
        EXPECT_EQ(archive.read(3), filled('c'));
        EXPECT_FALSE(QFile::exists(JournalPath(archive.path())));
    }
    // Some kills fell inside a save, after its journal was written: the test reached the moments
    // that matter.
    EXPECT_GT(journalsFound, 0);
    RecordProperty("journals_found", journalsFound);
    RecordProperty("torn_before_the_journal_was_put_back", tornBeforeAccess);
}
