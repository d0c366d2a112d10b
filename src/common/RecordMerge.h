#pragma once

#include "RecordLayout.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// A card saved from a screen that is out of date: the record was loaded, the record at its place
// changed since (another workstation saved the card, or a backup put back another card there),
// and the card now holds the user's edits of what was loaded. What follows a field's text carries
// no meaning, so records are compared by their texts.

// A field a window computes from others when it saves (an article's price with VAT from its price
// and rate): the program writes it, the user never types it.
struct ComputedField
{
    QString field;
    QStringList from;
};

// How the cards of one archive meet the windows that change them in place.
struct StaleMerge
{
    // The fields that other windows of the program change in place on a stored card (an article's
    // stock and its value, moved by loads, unloads and documents). A stored record that differs
    // from the loaded one in these alone is the card that was loaded: the user's edits of other
    // fields go into it with no question.
    QStringList changedElsewhere;
    std::vector<ComputedField> computed;
};

// The numbered rows of a record: the lines of goods of a quote, a DDT or an invoice. The fields of
// one row are one line, compared, merged, kept or replaced whole, never one field at a time: a line
// made of two (one side's description with the other's price) is a line that neither side typed.
struct RecordRows
{
    struct Column
    {
        QString stem;    // the record field stem: Quant gives Quant01 .. QuantNN
        QString caption; // the column as its window shows it ("Descrizione")
        // Computed from the row's other fields (the row's amount): it neither makes a row hold a
        // line nor tells a line changed.
        bool computed = false;
    };
    int count = 0;
    std::vector<Column> columns;

    // The record field of `column` in `row` (1-based).
    QString field(const Column& column, int row) const;
};

// The fields whose stored texts differ between two records of one layout.
QSet<int> ChangedFields(const Record& before, const Record& after);

// A row whose line changed both in the archive and on the card, to different lines.
struct RowMeeting
{
    int row = 0;
    // The row the user's line goes to in the stored card, the first one free there; 0 when the user
    // emptied the row (the stored line stays) or when no row is free.
    int to = 0;
    bool emptied = false;
};

// What changed of a card since it was loaded: in the archive, and on the screen.
struct StaleChanges
{
    // The fields whose stored text differs from the one loaded, in record order.
    QList<int> stored;
    // Of those, the fields the user changed too, to a text the archive does not hold.
    QList<int> both;
    // The fields the user changed to a text the archive does not hold; computed fields left out,
    // since the window computes them again from what is merged. A row's fields are all in it where
    // the user changed its line and the archive did not.
    QSet<int> edited;
    // The rows whose stored line differs from the loaded one, and of those the ones whose line the
    // user changed too, to another line: both lines are kept, the user's in the first free row.
    QList<int> storedRows;
    std::vector<RowMeeting> meetings;
    // Every line of a meeting has found its free row: the edits can go into the stored card.
    bool rowsFit = true;
    // The user's lines of the meetings: (field of the card, field of the stored card it goes to).
    QList<std::pair<int, int>> moved;
};

// `card` is the user's edit of `loaded`; `stored` what the archive holds now. The fields of `rows`
// are compared line by line, the others field by field.
StaleChanges CompareWithStored(const Record& loaded, const Record& stored, const Record& card,
                               const std::vector<ComputedField>& computed = {}, const RecordRows& rows = {});

// The stored record with the user's edits on top: where both changed a field, the user's text.
Record MergeEdits(const Record& stored, const Record& card, const QSet<int>& edited);
// The same, with the user's lines that met a stored one in the free rows the comparison found.
Record MergeEdits(const Record& stored, const Record& card, const StaleChanges& changes);

// The stored record is the card that was loaded, changed in place by other windows only, and the
// user's edits meet none of those changes (an edit of the stock itself meets a stock moved): the
// edits go into it without a question, and the window computes its computed fields again.
bool MergesWithoutAsking(const RecordLayout& layout, const StaleChanges& changes, const StaleMerge& rule);

// A field as a message names it: its caption where the layout gives one, else its name.
QString FieldDisplayName(const RecordLayout& layout, int field);
