/*
 * Decides whether a document number is free among the stored records and, for a number the program
 * proposed, looks for the next free one. NumberFields reduces each stored record to a key and a
 * year, and its taken() gathers the keys that CheckNewNumber searches. The lookups go through
 * DocumentNumberKey, so the set passed in must hold such keys, not numbers as written.
 */
#include "DocumentNumbers.h"

#include "DateText.h"
#include "TextHelpers.h"

#include <QDate>
#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

QString DocumentNumberKey(const QString& number)
{
    QString key = TrimText(number);
    if (!IsAllDigits(key)) return key;
    qsizetype zeros = 0;
    // Stops before the last digit, so "0012" gives "12" and "000" gives "0".
    while (zeros + 1 < key.size() && key[zeros] == u'0')
        ++zeros;
    return key.mid(zeros);
}

NewNumber CheckNewNumber(const QString& number, bool proposed, const QSet<QString>& taken, int stored,
                         const NumberingRule& rule)
{
    if (!taken.contains(DocumentNumberKey(number))) return {NewNumber::Verdict::Free, number};
    // A number that was not proposed is refused, never replaced by another.
    if (!proposed || !rule) return {NewNumber::Verdict::Taken, number};
    // The numbering grows with the documents stored, so one more than the taken numbers always
    // reaches a free one.
    for (qint64 more = 0; more <= qint64(taken.size()); ++more) {
        // The sum is made in 64 bits, so it can be tested before the cast to int. With 5 and 6
        // taken, 4 stored and a rule giving the count plus one, the loop tries 5, 6 and then 7.
        if (qint64(stored) + more > std::numeric_limits<int>::max()) break;
        const std::optional<QString> next = rule(int(stored + more));
        if (!next) break;
        if (!taken.contains(DocumentNumberKey(*next))) return {NewNumber::Verdict::Renumbered, *next};
    }
    return {NewNumber::Verdict::Taken, number};
}

NumberFields::NumberFields(const RecordLayout& layout, const QString& numberField, const QString& dateField)
    : m_layout(&layout), m_number(layout.indexOf(numberField)),
      m_date(dateField.isEmpty() ? -1 : layout.indexOf(dateField))
{
    if (m_number < 0 || (!dateField.isEmpty() && m_date < 0))
        throw std::logic_error("no record field for the number or its date");
    // A field takes its length byte and its capacity.
    const auto end = [&layout](int field) { return layout.offset(field) + 1 + layout.field(field).capacity; };
    // One span covers both fields and whatever lies between them, in either order. A number at
    // offset 10 with capacity 8 and a date at 30 with capacity 10 give offset 10 and length 31.
    int first = layout.offset(m_number), last = end(m_number);
    if (m_date >= 0) {
        first = std::min(first, layout.offset(m_date));
        last = std::max(last, end(m_date));
    }
    m_span = {first, last - first};
}

DocumentNumber NumberFields::ofBytes(const char* record) const
{
    DocumentNumber number{DocumentNumberKey(FromWindows1252(StoredText(*m_layout, m_number, record))), {}};
    if (m_date >= 0) {
        const QDate date = ParseDateText(FromWindows1252(StoredText(*m_layout, m_date, record)));
        // Without a date field or a readable date the year stays empty.
        if (date.isValid()) number.year = QString::number(date.year());
    }
    return number;
}

DocumentNumber NumberFields::of(const Record& record) const
{
    return ofBytes(record.bytes().constData());
}

DocumentNumber NumberFields::at(const RecordSpans& stored, int position) const
{
    // The span is read in its place in an otherwise empty record.
    QByteArray record(m_layout->size(), '\0');
    // The spans must have been read with this object's m_span, whose length is copied here.
    std::memcpy(record.data() + m_span.offset, stored.at(position).data(), size_t(m_span.length));
    return ofBytes(record.constData());
}

QSet<QString> NumberFields::taken(const RecordSpans& stored, const QString& year, int except) const
{
    QSet<QString> keys;
    // Each span is read in its place in an otherwise empty record.
    QByteArray record(m_layout->size(), '\0');
    for (int position = 1; position <= stored.count; ++position) {
        if (position == except) continue;
        std::memcpy(record.data() + m_span.offset, stored.at(position).data(), size_t(m_span.length));
        const DocumentNumber number = ofBytes(record.constData());
        // A record without a year blocks its number in every year, and an empty `year` takes in
        // all records.
        if (year.isEmpty() || number.year.isEmpty() || number.year == year) keys.insert(number.key);
    }
    return keys;
}
