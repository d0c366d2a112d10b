#include "RecordFile.h"

#include "FileLog.h"

#include <QFile>
#include <algorithm>
#include <cerrno>

namespace {

[[noreturn]] void fail(const QFile& file, const char* what)
{
    throw ArchiveError(FileFailure(what, file.fileName(), file.errorString()));
}

} // namespace

RecordFile::RecordFile(QString path, int recordSize) : m_path(std::move(path)), m_recordSize(recordSize) {}

void RecordFile::ensureExists() const
{
    if (QFile::exists(m_path)) return;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) fail(file, "cannot create");
}

int RecordFile::count() const
{
    ensureExists();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) fail(file, "cannot open");
    return static_cast<int>(file.size() / m_recordSize);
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
    const int records = static_cast<int>(formerSize / m_recordSize);
    if (position < 1 || position > records + 1) fail(file, "no such record in");
    const qint64 offset = qint64(position - 1) * m_recordSize;
    // The bytes the record replaces (fewer, or none, at the end of the file).
    if (!file.seek(offset)) fail(file, "cannot seek");
    const QByteArray former = file.read(m_recordSize);
    if (!file.seek(offset)) fail(file, "cannot seek");
    errno = 0;
    const qint64 written = file.write(record);
    if (written == m_recordSize) {
        file.close();
        if (file.error() != QFileDevice::NoError) fail(file, "cannot close");
        return;
    }
    // A full disk takes part of the record: the file gets its former bytes and length back, so no
    // half record is left behind.
    const QString reason = SystemReason(errno, file.errorString());
    const QByteArray changed = former.left(std::max<qint64>(written, 0));
    if (!file.seek(offset) || file.write(changed) != changed.size() || !file.resize(formerSize))
        LogFileFailure("cannot restore", m_path, SystemReason(errno, file.errorString()));
    throw ArchiveError(FileFailure("cannot write", m_path, reason));
}

int RecordFile::append(const QByteArray& record) const
{
    const int position = count() + 1;
    write(position, record);
    return position;
}

int RecordFile::forEachRecord(const std::function<void(int, QByteArrayView)>& visit) const
{
    ensureExists();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) fail(file, "cannot open");
    const int count = static_cast<int>(file.size() / m_recordSize);
    const int perBlock = std::max(1, (256 << 10) / m_recordSize);
    QByteArray block(qsizetype(perBlock) * m_recordSize, Qt::Uninitialized);
    int unreadable = 0;
    for (int first = 1; first <= count; first += perBlock) {
        const int records = std::min(perBlock, count - first + 1);
        const qint64 wanted = qint64(records) * m_recordSize;
        if (!file.seek(qint64(first - 1) * m_recordSize) || file.read(block.data(), wanted) != wanted) {
            LogFileFailure("cannot read", m_path, file.errorString());
            unreadable += records;
            continue;
        }
        for (int i = 0; i < records; ++i)
            visit(first + i, QByteArrayView(block.constData() + qsizetype(i) * m_recordSize, m_recordSize));
    }
    return unreadable;
}

QString ArchiveFailureText()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}
