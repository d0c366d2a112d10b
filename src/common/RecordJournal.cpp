/*
 * Turns the record an in-place write is about to replace into a self-checking journal, and judges
 * whether a journal found later may be put back. EncodeJournal lays out a header, the former
 * bytes, the new bytes and a SHA-256 of them all; DecodeJournal accepts only that exact layout.
 * JournalMismatch then compares the decoded entry with the archive as it stands. Nothing here
 * touches a file.
 */
#include "RecordJournal.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {

// A journal of the first kind held no trace of its archive: it is never put back.
constexpr QByteArrayView Magic = "BRJ2";
// Magic, offset, archive length and record length, in that order: they start at bytes 0, 4, 12 and
// 20, which both EncodeJournal and DecodeJournal rely on.
constexpr qsizetype HeaderSize = 4 + 8 + 8 + 4;
constexpr QCryptographicHash::Algorithm Check = QCryptographicHash::Sha256;

} // namespace

QString JournalPath(const QString& archivePath)
{
    return archivePath + QStringLiteral(".journal");
}

QByteArray EncodeJournal(const JournalEntry& entry)
{
    Q_ASSERT(entry.former.size() == entry.replacement.size());
    QByteArray content(HeaderSize, Qt::Uninitialized);
    std::copy(Magic.begin(), Magic.end(), content.begin());
    qToLittleEndian<qint64>(entry.offset, content.data() + 4);
    qToLittleEndian<qint64>(entry.archiveLength, content.data() + 12);
    qToLittleEndian<quint32>(quint32(entry.former.size()), content.data() + 20);
    content += entry.former;
    content += entry.replacement;
    content += QCryptographicHash::hash(content, Check);
    return content;
}

// For records of 100 bytes: 24 + 2 * 100 + 32 = 256.
qint64 JournalLength(int recordSize)
{
    return HeaderSize + 2 * qint64(recordSize) + QCryptographicHash::hashLength(Check);
}

std::optional<JournalEntry> DecodeJournal(QByteArrayView content)
{
    const qsizetype checkSize = QCryptographicHash::hashLength(Check);
    // Checked first, so that the header reads below stay within the content.
    if (content.size() < HeaderSize + checkSize || !content.startsWith(Magic)) return std::nullopt;
    const qint64 offset = qFromLittleEndian<qint64>(content.data() + 4);
    const qint64 archiveLength = qFromLittleEndian<qint64>(content.data() + 12);
    const quint32 length = qFromLittleEndian<quint32>(content.data() + 20);
    // Widened before doubling, so a huge stored length cannot wrap round to a matching size; the
    // slices below depend on this match.
    if (content.size() != HeaderSize + 2 * qint64(length) + checkSize) return std::nullopt;
    const QByteArrayView body = content.first(content.size() - checkSize);
    if (QCryptographicHash::hash(body, Check) != content.sliced(body.size())) return std::nullopt;
    return JournalEntry{offset, archiveLength, body.sliced(HeaderSize, length).toByteArray(),
                        body.sliced(HeaderSize + length, length).toByteArray()};
}

// An empty result means the record is a mix of both versions and may be put back; otherwise the
// text gives the reason against it.
QString JournalMismatch(const JournalEntry& entry, int recordSize, qint64 archiveLength, QByteArrayView onDisk)
{
    if (entry.former.size() != recordSize)
        return QStringLiteral("it holds %1 bytes, not one record of %2").arg(entry.former.size()).arg(recordSize);
    if (entry.offset < 0 || entry.offset % recordSize != 0)
        return QStringLiteral("its offset %1 is not a record boundary").arg(entry.offset);
    if (entry.archiveLength != archiveLength)
        return QStringLiteral("it was written for an archive of %1 bytes, this one has %2")
            .arg(entry.archiveLength)
            .arg(archiveLength);
    // With 250 bytes and records of 100, offset 100 passes and 200 does not, as only a partial
    // record starts there.
    if (entry.offset > archiveLength - recordSize)
        return QStringLiteral("its offset %1 lies past the archive's last record").arg(entry.offset);
    if (onDisk.size() != recordSize) return QStringLiteral("the record at its offset cannot be read");
    // The write had finished, or never began, or a backup holding that record was copied back:
    // there is nothing to put back, and writing the former bytes could undo a save.
    if (onDisk == entry.replacement) return QStringLiteral("the record at its offset is wholly the new one");
    if (onDisk == entry.former) return QStringLiteral("the record at its offset is wholly the former one");
    // With former AAAA and new ABCA, ABAA on disk passes as a torn write, while AXAA is refused.
    for (qsizetype i = 0; i < recordSize; ++i)
        if (onDisk[i] != entry.former[i] && onDisk[i] != entry.replacement[i])
            return QStringLiteral("the record at its offset is neither the former nor the new one");
    return {};
}
