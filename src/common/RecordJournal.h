#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// What an in-place record write replaces: the record's former bytes and where they lie, with
// what identifies the archive and the write it was made for (the archive's length and the new
// record). It is kept in a file beside the archive, on the disk before the record changes and
// removed once the new record is, so that a crash or a power cut in between can put the former
// record back, and only into that archive.
struct JournalEntry
{
    qint64 offset = 0;
    qint64 archiveLength = 0;
    QByteArray former;
    QByteArray replacement;
};

// The journal file of the archive at `archivePath`.
QString JournalPath(const QString& archivePath);

// The file's content: a tag, the offset, the archive's length, the record's length, the former
// and the new bytes, then a SHA-256 of all that, so that a journal cut short or damaged while it
// was written is told from a whole one.
QByteArray EncodeJournal(const JournalEntry& entry);
// The length of a whole journal of a record of `recordSize` bytes: no more is read of one.
qint64 JournalLength(int recordSize);
// Nothing for a journal that is not whole, or not of this kind.
std::optional<JournalEntry> DecodeJournal(QByteArrayView content);

// Why a whole journal does not belong to the archive as it is on the disk (`archiveLength` bytes
// of records of `recordSize`, `onDisk` the bytes now at the journal's offset); empty when it
// does: its offset is a record boundary inside the archive, it holds one record, the archive has
// the length it had when the journal was written, and the record on the disk mixes the former and
// the new bytes (a write cut part way). A record wholly the former or wholly the new one needs
// nothing put back.
QString JournalMismatch(const JournalEntry& entry, int recordSize, qint64 archiveLength, QByteArrayView onDisk);
