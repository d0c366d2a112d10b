#include "RecordFile.h"

#include "FileLock.h"
#include "FileLog.h"
#include "RecordJournal.h"
#include "WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void fail(const QString& path, const char* what, const QString& reason,
                       FileFailureKind kind = FileFailureKind::Other)
{
    throw ArchiveError(FileFailure(what, path, reason), kind);
}

// The same with the system's reason for the call that failed, taken before anything else could
// change errno.
[[noreturn]] void failWithErrno(const QString& path, const char* what, int errorNumber,
                                const QString& fallback)
{
    fail(path, what, SystemReason(errorNumber, fallback), FailureKindOf(errorNumber));
}

[[noreturn]] void failWithErrno(const QFile& file, const char* what)
{
    const int errorNumber = errno;
    failWithErrno(file.fileName(), what, errorNumber, file.errorString());
}

// The whole records of an archive of `length` bytes. Positions are ints: an archive of more
// records than they can number is refused instead of being counted wrong.
int wholeRecords(const QString& path, qint64 length, int recordSize)
{
    const qint64 records = length / recordSize;
    if (records > std::numeric_limits<int>::max())
        fail(path, "more records than positions in", QStringLiteral("%1 records").arg(records));
    return static_cast<int>(records);
}

// Benchmarks and tests only: a pause before every read of an archive, as a round trip to the
// server of a share takes. Zero (one load of an atomic a read) otherwise.
std::atomic<qint64> readDelayNs{0};

// Reads `length` bytes at `offset` of the open file in one call, leaving its position alone;
// false when they are not all there.
bool preadAll(int handle, qint64 offset, char* data, qint64 length)
{
    errno = 0;
    while (length > 0) {
        if (const qint64 delay = readDelayNs.load(std::memory_order_relaxed))
            std::this_thread::sleep_for(std::chrono::nanoseconds(delay));
        const ssize_t got = ::pread(handle, data, size_t(length), off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data += got;
        offset += got;
        length -= got;
    }
    return true;
}

// The same on an archive's file.
bool readAt(QFile& file, qint64 offset, char* data, qint64 length)
{
    return preadAll(file.handle(), offset, data, length);
}

// A lock lies on two bytes far past the end of any archive, so it never touches its records:
// readers share the second, writers hold it alone. The first is a writer's turn: a writer takes
// it before it waits for the readers to leave, and readers pass it on their way in, so a program
// that keeps reading cannot keep a writer out. Locks of the open file (not of the process) are
// released when the file is closed or its program dies.
struct LockBytes
{
    off_t turn;
    off_t held;
};
constexpr off_t FirstLockByte = off_t(1) << 62;
// The records: every operation holds it while it reads or writes them.
constexpr LockBytes RecordsLock{FirstLockByte, FirstLockByte + 1};
// The claim on the spans of the records (appendFromSpans shares it, updateWithSpans holds it
// alone), held for a whole operation and always taken before the records' lock.
constexpr LockBytes SpansLock{FirstLockByte + 2, FirstLockByte + 3};

enum class Access { Read, Write };

// One operation on an open, locked archive, with the journal it found settled. A read of an
// archive that does not exist finds it empty, with nothing open.
class OpenArchive
{
public:
    // Opens the archive for `access` and holds it so, or, with `claim`, first takes the claim on
    // the spans of its records that way and then holds the records as `firstHold` says (an archive
    // open for writing may be held for reading between its writes).
    OpenArchive(const QString& path, int recordSize, Access access,
                std::optional<Access> claim = std::nullopt, std::optional<Access> firstHold = std::nullopt)
        : m_file(path), m_recordSize(recordSize), m_access(access)
    {
        if (!open()) return;
        if (claim) lock(*claim, SpansLock, ClaimTimeout());
        hold(firstHold.value_or(access));
    }

    // The claim is held by another program for one number check and its write: a moment, but on
    // a slow share with many documents longer than a hold of the records. The program waiting for
    // it holds nothing but its turn for the claim, which only other number checks wait for, and
    // lists, counts and other saves pass by; so it waits well past the lock timeout, and another
    // workstation's append or renumbering never has it refused as busy. A program that dies lets
    // go of the claim at once; one that keeps it a minute is taken as stuck.
    static std::chrono::milliseconds ClaimTimeout() { return LockTimeout() * 12; }

    QFile& file() { return m_file; }
    qint64 size() const { return m_file.isOpen() ? m_file.size() : 0; }

    // Takes the operation's lock again after release(), and settles a journal a writer that
    // died meanwhile left behind.
    void hold() { hold(m_access); }
    void hold(Access access)
    {
        m_pending.reset();
        lock(access, RecordsLock);
        if (QFileInfo::exists(JournalPath(path()))) settleJournal(access);
    }
    // Lets other programs write between two runs of a long read.
    void release() { Unlock(m_file.handle(), RecordsLock.held); }

    // Lays what a journal that could not be put back holds over the part of its record among
    // `length` bytes read at `offset`.
    void overlay(qint64 offset, char* data, qint64 length) const
    {
        if (!m_pending) return;
        const qint64 begin = std::max(offset, m_pending->offset);
        const qint64 end = std::min(offset + length, m_pending->offset + m_pending->former.size());
        if (begin >= end) return;
        const char* former = m_pending->former.constData() - m_pending->offset;
        std::copy(former + begin, former + end, data + (begin - offset));
    }

private:
    QString path() const { return m_file.fileName(); }

    // False for a read of an archive never created: it is empty, and a read creates nothing,
    // so that a read-only folder shows it as empty. A write creates it (never truncating it:
    // another program may have made it meanwhile).
    bool open()
    {
        m_writable = m_access == Access::Write;
        // A pipe, a device or a folder under the archive's name is no archive; opening a pipe
        // would keep the program waiting for a writer.
        if (const QFileInfo named(path()); named.exists() && !named.isFile())
            fail(path(), "cannot open", QStringLiteral("it is no regular file"), FileFailureKind::NotAFile);
        errno = 0;
        if (m_file.open((m_writable ? QIODevice::ReadWrite : QIODevice::ReadOnly) | QIODevice::Unbuffered))
            return true;
        const int errorNumber = errno;
        if (m_access == Access::Read && errorNumber == ENOENT && QFileInfo(path()).dir().exists())
            return false;
        failWithErrno(path(), "cannot open", errorNumber, m_file.errorString());
    }

    // Shared to read; exclusive to write, waiting its turn before new readers.
    void lock(Access access, LockBytes bytes, std::chrono::milliseconds timeout = LockTimeout())
    {
        const short type = access == Access::Write ? F_WRLCK : F_RDLCK;
        if (!take(type, bytes.turn, bytes, timeout)) return;
        take(type, bytes.held, bytes, timeout);
        Unlock(m_file.handle(), bytes.turn);
    }

    // False when the file system refuses locks: the archive is then used as by a single program.
    bool take(short type, off_t byte, LockBytes bytes, std::chrono::milliseconds timeout)
    {
        switch (WaitForLock(m_file.handle(), type, byte, path(), timeout)) {
        case LockWait::Taken:
            return true;
        case LockWait::Unsupported:
            return false;
        case LockWait::Busy:
            break;
        }
        Unlock(m_file.handle(), bytes.turn);
        fail(path(), "in use by another program:",
             QStringLiteral("its lock was not obtained within %1 ms").arg(timeout.count()),
             FileFailureKind::Busy);
    }

    // The journal was found under a lock, so its writer is gone. A reader takes the exclusive lock
    // to settle it, on the archive open for writing; when the archive cannot be written (a
    // read-only share), the journal's record is only laid over what is read.
    void settleJournal(Access held)
    {
        if (held == Access::Read) {
            if (m_writable) {
                release();
            } else {
                // Closing drops the shared lock (an archive open only for reading holds no claim);
                // the next run of a list takes it again.
                m_file.close();
                errno = 0;
                m_writable = m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
                if (!m_writable && !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                    failWithErrno(m_file, "cannot open");
            }
            lock(m_writable ? Access::Write : Access::Read, RecordsLock);
            // Another program may have settled it while no lock was held.
            if (!QFileInfo::exists(JournalPath(path()))) return;
        }

        QFile journal(JournalPath(path()));
        // No more than a whole journal is read of what lies under its name, and a pipe, a device
        // or a folder there, which could keep the read waiting, is none: each is set aside.
        const FileHead content = ReadFileHead(journal.fileName(), JournalLength(m_recordSize));
        if (content.missing) return; // settled by another program
        if (!content.failure.isEmpty() && !content.irregular)
            fail(journal.fileName(), "cannot read", content.failure, FailureKindOf(content.errorNumber));

        const std::optional<JournalEntry> entry =
            content.whole ? DecodeJournal(content.bytes) : std::optional<JournalEntry>();
        QString mismatch = QStringLiteral("it is not a whole journal of this program");
        if (entry) {
            QByteArray onDisk;
            if (entry->offset >= 0 && entry->offset <= size() - m_recordSize &&
                entry->former.size() == m_recordSize) {
                onDisk.resize(m_recordSize);
                if (!readAt(m_file, entry->offset, onDisk.data(), m_recordSize)) onDisk.clear();
            }
            mismatch = JournalMismatch(*entry, m_recordSize, size(), onDisk);
        }
        if (mismatch.isEmpty())
            putBack(*entry);
        else
            setAside(journal, mismatch);
    }

    void putBack(const JournalEntry& entry)
    {
        m_pending = entry;
        QFile& file = m_file;
        errno = 0;
        if (!m_writable || !file.seek(entry.offset) || file.write(entry.former) != entry.former.size() ||
            !SyncToDisk(file.handle())) {
            LogFileFailure("cannot put the journal back into", path(),
                           !m_writable ? QStringLiteral("the archive cannot be written")
                                       : SystemReason(errno, file.errorString()));
            return;
        }
        QFile journal(JournalPath(path()));
        errno = 0;
        if (!journal.remove()) {
            LogFileFailure("cannot remove the journal put back into", path(),
                           SystemReason(errno, journal.errorString()));
            return;
        }
        // A journal that came back after a power cut would undo the writes that follow.
        SyncFolderOf(path());
        m_pending.reset();
    }

    // A journal written for another archive or another record (a backup copied back over the
    // archive it was left beside), or beside a record already wholly old or wholly new, is kept
    // for whoever wants it, under a name that says so, and the archive is left as it is.
    void setAside(QFile& journal, const QString& mismatch)
    {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        const QString base = journal.fileName() + QStringLiteral(".set-aside-") + stamp;
        QString target = base;
        for (int n = 2; QFileInfo::exists(target); ++n) target = base + QStringLiteral("-%1").arg(n);
        errno = 0;
        if (!m_writable || !journal.rename(target)) {
            LogFileFailure("cannot set aside the journal beside", path(),
                           mismatch + QStringLiteral("; ") +
                               (!m_writable ? QStringLiteral("the archive cannot be written")
                                            : SystemReason(errno, journal.errorString())));
            return;
        }
        SyncFolderOf(path());
        LogFileFailure("set aside the journal beside", path(), mismatch + QStringLiteral(": now ") + target);
    }

    QFile m_file;
    int m_recordSize;
    Access m_access;
    bool m_writable = false;
    std::optional<JournalEntry> m_pending;
};

// A write waits for a journal it could not settle: its own would take the same name.
void refuseBesideAJournal(const QString& path)
{
    if (QFileInfo::exists(JournalPath(path)))
        fail(path, "cannot write beside the journal left in", JournalPath(path));
}

void writeJournal(const QString& archive, const JournalEntry& entry)
{
    QFile journal(JournalPath(archive));
    errno = 0;
    if (!journal.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        failWithErrno(journal, "cannot create");
    const QByteArray content = EncodeJournal(entry);
    errno = 0;
    if (journal.write(content) != content.size() || !SyncToDisk(journal.handle())) {
        const int errorNumber = errno;
        const QString reason = journal.errorString();
        journal.close();
        journal.remove();
        failWithErrno(journal.fileName(), "cannot write", errorNumber, reason);
    }
    journal.close();
    // The journal's name must be on the disk before the record changes.
    SyncFolderOf(archive);
}

void removeJournal(const QString& archive)
{
    QFile journal(JournalPath(archive));
    errno = 0;
    if (!journal.remove()) failWithErrno(journal, "cannot remove");
    // A journal that came back after a power cut would undo a write reported as done.
    SyncFolderOf(archive);
}

// Writes record `position` of the archive open and locked for writing.
void writeRecord(OpenArchive& archive, int position, const QByteArray& record)
{
    QFile& file = archive.file();
    const QString path = file.fileName();
    const int recordSize = int(record.size());
    refuseBesideAJournal(path);
    const qint64 formerSize = file.size();
    const int records = wholeRecords(path, formerSize, recordSize);
    if (position < 1 || position > qint64(records) + 1)
        fail(path, "no such record in", QStringLiteral("position %1 of %2").arg(position).arg(records));
    const qint64 offset = qint64(position - 1) * recordSize;
    // The bytes the record replaces (fewer, or none, at the end of the file).
    QByteArray former(recordSize, Qt::Uninitialized);
    errno = 0;
    if (!file.seek(offset)) failWithErrno(file, "cannot seek");
    const qint64 got = file.read(former.data(), recordSize);
    if (got < 0) failWithErrno(file, "cannot read");
    former.truncate(got);
    // An append needs no journal: a partial record at the end is never counted and the next
    // append covers it.
    const bool inPlace = former.size() == recordSize;
    if (inPlace) writeJournal(path, {offset, formerSize, former, record});
    errno = 0;
    if (!file.seek(offset)) failWithErrno(file, "cannot seek");
    errno = 0;
    const qint64 written = file.write(record);
    if (written == recordSize && (!inPlace || SyncToDisk(file.handle()))) {
        // Only now may the journal go, still under the lock; should it stay, the next access puts
        // the former record back, as the failure reported here says.
        if (inPlace) removeJournal(path);
        return;
    }
    // A full disk takes part of the record: the file gets its former bytes and length back, so no
    // half record is left behind. Only the bytes the write reached are put back, which needs no
    // new room; should that fail, the journal stays and the next access puts the record back.
    const int errorNumber = errno;
    const QString reason = file.errorString();
    const QByteArray changed = former.left(std::max<qint64>(written, 0));
    errno = 0;
    if (!file.seek(offset) || file.write(changed) != changed.size() || !file.resize(formerSize) ||
        !SyncToDisk(file.handle()))
        LogFileFailure("cannot restore", path, SystemReason(errno, file.errorString()));
    else if (inPlace)
        removeJournal(path);
    failWithErrno(path, "cannot write", errorNumber, reason);
}

void checkSize(const QString& path, const QByteArray& record, int recordSize)
{
    if (record.size() != recordSize)
        fail(path, "record of the wrong size for", QStringLiteral("%1 bytes, not %2").arg(record.size()).arg(recordSize));
}

// Hands the whole records of the open, locked archive from position `first` on to `visit`, a run
// of about RunBytes at a time, in the buffer they were read into (the first into `run`); the
// records of a run that cannot be read are counted, not visited. With `shortHolds` each run after
// the first is read under a hold of its own and handed over with no lock held, so a long read
// never keeps another program's save waiting for more than a run; otherwise the whole read stays
// within the caller's hold. `share` picks the runs read, and the records they are taken from.
int visitRuns(OpenArchive& archive, int recordSize, int first, bool shortHolds, QByteArray run,
              const RunVisitor& visit, RunShare share = {})
{
    QFile& file = archive.file();
    const QString path = file.fileName();
    const int count = std::min(wholeRecords(path, archive.size(), recordSize), share.records);
    const int perRun = std::max(1, RecordFile::RunBytes / recordSize);
    const qsizetype runBytes = qsizetype(perRun) * recordSize;
    int unreadable = 0;
    // The first run is read under the hold that counted the records.
    bool held = true;
    // The first position of a run is counted wide: it passes the last one at an archive's end.
    for (qint64 at = std::max(first, 1) + qint64(share.part) * perRun; at <= count;
         at += qint64(share.parts) * perRun) {
        // `visit` may have kept the last run's buffer and left another, of any size.
        if (run.size() < runBytes) run.resize(runBytes);
        if (shortHolds && !held) archive.hold();
        const int records = int(std::min<qint64>(perRun, count - at + 1));
        const qint64 wanted = qint64(records) * recordSize;
        const qint64 offset = qint64(at - 1) * recordSize;
        const bool read = readAt(file, offset, run.data(), wanted);
        const int errorNumber = errno;
        if (read) archive.overlay(offset, run.data(), wanted);
        if (shortHolds) {
            archive.release();
            held = false;
        }
        if (!read) {
            LogFileFailure("cannot read", path, SystemReason(errorNumber, QStringLiteral("the file ended early")));
            unreadable += records;
            continue;
        }
        visit(int(at), records, run);
    }
    return unreadable;
}

// visitRuns, one record at a time.
int visitRecords(OpenArchive& archive, int recordSize, int first, bool shortHolds, const RecordVisitor& visit)
{
    return visitRuns(archive, recordSize, first, shortHolds, {}, [&](int at, int records, QByteArray& run) {
        for (int i = 0; i < records; ++i)
            visit(at + i, QByteArrayView(run.constData() + qsizetype(i) * recordSize, recordSize));
    });
}

// How many span reads are sent at once. On a share each read is a round trip to the server,
// which answers many at once, so the check of 10,000 documents costs about 10,000 / 16 round
// trips. A large read of whole records would cost fewer trips but many more bytes: the invoices'
// 22 bytes of number and date sit in records of 23,390 bytes, so it would read the whole archive
// (234 MB), seconds on any share.
constexpr int ReadsInFlight = 16;
// How many spans one short hold reads: as long a wait for another program's save as a run of a
// list.
constexpr int SpansPerHold = 64 * ReadsInFlight;

// Reads `span` of records `first` to `last` of the open file `handle` into `into` (the span of
// record p at (p - 1) * span.length), up to ReadsInFlight at once. False when one cannot be read,
// with errno that read's.
bool readSpansAtOnce(int handle, int recordSize, RecordSpan span, qint64 first, qint64 last, char* into)
{
    std::atomic<qint64> next{first};
    std::atomic_bool failed{false};
    std::atomic_int failure{0};
    const auto reader = [&] {
        for (qint64 at; !failed.load(std::memory_order_relaxed) && (at = next++) <= last;) {
            if (preadAll(handle, (at - 1) * recordSize + span.offset, into + (at - 1) * span.length, span.length))
                continue;
            failure = errno;
            failed = true;
        }
    };
    const qint64 helpers = std::min<qint64>(ReadsInFlight, last - first + 1) - 1;
    std::vector<std::thread> others;
    try {
        for (qint64 i = 0; i < helpers; ++i) others.emplace_back(reader);
    } catch (const std::system_error&) {
        // No thread to be had: the readers already started and this one share the work.
    }
    reader();
    for (std::thread& other : others) other.join();
    errno = failure;
    return !failed;
}

// Reads `span` of records `first` to `last` of the open, locked archive into `into`, where the
// span of record p goes at (p - 1) * span.length: a read a record, so nothing else of the records
// is read. With `shortHolds` each SpansPerHold records after the first of them are read under a
// shared hold of their own, released at the end; otherwise all within the caller's hold. False,
// logged, when a span cannot be read.
bool readSpanRange(OpenArchive& archive, int recordSize, RecordSpan span, int first, int last,
                   bool shortHolds, char* into)
{
    // The first position of a hold is counted wide: it passes the last one at an archive's end.
    for (qint64 group = first; group <= last; group += SpansPerHold) {
        if (shortHolds && group > first) archive.hold(Access::Read);
        const qint64 end = std::min<qint64>(last, group + SpansPerHold - 1);
        // A hold may have opened the archive anew to settle a journal.
        const bool read = readSpansAtOnce(archive.file().handle(), recordSize, span, group, end, into);
        const int errorNumber = errno;
        if (read)
            for (qint64 at = group; at <= end; ++at)
                archive.overlay((at - 1) * recordSize + span.offset, into + (at - 1) * span.length, span.length);
        if (shortHolds) archive.release();
        if (!read) {
            LogFileFailure("cannot read", archive.file().fileName(),
                           SystemReason(errorNumber, QStringLiteral("the file ended early")));
            return false;
        }
    }
    return true;
}

[[noreturn]] void failSpans(const QString& path, RecordSpan span)
{
    fail(path, "cannot read every record's span of",
         QStringLiteral("bytes %1 to %2").arg(span.offset).arg(span.offset + span.length - 1));
}

// The spans of every record of the archive, read first in short shared holds, so that another
// program's save never waits for the whole read, then, with the archive held for writing (the
// hold the caller writes in), only those of the records stored since; all of them again when one
// could not be read or the archive is shorter than before (a backup put back). No program changes
// a span in place meanwhile: the caller holds the claim on the spans.
RecordSpans readSpansForWrite(OpenArchive& archive, int recordSize, RecordSpan span)
{
    const QString path = archive.file().fileName();
    RecordSpans spans;
    spans.length = span.length;
    const int gathered = wholeRecords(path, archive.size(), recordSize);
    spans.bytes.resize(qsizetype(gathered) * span.length);
    const bool whole = readSpanRange(archive, recordSize, span, 1, gathered, true, spans.bytes.data());
    archive.release();
    archive.hold(Access::Write);
    spans.count = wholeRecords(path, archive.size(), recordSize);
    spans.bytes.resize(qsizetype(spans.count) * span.length);
    const int from = whole && spans.count >= gathered ? gathered + 1 : 1;
    // A span checked against part of the archive could be stored twice.
    if (!readSpanRange(archive, recordSize, span, from, spans.count, false, spans.bytes.data()))
        failSpans(path, span);
    return spans;
}

// Record `position` of the open, locked archive, as every read shows it: with a journal's record
// that could not be put back laid over it (a write that follows is then refused).
QByteArray readHeldRecord(OpenArchive& archive, int recordSize, int position)
{
    const qint64 offset = qint64(position - 1) * recordSize;
    QByteArray bytes(recordSize, Qt::Uninitialized);
    if (!readAt(archive.file(), offset, bytes.data(), recordSize))
        fail(archive.file().fileName(), "cannot read",
             SystemReason(errno, QStringLiteral("the file ended early")));
    archive.overlay(offset, bytes.data(), recordSize);
    return bytes;
}

void checkSpan(RecordSpan span, int recordSize)
{
    if (span.offset < 0 || span.length < 1 || span.offset + span.length > recordSize)
        throw std::logic_error("span outside the record");
}

} // namespace

RecordFile::RecordFile(QString path, int recordSize) : m_path(std::move(path)), m_recordSize(recordSize) {}

std::chrono::milliseconds RecordFile::lockTimeout()
{
    return LockTimeout();
}

void RecordFile::setLockTimeout(std::chrono::milliseconds timeout)
{
    SetLockTimeout(timeout);
}

void RecordFile::setLocklessNotice(std::function<void(const QString&)> notice)
{
    SetLocklessNotice(std::move(notice));
}

void RecordFile::refuseLocksForTests(bool refuse)
{
    RefuseLocksForTests(refuse);
}

void RecordFile::setReadDelayForTests(std::chrono::nanoseconds delay)
{
    readDelayNs = delay.count();
}

void RecordFile::ensureExists() const
{
    OpenArchive(m_path, m_recordSize, Access::Write);
}

int RecordFile::count() const
{
    OpenArchive archive(m_path, m_recordSize, Access::Read);
    return wholeRecords(m_path, archive.size(), m_recordSize);
}

QByteArray RecordFile::read(int position) const
{
    OpenArchive archive(m_path, m_recordSize, Access::Read);
    const int records = wholeRecords(m_path, archive.size(), m_recordSize);
    if (position < 1 || position > records)
        fail(m_path, "no such record in", QStringLiteral("position %1 of %2").arg(position).arg(records));
    return readHeldRecord(archive, m_recordSize, position);
}

void RecordFile::write(int position, const QByteArray& record) const
{
    checkSize(m_path, record, m_recordSize);
    OpenArchive archive(m_path, m_recordSize, Access::Write);
    writeRecord(archive, position, record);
}

int RecordFile::append(const QByteArray& record) const
{
    checkSize(m_path, record, m_recordSize);
    return *appendFrom([&](const HeldRecords&) { return std::optional(record); });
}

std::optional<int>
RecordFile::appendFrom(const std::function<std::optional<QByteArray>(const HeldRecords&)>& make) const
{
    OpenArchive archive(m_path, m_recordSize, Access::Write);
    const int records = wholeRecords(m_path, archive.size(), m_recordSize);
    const HeldRecords held{
        records, [&](int first, const RecordVisitor& visit) {
            return visitRecords(archive, m_recordSize, first, false, visit);
        }};
    const std::optional<QByteArray> record = make(held);
    if (!record) return std::nullopt;
    checkSize(m_path, *record, m_recordSize);
    if (records == std::numeric_limits<int>::max())
        fail(m_path, "no position left for a record in", QString::number(records));
    writeRecord(archive, records + 1, *record);
    return records + 1;
}

bool RecordFile::update(int position,
                        const std::function<std::optional<QByteArray>(const QByteArray&)>& change) const
{
    OpenArchive archive(m_path, m_recordSize, Access::Write);
    if (position < 1 || position > wholeRecords(m_path, archive.size(), m_recordSize)) return false;
    if (const std::optional<QByteArray> changed = change(readHeldRecord(archive, m_recordSize, position))) {
        checkSize(m_path, *changed, m_recordSize);
        writeRecord(archive, position, *changed);
    }
    return true;
}

RecordSpans RecordFile::readSpans(RecordSpan span) const
{
    checkSpan(span, m_recordSize);
    OpenArchive archive(m_path, m_recordSize, Access::Read);
    RecordSpans spans;
    spans.length = span.length;
    spans.count = wholeRecords(m_path, archive.size(), m_recordSize);
    spans.bytes.resize(qsizetype(spans.count) * span.length);
    if (!readSpanRange(archive, m_recordSize, span, 1, spans.count, true, spans.bytes.data()))
        failSpans(m_path, span);
    return spans;
}

std::optional<int>
RecordFile::appendFromSpans(RecordSpan span,
                            const std::function<std::optional<QByteArray>(const RecordSpans&)>& make) const
{
    checkSpan(span, m_recordSize);
    OpenArchive archive(m_path, m_recordSize, Access::Write, Access::Read, Access::Read);
    const RecordSpans spans = readSpansForWrite(archive, m_recordSize, span);
    const std::optional<QByteArray> record = make(spans);
    if (!record) return std::nullopt;
    checkSize(m_path, *record, m_recordSize);
    if (spans.count == std::numeric_limits<int>::max())
        fail(m_path, "no position left for a record in", QString::number(spans.count));
    writeRecord(archive, spans.count + 1, *record);
    return spans.count + 1;
}

bool RecordFile::updateWithSpans(
    int position, RecordSpan span,
    const std::function<std::optional<QByteArray>(const QByteArray&, const RecordSpans&)>& change) const
{
    checkSpan(span, m_recordSize);
    OpenArchive archive(m_path, m_recordSize, Access::Write, Access::Write, Access::Read);
    const RecordSpans spans = readSpansForWrite(archive, m_recordSize, span);
    if (position < 1 || position > spans.count) return false;
    if (const std::optional<QByteArray> changed =
            change(readHeldRecord(archive, m_recordSize, position), spans)) {
        checkSize(m_path, *changed, m_recordSize);
        writeRecord(archive, position, *changed);
    }
    return true;
}

bool RecordFile::readWithSpans(int position, RecordSpan span,
                               const std::function<void(const QByteArray&, const RecordSpans&)>& visit) const
{
    checkSpan(span, m_recordSize);
    OpenArchive archive(m_path, m_recordSize, Access::Read, Access::Read);
    RecordSpans spans;
    spans.length = span.length;
    spans.count = wholeRecords(m_path, archive.size(), m_recordSize);
    if (position < 1 || position > spans.count) return false;
    spans.bytes.resize(qsizetype(spans.count) * span.length);
    if (!readSpanRange(archive, m_recordSize, span, 1, spans.count, false, spans.bytes.data()))
        failSpans(m_path, span);
    visit(readHeldRecord(archive, m_recordSize, position), spans);
    return true;
}

int RecordFile::forEachRecord(const std::function<void(int, QByteArrayView)>& visit) const
{
    OpenArchive archive(m_path, m_recordSize, Access::Read);
    return visitRecords(archive, m_recordSize, 1, true, visit);
}

int RecordFile::forEachRun(QByteArray buffer, const RunVisitor& visit, RunShare share) const
{
    if (share.part < 0 || share.parts < 1 || share.part >= share.parts)
        throw std::logic_error("no such share of the runs");
    OpenArchive archive(m_path, m_recordSize, Access::Read);
    return visitRuns(archive, m_recordSize, 1, true, std::move(buffer), visit, share);
}

QString ArchiveFailureText(FileFailureKind kind)
{
    switch (kind) {
    case FileFailureKind::Busy:
        return QStringLiteral(
            "Attenzione: l'archivio è in uso da un'altra postazione e non è stato possibile "
            "accedervi.\n\r\n\rRiprovare tra qualche istante.");
    case FileFailureKind::DiskFull:
        return QStringLiteral(
            "Attenzione: il disco che contiene la cartella di installazione del programma è "
            "pieno e non è stato possibile scrivere nell'archivio.\n\r\n\r"
            "Liberare spazio sul disco e riprovare.");
    case FileFailureKind::NotAFile:
        return QStringLiteral(
            "Attenzione: nella cartella di installazione del programma, al posto dell'archivio si trova un "
            "file che non è un archivio (una cartella o un file speciale).\n\r\n\r"
            "Spostare o rinominare quel file e riprovare.");
    case FileFailureKind::ReadOnly:
    case FileFailureKind::Denied: // the advice below names the folder's rights already
    case FileFailureKind::Other:
        break;
    }
    return WriteFailureText(
        QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                       "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma."),
        kind == FileFailureKind::ReadOnly ? kind : FileFailureKind::Other);
}

QString LocklessFolderText()
{
    return QStringLiteral(
        "Attenzione: la cartella di installazione del programma si trova su un disco che non "
        "permette di bloccare gli archivi durante il loro uso, e il programma non può tenere "
        "separate più postazioni che vi lavorano insieme.\n\r\n\r"
        "Utilizzare il programma da una sola postazione alla volta: le schede salvate da una "
        "postazione potrebbero essere annullate da un'altra.");
}
