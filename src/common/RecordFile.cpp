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
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>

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

// Reads `length` bytes at `offset`; false when they are not all there.
bool readAt(QFile& file, qint64 offset, char* data, qint64 length)
{
    errno = 0;
    return file.seek(offset) && file.read(data, length) == length;
}

// The locks live on two bytes far past the end of any archive, so they never touch its records:
// readers share the second, writers hold it alone. The first is a writer's turn: a writer takes
// it before it waits for the readers to leave, and readers pass it on their way in, so a program
// that keeps reading cannot keep a writer out. Locks of the open file (not of the process) are
// released when the file is closed or its program dies.
constexpr off_t TurnByte = off_t(1) << 62;
constexpr off_t RecordsByte = TurnByte + 1;

enum class Access { Read, Write };

// One operation on an open, locked archive, with the journal it found settled. A read of an
// archive that does not exist finds it empty, with nothing open.
class OpenArchive
{
public:
    OpenArchive(const QString& path, int recordSize, Access access)
        : m_file(path), m_recordSize(recordSize), m_access(access)
    {
        if (open()) hold();
    }

    QFile& file() { return m_file; }
    qint64 size() const { return m_file.isOpen() ? m_file.size() : 0; }

    // Takes the operation's lock again after release(), and settles a journal a writer that
    // died meanwhile left behind.
    void hold()
    {
        m_pending.reset();
        lock(m_access);
        if (QFileInfo::exists(JournalPath(path()))) settleJournal();
    }
    // Lets other programs write between two runs of a long read.
    void release() { Unlock(m_file.handle(), RecordsByte); }

    // Lays the record of a journal that could not be put back over `length` bytes read at `offset`.
    void overlay(qint64 offset, char* data, qint64 length) const
    {
        if (!m_pending || m_pending->offset < offset || m_pending->offset + m_recordSize > offset + length)
            return;
        std::copy(m_pending->former.begin(), m_pending->former.end(), data + (m_pending->offset - offset));
    }

private:
    QString path() const { return m_file.fileName(); }

    // False for a read of an archive never created: it is empty, and a read creates nothing,
    // so that a read-only folder shows it as empty. A write creates it (never truncating it:
    // another program may have made it meanwhile).
    bool open()
    {
        m_writable = m_access == Access::Write;
        errno = 0;
        if (m_file.open((m_writable ? QIODevice::ReadWrite : QIODevice::ReadOnly) | QIODevice::Unbuffered))
            return true;
        const int errorNumber = errno;
        if (m_access == Access::Read && errorNumber == ENOENT && QFileInfo(path()).dir().exists())
            return false;
        failWithErrno(path(), "cannot open", errorNumber, m_file.errorString());
    }

    // Shared to read; exclusive to write, waiting its turn before new readers.
    void lock(Access access)
    {
        const short type = access == Access::Write ? F_WRLCK : F_RDLCK;
        if (!take(type, TurnByte)) return;
        take(type, RecordsByte);
        Unlock(m_file.handle(), TurnByte);
    }

    // False when the file system refuses locks: the archive is then used as by a single program.
    bool take(short type, off_t byte)
    {
        switch (WaitForLock(m_file.handle(), type, byte, path())) {
        case LockWait::Taken:
            return true;
        case LockWait::Unsupported:
            return false;
        case LockWait::Busy:
            break;
        }
        Unlock(m_file.handle(), TurnByte);
        fail(path(), "in use by another program:",
             QStringLiteral("its lock was not obtained within %1 ms").arg(LockTimeout().count()),
             FileFailureKind::Busy);
    }

    // The journal was found under a lock, so its writer is gone. A reader takes the exclusive lock
    // to settle it, on the archive open for writing; when the archive cannot be written (a
    // read-only share), the journal's record is only laid over what is read.
    void settleJournal()
    {
        if (m_access == Access::Read) {
            // Closing drops the shared lock; the next run of a list takes it again.
            m_file.close();
            errno = 0;
            m_writable = m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
            if (!m_writable && !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                failWithErrno(m_file, "cannot open");
            lock(m_writable ? Access::Write : Access::Read);
            // Another program may have settled it while no lock was held.
            if (!QFileInfo::exists(JournalPath(path()))) return;
        }

        QFile journal(JournalPath(path()));
        errno = 0;
        if (!journal.open(QIODevice::ReadOnly)) failWithErrno(journal, "cannot open");
        const QByteArray content = journal.readAll();
        if (journal.error() != QFileDevice::NoError) failWithErrno(journal, "cannot read");
        journal.close();

        const std::optional<JournalEntry> entry = DecodeJournal(content);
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

// Hands every whole record of the open, locked archive from position `first` on to `visit`,
// reading runs of about RunBytes; the records of a run that cannot be read are counted, not
// visited. With `shortHolds` each run after the first is read under a hold of its own and handed
// over with no lock held, so a long read never keeps another program's save waiting for more than
// a run; otherwise the whole read stays within the caller's hold.
int visitRecords(OpenArchive& archive, int recordSize, int first, bool shortHolds, const RecordVisitor& visit)
{
    QFile& file = archive.file();
    const QString path = file.fileName();
    const int count = wholeRecords(path, archive.size(), recordSize);
    const int perRun = std::max(1, RecordFile::RunBytes / recordSize);
    QByteArray run(qsizetype(perRun) * recordSize, Qt::Uninitialized);
    int unreadable = 0;
    // The first position of a run is counted wide: it passes the last one at an archive's end.
    for (qint64 at = std::max(first, 1); at <= count; at += perRun) {
        // The first run is read under the hold that counted the records.
        if (shortHolds && at > first) archive.hold();
        const int records = int(std::min<qint64>(perRun, count - at + 1));
        const qint64 wanted = qint64(records) * recordSize;
        const qint64 offset = qint64(at - 1) * recordSize;
        const bool read = readAt(file, offset, run.data(), wanted);
        const int errorNumber = errno;
        if (read) archive.overlay(offset, run.data(), wanted);
        if (shortHolds) archive.release();
        if (!read) {
            LogFileFailure("cannot read", path, SystemReason(errorNumber, QStringLiteral("the file ended early")));
            unreadable += records;
            continue;
        }
        for (int i = 0; i < records; ++i)
            visit(int(at) + i, QByteArrayView(run.constData() + qsizetype(i) * recordSize, recordSize));
    }
    return unreadable;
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
    const qint64 offset = qint64(position - 1) * m_recordSize;
    QByteArray bytes(m_recordSize, Qt::Uninitialized);
    if (!readAt(archive.file(), offset, bytes.data(), m_recordSize))
        fail(m_path, "cannot read", SystemReason(errno, QStringLiteral("the file ended early")));
    archive.overlay(offset, bytes.data(), m_recordSize);
    return bytes;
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
    const qint64 offset = qint64(position - 1) * m_recordSize;
    QByteArray bytes(m_recordSize, Qt::Uninitialized);
    if (!readAt(archive.file(), offset, bytes.data(), m_recordSize))
        fail(m_path, "cannot read", SystemReason(errno, QStringLiteral("the file ended early")));
    // `change` sees the record as every read shows it, also beside a journal that could not be
    // put back (the write that follows is then refused).
    archive.overlay(offset, bytes.data(), m_recordSize);
    if (const std::optional<QByteArray> changed = change(bytes)) {
        checkSize(m_path, *changed, m_recordSize);
        writeRecord(archive, position, *changed);
    }
    return true;
}

int RecordFile::forEachRecord(const std::function<void(int, QByteArrayView)>& visit) const
{
    OpenArchive archive(m_path, m_recordSize, Access::Read);
    return visitRecords(archive, m_recordSize, 1, true, visit);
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
    case FileFailureKind::Other:
        break;
    }
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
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
