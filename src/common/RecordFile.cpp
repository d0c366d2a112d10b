#include "RecordFile.h"

#include "FileLog.h"
#include "RecordJournal.h"
#include "WholeFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace {

[[noreturn]] void fail(const QFile& file, const char* what)
{
    throw ArchiveError(FileFailure(what, file.fileName(), file.errorString()));
}

// The same with the system's reason for the call that just failed.
[[noreturn]] void failWithErrno(const QFile& file, const char* what, int errorNumber)
{
    throw ArchiveError(FileFailure(what, file.fileName(), SystemReason(errorNumber, file.errorString())));
}

// The whole records of an open archive. Positions are ints: an archive of more records than they
// can number is refused instead of being counted wrong.
int wholeRecords(const QFile& file, int recordSize)
{
    const qint64 records = file.size() / recordSize;
    if (records > std::numeric_limits<int>::max()) fail(file, "more records than positions in");
    return static_cast<int>(records);
}

} // namespace

RecordFile::RecordFile(QString path, int recordSize) : m_path(std::move(path)), m_recordSize(recordSize) {}

void RecordFile::ensureExists() const
{
    putBackJournal();
    if (QFile::exists(m_path)) return;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) fail(file, "cannot create");
}

int RecordFile::count() const
{
    ensureExists();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) fail(file, "cannot open");
    return wholeRecords(file, m_recordSize);
}

QByteArray RecordFile::read(int position) const
{
    ensureExists();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) fail(file, "cannot open");
    if (position < 1 || position > file.size() / m_recordSize) fail(file, "no such record in");
    if (!file.seek(qint64(position - 1) * m_recordSize)) fail(file, "cannot seek");
    QByteArray bytes = file.read(m_recordSize);
    if (bytes.size() != m_recordSize) fail(file, "cannot read");
    return bytes;
}

void RecordFile::write(int position, const QByteArray& record) const
{
    if (record.size() != m_recordSize)
        throw ArchiveError(
            FileFailure("record of the wrong size for", m_path, QString::number(record.size())));
    ensureExists();
    // Unbuffered, so that a failed write has reached the file as far as it will and no leftover
    // buffer is written later over what is restored.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) fail(file, "cannot open");
    const qint64 formerSize = file.size();
    if (position < 1 || position > qint64(wholeRecords(file, m_recordSize)) + 1) fail(file, "no such record in");
    const qint64 offset = qint64(position - 1) * m_recordSize;
    // The bytes the record replaces (fewer, or none, at the end of the file).
    if (!file.seek(offset)) fail(file, "cannot seek");
    const QByteArray former = file.read(m_recordSize);
    // An append needs no journal: a partial record at the end is never counted and the next
    // append covers it.
    const bool inPlace = former.size() == m_recordSize;
    if (inPlace) writeJournal(offset, former);
    if (!file.seek(offset)) fail(file, "cannot seek");
    errno = 0;
    const qint64 written = file.write(record);
    if (written == m_recordSize && (!inPlace || SyncToDisk(file.handle()))) {
        file.close();
        if (file.error() != QFileDevice::NoError) fail(file, "cannot close");
        // Only now may the journal go; should it stay, the next access puts the former record
        // back, as the failure reported here says.
        if (inPlace) removeJournal();
        return;
    }
    // A full disk takes part of the record: the file gets its former bytes and length back, so no
    // half record is left behind. Only the bytes the write reached are put back, which needs no
    // new room; should that fail, the journal stays and the next access puts the record back.
    const QString reason = SystemReason(errno, file.errorString());
    const QByteArray changed = former.left(std::max<qint64>(written, 0));
    if (!file.seek(offset) || file.write(changed) != changed.size() || !file.resize(formerSize) ||
        !SyncToDisk(file.handle()))
        LogFileFailure("cannot restore", m_path, SystemReason(errno, file.errorString()));
    else if (inPlace)
        removeJournal();
    throw ArchiveError(FileFailure("cannot write", m_path, reason));
}

void RecordFile::putBackJournal() const
{
    QFile journal(JournalPath(m_path));
    if (!journal.exists()) return;
    if (!journal.open(QIODevice::ReadOnly)) fail(journal, "cannot open");
    const QByteArray content = journal.readAll();
    if (journal.error() != QFileDevice::NoError) fail(journal, "cannot read");
    journal.close();
    // A journal that is not whole was cut while it was written, before the record was touched:
    // there is nothing to put back. Neither is there for an archive removed since.
    const std::optional<JournalEntry> entry = DecodeJournal(content);
    if (entry && QFile::exists(m_path)) {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) fail(file, "cannot open");
        errno = 0;
        if (!file.seek(entry->offset) || file.write(entry->bytes) != entry->bytes.size() ||
            !SyncToDisk(file.handle()))
            failWithErrno(file, "cannot put the journal back into", errno);
    }
    removeJournal();
}

void RecordFile::writeJournal(qint64 offset, const QByteArray& former) const
{
    QFile journal(JournalPath(m_path));
    errno = 0;
    if (!journal.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        failWithErrno(journal, "cannot create", errno);
    const QByteArray content = EncodeJournal({offset, former});
    errno = 0;
    if (journal.write(content) != content.size() || !SyncToDisk(journal.handle())) {
        const int errorNumber = errno;
        journal.close();
        journal.remove();
        failWithErrno(journal, "cannot write", errorNumber);
    }
    journal.close();
    // The journal's name must be on the disk before the record changes.
    SyncFolderOf(m_path);
}

void RecordFile::removeJournal() const
{
    QFile journal(JournalPath(m_path));
    if (!journal.remove()) fail(journal, "cannot remove");
    // A journal that came back after a power cut would undo a write reported as done.
    SyncFolderOf(m_path);
}

int RecordFile::append(const QByteArray& record) const
{
    const int records = count();
    if (records == std::numeric_limits<int>::max())
        throw ArchiveError(FileFailure("no position left for a record in", m_path, QString::number(records)));
    write(records + 1, record);
    return records + 1;
}

int RecordFile::forEachRecord(const std::function<void(int, QByteArrayView)>& visit) const
{
    ensureExists();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) fail(file, "cannot open");
    const int count = wholeRecords(file, m_recordSize);
    const int perBlock = std::max(1, (256 << 10) / m_recordSize);
    QByteArray block(qsizetype(perBlock) * m_recordSize, Qt::Uninitialized);
    int unreadable = 0;
    // The first position of a block is counted wide: it passes the last one at an archive's end.
    for (qint64 first = 1; first <= count; first += perBlock) {
        const int records = int(std::min<qint64>(perBlock, count - first + 1));
        const qint64 wanted = qint64(records) * m_recordSize;
        if (!file.seek(qint64(first - 1) * m_recordSize) || file.read(block.data(), wanted) != wanted) {
            LogFileFailure("cannot read", m_path, file.errorString());
            unreadable += records;
            continue;
        }
        for (int i = 0; i < records; ++i)
            visit(int(first) + i, QByteArrayView(block.constData() + qsizetype(i) * m_recordSize, m_recordSize));
    }
    return unreadable;
}

QString ArchiveFailureText()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}
