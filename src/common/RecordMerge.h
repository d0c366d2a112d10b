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

// The fields whose stored texts differ between two records of one layout.
QSet<int> ChangedFields(const Record& before, const Record& after);

// What changed of a card since it was loaded: in the archive, and on the screen.
struct StaleChanges
{
    // The fields whose stored text differs from the one loaded, in record order.
    QList<int> stored;
    // Of those, the fields the user changed too, to a text the archive does not hold.
    QList<int> both;
    // The fields the user changed to a text the archive does not hold; computed fields left out,
    // since the window computes them again from what is merged.
    QSet<int> edited;
};

// `card` is the user's edit of `loaded`; `stored` what the archive holds now.
StaleChanges CompareWithStored(const Record& loaded, const Record& stored, const Record& card,
                               const std::vector<ComputedField>& computed = {});

// The stored record with the user's edits on top: where both changed a field, the user's text.
Record MergeEdits(const Record& stored, const Record& card, const QSet<int>& edited);

// The stored record is the card that was loaded, changed in place by other windows only, and the
// user's edits meet none of those changes (an edit of the stock itself meets a stock moved): the
// edits go into it without a question, and the window computes its computed fields again.
bool MergesWithoutAsking(const RecordLayout& layout, const StaleChanges& changes, const StaleMerge& rule);

// A field as a message names it: its caption where the layout gives one, else its name.
QString FieldDisplayName(const RecordLayout& layout, int field);
