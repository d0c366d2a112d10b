// Several programs on one archive, as workstations sharing the program folder are, and journals
// that meet an archive other than their own (a backup copied back, a read-only share).

#include <common/ListLines.h>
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
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Size = 4096;

// A record that says which program wrote it and which of its saves it was, in every one of its
// words, so a record mixing two saves is told at once.
QByteArray stamped(int program, int save, int size = Size)
{
    QByteArray record(size, Qt::Uninitialized);
    const quint32 word = quint32(program) << 24 | quint32(save);
    for (int i = 0; i + 4 <= size; i += 4) qToLittleEndian(word, record.data() + i);
    return record;
}

// The word of a whole record; nothing for one that mixes two.
std::optional<quint32> stampOf(QByteArrayView record)
{
    const quint32 first = qFromLittleEndian<quint32>(record.data());
    for (qsizetype i = 4; i + 4 <= record.size(); i += 4)
        if (qFromLittleEndian<quint32>(record.data() + i) != first) return std::nullopt;
    return first;
}

// What a child program tells its parent when it is done.
struct Tally
{
    int done = 0;     // operations reported as done
    int refused = 0;  // operations that failed with the archive error
    int lost = 0;     // saves reported as done but not read back
    int torn = 0;     // records read half of one save and half of another
};

// Runs `work` in a child process and hands back its tally through a pipe.
class Child
{
public:
    explicit Child(const std::function<Tally()>& work)
    {
        int channel[2];
        if (::pipe(channel) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(channel[0]);
            Tally tally;
            try {
                tally = work();
            } catch (...) {
                ::_exit(3);
            }
            const bool sent = ::write(channel[1], &tally, sizeof tally) == sizeof tally;
            ::_exit(sent ? 0 : 2);
        }
        ::close(channel[1]);
        m_channel = channel[0];
    }
    bool started() const { return m_pid > 0; }
    // Waits for the child; fails the test when it did not end well.
    Tally result()
    {
        Tally tally;
        const bool got = ::read(m_channel, &tally, sizeof tally) == sizeof tally;
        ::close(m_channel);
        int status = 0;
        EXPECT_EQ(::waitpid(m_pid, &status, 0), m_pid);
        EXPECT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child program failed";
        return tally;
    }

private:
    pid_t m_pid = -1;
    int m_channel = -1;
};

// A flag a parent raises for its children: they see it through a pipe whose writing end it closes.
class StopSignal
{
public:
    StopSignal() { m_ok = ::pipe(m_ends) == 0; }
    ~StopSignal() { raise(); }
    bool ok() const { return m_ok; }
    // In the child: whether the parent has raised it.
    bool raised() const
    {
        pollfd watch{m_ends[0], POLLIN, 0};
        return ::poll(&watch, 1, 0) > 0;
    }
    // In the child: drops the writing end inherited from the parent.
    void listen() { ::close(m_ends[1]); }
    // In the child: waits until the parent raises it (a gate that starts several children at once).
    void wait()
    {
        listen();
        char byte;
        while (::read(m_ends[0], &byte, 1) > 0) {
        }
    }
    void raise()
    {
        if (m_ends[1] >= 0) ::close(m_ends[1]);
        m_ends[1] = -1;
    }

private:
    int m_ends[2] = {-1, -1};
    bool m_ok = false;
};

QStringList setAside(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.journal.set-aside-*")}, QDir::Files);
}

// Makes a file or folder immutable for the length of a test, where the file system allows it.
class Immutable
{
public:
    explicit Immutable(QString path) : m_path(std::move(path))
    {
        m_active = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
    }
    ~Immutable()
    {
        if (m_active) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    }
    bool active() const { return m_active; }

private:
    QString m_path;
    bool m_active = false;
};

} // namespace

TEST(SharedArchive, TwoProgramsSavingAndOneReadingNeverUndoOrRefuseASave)
{
    // On the machine's own disk, where every save waits for its syncs.
    TestFolder folder;
    const RecordFile archive(folder.file("Clienti.pro"), Size);
    for (int program = 1; program <= 3; ++program) archive.append(stamped(program, 0));
    constexpr int Saves = 300;

    QElapsedTimer timer;
    timer.start();
    StopSignal start, stop;
    ASSERT_TRUE(start.ok() && stop.ok());
    // Each program saves its own record over and over and reads it back after every save.
    const auto saver = [&](int program) {
        return [&archive, &start, program] {
            start.wait();
            Tally tally;
            for (int save = 1; save <= Saves; ++save) {
                try {
                    archive.write(program, stamped(program, save));
                } catch (const ArchiveError&) {
                    ++tally.refused;
                    continue;
                }
                ++tally.done;
                tally.lost += archive.read(program) != stamped(program, save);
            }
            return tally;
        };
    };
    // Another workstation pages through the cards with the arrows and lists them, until told to stop.
    const auto reader = [&] {
        start.wait();
        stop.listen();
        Tally tally;
        while (!stop.raised()) {
            try {
                for (int position = 1; position <= archive.count(); ++position) {
                    tally.torn += !stampOf(archive.read(position));
                    ++tally.done;
                }
                archive.forEachRecord([&](int, QByteArrayView bytes) { tally.torn += !stampOf(bytes); });
            } catch (const ArchiveError&) {
                ++tally.refused;
            }
        }
        return tally;
    };
    Child first(saver(1)), second(saver(2)), third(reader);
    ASSERT_TRUE(first.started() && second.started() && third.started());
    start.raise();
    const Tally saved[] = {first.result(), second.result()};
    stop.raise();
    const Tally read = third.result();
    const double seconds = timer.nsecsElapsed() / 1e9;

    for (const Tally& tally : saved) {
        EXPECT_EQ(tally.done, Saves);
        EXPECT_EQ(tally.refused, 0);
        EXPECT_EQ(tally.lost, 0) << "saves reported as done were undone";
    }
    EXPECT_EQ(read.refused, 0);
    EXPECT_EQ(read.torn, 0) << "a reader saw a record half written";
    EXPECT_GT(read.done, 0);
    EXPECT_EQ(archive.read(1), stamped(1, Saves));
    EXPECT_EQ(archive.read(2), stamped(2, Saves));
    EXPECT_EQ(archive.read(3), stamped(3, 0));
    EXPECT_FALSE(QFile::exists(JournalPath(archive.path())));
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("cards_read", read.done);
    std::printf("two programs saved %d records each in %.2f s while a third read %d cards\n", Saves, seconds,
                read.done);
}

TEST(SharedArchive, TwoProgramsAppendingAtOnceKeepEveryRecordOnce)
{
    TestFolder folder;
    const RecordFile archive(folder.file("Articoli.pro"), Size);
    constexpr int Appends = 2000;
    StopSignal start;
    ASSERT_TRUE(start.ok());
    const auto appender = [&](int program) {
        return [&archive, &start, program] {
            start.wait();
            Tally tally;
            for (int save = 1; save <= Appends; ++save) {
                try {
                    archive.append(stamped(program, save));
                    ++tally.done;
                } catch (const ArchiveError&) {
                    ++tally.refused;
                }
            }
            return tally;
        };
    };
    Child first(appender(1)), second(appender(2));
    ASSERT_TRUE(first.started() && second.started());
    start.raise();
    for (Tally tally : {first.result(), second.result()}) {
        EXPECT_EQ(tally.done, Appends);
        EXPECT_EQ(tally.refused, 0);
    }

    ASSERT_EQ(archive.count(), 2 * Appends);
    EXPECT_EQ(QFileInfo(archive.path()).size(), qint64(2 * Appends) * Size);
    std::multiset<quint32> stamps;
    archive.forEachRecord([&](int, QByteArrayView bytes) { stamps.insert(stampOf(bytes).value_or(0)); });
    for (int program = 1; program <= 2; ++program)
        for (int save = 1; save <= Appends; ++save)
            EXPECT_EQ(stamps.count(stampOf(stamped(program, save)).value()), 1u) << program << " " << save;
}

TEST(SharedArchive, TwoProgramsNumberingAtOnceNeverGiveOneNumberTwice)
{
    // As two workstations saving new documents: each takes the number after those stored, and a
    // number already stored is refused.
    TestFolder folder;
    const RecordFile archive(folder.file("2026.pre"), Size);
    constexpr int Appends = 300;
    StopSignal start;
    ASSERT_TRUE(start.ok());
    const auto numberer = [&](int program) {
        return [&archive, &start, program] {
            start.wait();
            Tally tally;
            for (int save = 1; save <= Appends; ++save) {
                // Every tenth save asks for number 1, which the first save of either program took.
                const bool typed = save % 10 == 0;
                const auto appended =
                    archive.appendFrom([&](const HeldRecords& stored) -> std::optional<QByteArray> {
                        std::set<int> taken;
                        stored.forEach([&](int, QByteArrayView bytes) {
                            const std::optional<quint32> stamp = stampOf(bytes);
                            if (!stamp) ++tally.torn;
                            taken.insert(int(stamp.value_or(0) & 0xFFFFFF));
                        });
                        const int number = typed ? 1 : stored.count + 1;
                        if (taken.count(number)) return std::nullopt;
                        return stamped(program, number);
                    });
                if (appended)
                    ++tally.done;
                else
                    ++tally.refused;
            }
            return tally;
        };
    };
    Child first(numberer(1)), second(numberer(2));
    ASSERT_TRUE(first.started() && second.started());
    start.raise();
    int done = 0;
    for (Tally tally : {first.result(), second.result()}) {
        EXPECT_EQ(tally.refused, Appends / 10);
        EXPECT_EQ(tally.torn, 0);
        done += tally.done;
    }
    ASSERT_EQ(archive.count(), done);
    std::multiset<int> numbers;
    archive.forEachRecord(
        [&](int, QByteArrayView bytes) { numbers.insert(int(stampOf(bytes).value_or(0) & 0xFFFFFF)); });
    for (int number = 1; number <= done; ++number)
        EXPECT_EQ(numbers.count(number), 1u) << number;
}

TEST(SharedArchive, ProgramsAppendingAndRenumberingAtOnceNeverGiveOneNumberTwice)
{
    // As workstations saving new documents while others give stored ones new numbers: each takes
    // the lowest number no record holds, reading only the numbers (the first word of each record),
    // so every save races for the same number.
    TestFolder folder;
    const RecordFile archive(folder.file("2026.pre"), Size);
    constexpr int Stored = 200, Saves = 60;
    for (int number = 1; number <= Stored; ++number)
        archive.append(stamped(0, number));
    const RecordSpan number{0, 4};
    const auto lowestFree = [](const RecordSpans& spans) {
        std::set<quint32> taken;
        for (int position = 1; position <= spans.count; ++position)
            taken.insert(qFromLittleEndian<quint32>(spans.at(position).data()) & 0xFFFFFF);
        int free = 1;
        while (taken.count(quint32(free)))
            ++free;
        return free;
    };
    StopSignal start;
    ASSERT_TRUE(start.ok());
    const auto appender = [&](int program) {
        return [&, program] {
            start.wait();
            Tally tally;
            for (int save = 1; save <= Saves; ++save) {
                archive.appendFromSpans(number, [&](const RecordSpans& stored) {
                    return std::optional(stamped(program, lowestFree(stored)));
                });
                ++tally.done;
            }
            return tally;
        };
    };
    const auto renumberer = [&](int program) {
        return [&, program] {
            start.wait();
            Tally tally;
            std::mt19937 random(program);
            for (int save = 1; save <= Saves; ++save) {
                const int position = 1 + int(random() % Stored);
                archive.updateWithSpans(position, number,
                                        [&](const QByteArray& bytes, const RecordSpans& stored) {
                                            if (!stampOf(bytes)) ++tally.torn;
                                            return std::optional(stamped(program, lowestFree(stored)));
                                        });
                ++tally.done;
            }
            return tally;
        };
    };
    Child first(appender(1)), second(renumberer(2)), third(appender(3)), fourth(renumberer(4));
    ASSERT_TRUE(first.started() && second.started() && third.started() && fourth.started());
    start.raise();
    for (Tally tally : {first.result(), second.result(), third.result(), fourth.result()}) {
        EXPECT_EQ(tally.done, Saves);
        EXPECT_EQ(tally.torn, 0);
    }
    ASSERT_EQ(archive.count(), Stored + 2 * Saves);
    std::multiset<int> numbers;
    archive.forEachRecord([&](int, QByteArrayView bytes) {
        const std::optional<quint32> stamp = stampOf(bytes);
        EXPECT_TRUE(stamp.has_value()) << "a torn record";
        numbers.insert(int(stamp.value_or(0) & 0xFFFFFF));
    });
    for (const int n : std::set<int>(numbers.begin(), numbers.end()))
        EXPECT_EQ(numbers.count(n), 1u) << "two records numbered " << n;
}

TEST(SharedArchive, ANumberCheckWaitsForAnotherProgramsCheckPastTheLockTimeout)
{
    // Another workstation's append or renumbering holds the claim on the numbers for as long as its
    // check of every number takes, which on a slow share with many documents is longer than the
    // lock timeout: the other kind of check waits for it instead of being refused as busy.
    TestFolder folder;
    const RecordFile archive(folder.file("2026.pre"), Size);
    archive.append(stamped(0, 1));
    const RecordSpan number{0, 4};
    const auto saved = RecordFile::lockTimeout();
    RecordFile::setLockTimeout(std::chrono::milliseconds(100));
    // Each check runs `checking` once it has read every number, before it writes.
    using Check = std::function<void(const std::function<void()>& checking)>;
    const Check append = [&](const std::function<void()>& checking) {
        archive.appendFromSpans(number, [&](const RecordSpans&) {
            checking();
            return std::optional(stamped(1, 2));
        });
    };
    const Check renumber = [&](const std::function<void()>& checking) {
        archive.updateWithSpans(1, number, [&](const QByteArray&, const RecordSpans&) {
            checking();
            return std::optional(stamped(2, 3));
        });
    };
    const std::pair<Check, Check> cases[] = {{append, renumber}, {renumber, append}};
    for (const auto& [theirCheck, ourCheck] : cases) {
        const Check& theirs = theirCheck; // a lambda may not capture a structured binding in C++20
        const Check& ours = ourCheck;
        int checking[2];
        ASSERT_EQ(::pipe(checking), 0);
        Child other([&] {
            theirs([&] {
                if (::write(checking[1], "1", 1) != 1) ::_exit(2);
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            });
            return Tally{1};
        });
        ASSERT_TRUE(other.started());
        char sign = 0;
        ASSERT_EQ(::read(checking[0], &sign, 1), 1);
        EXPECT_NO_THROW(ours([] {}));
        EXPECT_EQ(other.result().done, 1);
        ::close(checking[0]);
        ::close(checking[1]);
    }
    RecordFile::setLockTimeout(saved);
    EXPECT_EQ(archive.count(), 3);
}

TEST(SharedArchive, TwoProgramsChangingOneRecordKeepEveryChange)
{
    // As two workstations unloading the same article: each change reads the stock and writes it back.
    TestFolder folder;
    const RecordFile archive(folder.file("Articoli.pro"), Size);
    archive.append(stamped(0, 0));
    constexpr int Changes = 200;
    StopSignal start;
    ASSERT_TRUE(start.ok());
    const auto changer = [&] {
        start.wait();
        Tally tally;
        for (int change = 0; change < Changes; ++change) {
            archive.update(1, [&](const QByteArray& bytes) -> std::optional<QByteArray> {
                const std::optional<quint32> stock = stampOf(bytes);
                if (!stock) return ++tally.torn, std::nullopt;
                return stamped(0, int(*stock) + 1);
            });
            ++tally.done;
        }
        return tally;
    };
    Child first(changer), second(changer);
    ASSERT_TRUE(first.started() && second.started());
    start.raise();
    for (Tally tally : {first.result(), second.result()}) {
        EXPECT_EQ(tally.done, Changes);
        EXPECT_EQ(tally.torn, 0);
    }
    EXPECT_EQ(archive.read(1), stamped(0, 2 * Changes)) << "a change was lost";
    EXPECT_FALSE(archive.update(2, [](const QByteArray&) -> std::optional<QByteArray> {
        ADD_FAILURE() << "called for a record that does not exist";
        return std::nullopt;
    }));
}

TEST(SharedArchive, AnArchiveHeldPastTheLockTimeoutIsBusyAndNothingChanges)
{
    TestFolder folder;
    const RecordFile archive(folder.file("Fornitori.pro"), Size);
    archive.append(stamped(1, 0));
    const QByteArray before = ReadBytes(archive.path());
    const auto saved = RecordFile::lockTimeout();
    RecordFile::setLockTimeout(std::chrono::milliseconds(300));

    // Another workstation holds the archive for writing until told to let go.
    StopSignal stop;
    int inside[2];
    ASSERT_TRUE(stop.ok() && ::pipe(inside) == 0);
    Child holder([&] {
        stop.listen();
        archive.update(1, [&](const QByteArray&) -> std::optional<QByteArray> {
            const char sign = 1;
            if (::write(inside[1], &sign, 1) == 1)
                while (!stop.raised())
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return std::nullopt;
        });
        return Tally{1};
    });
    ASSERT_TRUE(holder.started());
    char sign = 0;
    ASSERT_EQ(::read(inside[0], &sign, 1), 1);

    const std::pair<const char*, std::function<void()>> accesses[] = {
        {"write", [&] { archive.write(1, stamped(1, 1)); }},
        {"append", [&] { archive.append(stamped(1, 2)); }},
        {"count", [&] { archive.count(); }},
        {"list", [&] { archive.forEachRecord([](int, QByteArrayView) {}); }},
    };
    for (const auto& [name, access] : accesses) {
        QElapsedTimer waited;
        waited.start();
        try {
            access();
            ADD_FAILURE() << name << " passed a lock held by another program";
        } catch (const ArchiveError& failure) {
            EXPECT_EQ(failure.kind(), FileFailureKind::Busy) << name;
            EXPECT_EQ(ArchiveFailureText(failure), ArchiveFailureText(FileFailureKind::Busy));
        }
        EXPECT_GE(waited.elapsed(), 300) << name;
    }
    EXPECT_EQ(ReadBytes(archive.path()), before);
    EXPECT_FALSE(QFile::exists(JournalPath(archive.path())));

    stop.raise();
    EXPECT_EQ(holder.result().done, 1);
    archive.write(1, stamped(1, 3));
    EXPECT_EQ(archive.read(1), stamped(1, 3));
    RecordFile::setLockTimeout(saved);
    ::close(inside[0]);
    ::close(inside[1]);
}

TEST(SharedArchive, AListLetsAnotherProgramSaveBetweenItsRuns)
{
    // As a list of thousands of invoices over a slow share: here the list is slowed where it
    // hands the records over, and every save of the other program must still pass long before
    // the lock timeout, while the list reads every record whole. A record at a time, and as a
    // list's readers read the runs ahead of the lines built and wait for them.
    TestFolder folder;
    const RecordFile archive(folder.file("Fatture.dat"), Size);
    const int perRun = RecordFile::RunBytes / Size;
    const int records = 12 * perRun;
    for (int position = 1; position <= records; ++position)
        archive.append(stamped(1, 0));
    const auto saved = RecordFile::lockTimeout();
    RecordFile::setLockTimeout(std::chrono::milliseconds(1000));
    static const RecordLayout layout(LayoutFields().numbered("Stamp", Size / 256, 255).take(), Size);

    using RecordSeen = std::function<void(QByteArrayView bytes)>;
    const std::vector<std::pair<const char*, std::function<void(const RecordSeen&)>>> listers = {
        {"a record at a time",
         [&](const RecordSeen& seen) { archive.forEachRecord([&](int, QByteArrayView bytes) { seen(bytes); }); }},
        {"a list",
         [&](const RecordSeen& seen) {
             ListQuery query;
             query.path = archive.path();
             query.layout = &layout;
             query.rule = {ListPiece::last({"Stamp01"})};
             query.fileOrder = true;
             query.visit = [&](const Record& record) { seen(QByteArrayView(record.bytes())); };
             RunListQuery(query);
         }},
    };
    for (const auto& [name, listRun] : listers) {
        const auto& list = listRun; // a lambda may not capture a structured binding in C++20
        int listing[2];
        ASSERT_TRUE(::pipe(listing) == 0);
        Child lister([&] {
            Tally tally;
            list([&](QByteArrayView bytes) {
                if (tally.done == 0 && ::write(listing[1], "1", 1) != 1) ::_exit(2);
                tally.torn += !stampOf(bytes);
                ++tally.done;
                // About 3 s in all: thrice the lock timeout.
                if (tally.done % perRun == 0) std::this_thread::sleep_for(std::chrono::milliseconds(250));
            });
            return tally;
        });
        ASSERT_TRUE(lister.started()) << name;
        char sign = 0;
        ASSERT_EQ(::read(listing[0], &sign, 1), 1) << name;

        // The saving program, meanwhile: each save waits at most for the run being read. A list
        // that kept its lock while it handed a run over would keep a typical save waiting for
        // half a pause (125 ms), and a longer one past the lock timeout, where the save fails.
        // The wait is measured until the save holds the archive, before its own writes and
        // flushes, which a busy disk can make as slow as it likes; and only the typical save is
        // judged, which a busy processor leaves alone.
        QElapsedTimer listed;
        listed.start();
        std::vector<qint64> waits;
        for (int save = 0; listed.elapsed() < 2000; ++save) {
            QElapsedTimer waited;
            waited.start();
            const auto saving = [&](const QByteArray&) -> std::optional<QByteArray> {
                waits.push_back(waited.elapsed());
                return stamped(2, save);
            };
            ASSERT_NO_THROW(archive.update(1 + save % records, saving)) << name << " save " << save;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const Tally tally = lister.result();
        EXPECT_EQ(tally.done, records) << name;
        EXPECT_EQ(tally.torn, 0) << name << ": the list read a record half written";
        ASSERT_GE(waits.size(), 5u) << name;
        std::nth_element(waits.begin(), waits.begin() + waits.size() / 2, waits.end());
        EXPECT_LT(waits[waits.size() / 2], 60) << name << ": a save waited for the list's pauses";
        ::close(listing[0]);
        ::close(listing[1]);
    }
    RecordFile::setLockTimeout(saved);
}

TEST(SharedArchive, AJournalWrittenForAnotherArchiveOrRecordIsSetAsideAndTheArchiveLeftAlone)
{
    // A journal left by a save really killed in the middle.
    MemoryFolder killed;
    ASSERT_TRUE(killed.isValid());
    const RecordFile crashed(killed.filePath("Clienti.pro"), Size);
    for (int program = 1; program <= 3; ++program) crashed.append(stamped(program, 0));
    std::mt19937 random(std::random_device{}());
    QByteArray journal;
    for (int kill = 0; kill < 2000 && journal.isEmpty(); ++kill) {
        ASSERT_TRUE(KillASaveInProgress(
            crashed, 2, [](int save) { return stamped(2, save); }, std::chrono::microseconds(random() % 300)))
            << "the saving child failed";
        const QByteArray left = ReadBytes(JournalPath(crashed.path()));
        if (DecodeJournal(left)) journal = left;
        crashed.count(); // settles whatever the kill left before the next one
    }
    ASSERT_FALSE(journal.isEmpty()) << "no kill fell between a journal's writing and its removal";
    const JournalEntry entry = *DecodeJournal(journal);
    ASSERT_EQ(entry.offset, Size);
    ASSERT_EQ(entry.archiveLength, 3 * Size);

    const auto reencoded = [&](qint64 offset, int records) {
        return EncodeJournal({offset, entry.archiveLength, entry.former.repeated(records),
                              entry.replacement.repeated(records)});
    };
    const QByteArray original = stamped(1, 0) + entry.replacement + stamped(3, 0);
    const std::tuple<const char*, QByteArray, QByteArray> cases[] = {
        {"a one-record copy of the archive", stamped(1, 0), journal},
        {"a copy of the same length", stamped(7, 1) + stamped(7, 2) + stamped(7, 3), journal},
        {"a misaligned offset", original, reencoded(Size + 1, 1)},
        {"two records long", original, reencoded(Size, 2)},
        {"an offset past the last record", original, reencoded(3 * Size, 1)},
        {"an offset out of range", original, reencoded(qint64(1) << 62, 1)},
        // A backup copied back whose record is wholly the journal's new one, or its former one:
        // the record is whole, and writing the former bytes into it would undo a save.
        {"a record wholly the new one", original, journal},
        {"a record wholly the former one", stamped(1, 0) + entry.former + stamped(3, 0), journal},
    };
    const std::pair<const char*, std::function<void(const RecordFile&)>> accesses[] = {
        {"count", [](const RecordFile& file) { file.count(); }},
        {"read", [](const RecordFile& file) { file.read(1); }},
        {"list", [](const RecordFile& file) { file.forEachRecord([](int, QByteArrayView) {}); }},
    };
    for (const auto& [name, archiveBytes, journalBytes] : cases) {
        for (const auto& [accessName, access] : accesses) {
            TestFolder folder;
            const RecordFile copy(folder.file("Clienti.pro"), Size);
            WriteBytes(copy.path(), archiveBytes);
            WriteBytes(JournalPath(copy.path()), journalBytes);
            access(copy);
            EXPECT_TRUE(ReadBytes(copy.path()) == archiveBytes) << name << ", " << accessName;
            EXPECT_FALSE(QFile::exists(JournalPath(copy.path()))) << name << ", " << accessName;
            const QStringList aside = setAside(folder.path());
            ASSERT_EQ(aside.size(), 1) << name << ", " << accessName;
            EXPECT_TRUE(ReadBytes(folder.file(aside[0])) == journalBytes) << name;
        }
    }

    // Beside a record that mixes the two, the journal puts the former record back.
    TestFolder folder;
    const RecordFile own(folder.file("Clienti.pro"), Size);
    WriteBytes(own.path(), stamped(1, 0) + entry.replacement.left(Size / 2) + entry.former.sliced(Size / 2) +
                               stamped(3, 0));
    WriteBytes(JournalPath(own.path()), journal);
    EXPECT_EQ(own.read(2), entry.former);
    EXPECT_TRUE(ReadBytes(own.path()) == stamped(1, 0) + entry.former + stamped(3, 0));
    EXPECT_TRUE(setAside(folder.path()).isEmpty());
}

TEST(SharedArchive, AJournalThatCannotBeRemovedIsReadAsPutBackAndOnlyWritesAreRefused)
{
    // Record 2 was cut half way through its new bytes, and its journal cannot go.
    const QByteArray former = stamped(2, 1), replacement = stamped(2, 2);
    const QByteArray torn = replacement.left(Size / 2) + former.sliced(Size / 2);
    const QByteArray archiveBytes = stamped(1, 0) + torn + stamped(3, 0);
    const QByteArray journal = EncodeJournal({Size, 3 * Size, former, replacement});

    enum class Lock { Folder, FolderAndArchive, Journal };
    const std::pair<const char*, Lock> cases[] = {
        {"a read-only folder", Lock::Folder},
        {"a read-only folder and archive", Lock::FolderAndArchive},
        {"an immutable journal", Lock::Journal},
    };
    for (const auto& [name, lock] : cases) {
        TestFolder folder;
        const RecordFile archive(folder.file("Fatture.dat"), Size);
        WriteBytes(archive.path(), archiveBytes);
        WriteBytes(JournalPath(archive.path()), journal);
        std::optional<Immutable> lockedArchive, lockedJournal;
        std::optional<ReadOnlyFolder> lockedFolder;
        if (lock == Lock::FolderAndArchive) lockedArchive.emplace(archive.path());
        if (lock == Lock::Journal) lockedJournal.emplace(JournalPath(archive.path()));
        if (lock != Lock::Journal) lockedFolder.emplace(folder.path());
        if ((lockedFolder && !lockedFolder->active()) || (lockedArchive && !lockedArchive->active()) ||
            (lockedJournal && !lockedJournal->active()))
            GTEST_SKIP() << "the file system cannot make files read-only here";

        EXPECT_EQ(archive.count(), 3) << name;
        EXPECT_EQ(archive.read(2), former) << name;
        EXPECT_EQ(archive.read(3), stamped(3, 0)) << name;
        std::vector<QByteArray> listed;
        archive.forEachRecord([&](int, QByteArrayView bytes) { listed.push_back(bytes.toByteArray()); });
        EXPECT_EQ(listed, (std::vector<QByteArray>{stamped(1, 0), former, stamped(3, 0)})) << name;
        // A few bytes across the cut, as a number check reads them.
        const RecordSpans spans = archive.readSpans({Size / 2 - 4, 8});
        EXPECT_EQ(spans.at(2), former.mid(Size / 2 - 4, 8)) << name;
        EXPECT_THROW(archive.write(1, stamped(1, 1)), ArchiveError) << name;
        EXPECT_THROW(archive.append(stamped(4, 1)), ArchiveError) << name;
        EXPECT_EQ(archive.read(1), stamped(1, 0)) << name;
        EXPECT_TRUE(ReadBytes(JournalPath(archive.path())) == journal) << name;
    }
}

namespace {
QStringList lockMessages;
void keepLockMessages(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("brindel.files") && message.contains("cannot lock"))
        lockMessages << message;
}
} // namespace

TEST(SharedArchive, AFolderThatRefusesLocksIsUsedAsByOneProgramAndToldOncePerRun)
{
    TestFolder folder;
    QStringList told;
    RecordFile::setLocklessNotice([&](const QString& path) { told << path; });
    QLoggingCategory::setFilterRules(QStringLiteral("brindel.files.warning=true"));
    lockMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLockMessages);
    // No file system at hand refuses locks: the lock calls answer as one does (ENOLCK).
    RecordFile::refuseLocksForTests(true);

    const RecordFile customers(folder.file("Clienti.pro"), Size),
        suppliers(folder.file("Fornitori.pro"), Size);
    customers.append(stamped(1, 0));
    customers.write(1, stamped(1, 1));
    EXPECT_EQ(customers.read(1), stamped(1, 1));
    suppliers.append(stamped(2, 0));
    int listed = 0;
    suppliers.forEachRecord([&](int, QByteArrayView bytes) { listed += bytes == stamped(2, 0); });
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(told, QStringList{customers.path()});
    EXPECT_EQ(lockMessages.size(), 1);

    RecordFile::refuseLocksForTests(false);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    RecordFile::setLocklessNotice({});
}
