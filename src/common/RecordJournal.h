#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// What an in-place record write replaces: the record's former bytes and where they lie. It is
// kept in a file beside the archive, on the disk before the record changes and removed once the
// new record is, so that a crash or a power cut in between can put the former record back.
struct JournalEntry
{
    qint64 offset = 0;
    QByteArray bytes;
};

// The journal file of the archive at `archivePath`.
QString JournalPath(const QString& archivePath);

// The file's content: the offset and the length, the bytes, then a SHA-256 of all that, so that a
// journal cut short or damaged while it was written is told from a whole one.
QByteArray EncodeJournal(const JournalEntry& entry);
// Nothing for a journal that is not whole.
std::optional<JournalEntry> DecodeJournal(QByteArrayView content);
