#include "DocumentNumbers.h"

#include "TextHelpers.h"

#include <limits>

QString DocumentNumberKey(const QString& number)
{
    QString key = TrimText(number);
    if (!IsAllDigits(key)) return key;
    qsizetype zeros = 0;
    while (zeros + 1 < key.size() && key[zeros] == u'0')
        ++zeros;
    return key.mid(zeros);
}

NewNumber CheckNewNumber(const QString& number, bool proposed, const QSet<QString>& taken, int stored,
                         const NumberingRule& rule)
{
    if (!taken.contains(DocumentNumberKey(number))) return {NewNumber::Verdict::Free, number};
    if (!proposed || !rule) return {NewNumber::Verdict::Taken, number};
    // The numbering grows with the documents stored, so one more than the taken numbers always
    // reaches a free one.
    for (qint64 more = 0; more <= qint64(taken.size()); ++more) {
        if (qint64(stored) + more > std::numeric_limits<int>::max()) break;
        const std::optional<QString> next = rule(int(stored + more));
        if (!next) break;
        if (!taken.contains(DocumentNumberKey(*next))) return {NewNumber::Verdict::Renumbered, *next};
    }
    return {NewNumber::Verdict::Taken, number};
}
