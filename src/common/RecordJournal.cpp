#include "RecordJournal.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {

constexpr QByteArrayView Magic = "BRJ1";
constexpr qsizetype HeaderSize = 4 + 8 + 4;
constexpr QCryptographicHash::Algorithm Check = QCryptographicHash::Sha256;

} // namespace

QString JournalPath(const QString& archivePath)
{
    return archivePath + QStringLiteral(".journal");
}

QByteArray EncodeJournal(const JournalEntry& entry)
{
    QByteArray content(HeaderSize, Qt::Uninitialized);
    std::copy(Magic.begin(), Magic.end(), content.begin());
    qToLittleEndian<qint64>(entry.offset, content.data() + 4);
    qToLittleEndian<quint32>(quint32(entry.bytes.size()), content.data() + 12);
    content += entry.bytes;
    content += QCryptographicHash::hash(content, Check);
    return content;
}

std::optional<JournalEntry> DecodeJournal(QByteArrayView content)
{
    const qsizetype checkSize = QCryptographicHash::hashLength(Check);
    if (content.size() < HeaderSize + checkSize || !content.startsWith(Magic)) return std::nullopt;
    const qint64 offset = qFromLittleEndian<qint64>(content.data() + 4);
    const quint32 length = qFromLittleEndian<quint32>(content.data() + 12);
    if (offset < 0 || content.size() != HeaderSize + qsizetype(length) + checkSize) return std::nullopt;
    const QByteArrayView body = content.first(HeaderSize + length);
    if (QCryptographicHash::hash(body, Check) != content.sliced(body.size())) return std::nullopt;
    return JournalEntry{offset, body.sliced(HeaderSize).toByteArray()};
}
