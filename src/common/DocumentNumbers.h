#pragma once

#include <QSet>
#include <QString>
#include <functional>
#include <optional>

// One key for the texts that name one document number: the trimmed text, and a whole number
// without its leading zeros ("00008" and "8" are one number).
QString DocumentNumberKey(const QString& number);

// What becomes of a new document's number at its append, against the numbers already stored.
struct NewNumber
{
    enum class Verdict
    {
        Free,       // the number is stored as it is
        Renumbered, // the proposed number was taken: `number` is the next free one
        Taken,      // the number is taken and no other may be given: nothing is stored
    };
    Verdict verdict = Verdict::Free;
    QString number;
};

// The numbering of a kind of document: the number it gives with `stored` documents stored,
// nothing when it cannot number (a first number that is no whole number).
using NumberingRule = std::function<std::optional<QString>(int stored)>;

// `number` is free when no stored number has its key (`taken` holds the keys). A taken number
// the user typed is refused; a taken number the program proposed gives way to the first number
// the numbering gives for `stored` or more documents that is free.
NewNumber CheckNewNumber(const QString& number, bool proposed, const QSet<QString>& taken, int stored,
                         const NumberingRule& rule);
