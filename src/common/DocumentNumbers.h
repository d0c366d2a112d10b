#pragma once

#include "RecordFile.h"
#include "RecordLayout.h"

#include <QByteArray>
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

// A document's number as a number check compares it: its key and the year it counts in (empty
// when the document's date cannot be read, or when the whole archive is one year).
struct DocumentNumber
{
    QString key;
    QString year;
    bool operator==(const DocumentNumber&) const = default;
};

// Where a kind of document keeps its number and the date its year comes from, and how a number
// check reads them from the span of a stored record alone, without the rest of it.
class NumberFields
{
public:
    // `dateField` empty: the whole archive is one year (a yearly file).
    NumberFields(const RecordLayout& layout, const QString& numberField, const QString& dateField);

    // The bytes of a record that hold the number and the date.
    RecordSpan span() const { return m_span; }
    DocumentNumber of(const Record& record) const;
    // The number and year of stored record `position` (1-based), from its span alone.
    DocumentNumber at(const RecordSpans& stored, int position) const;
    // The keys of the numbers stored that a document of `year` must not take, leaving out record
    // `except` (the document itself, renumbered in place). A date that cannot be read, on either
    // side, meets every year.
    QSet<QString> taken(const RecordSpans& stored, const QString& year, int except = 0) const;

private:
    DocumentNumber ofBytes(const char* record) const;

    const RecordLayout* m_layout;
    int m_number;
    int m_date; // -1: none
    RecordSpan m_span;
};
