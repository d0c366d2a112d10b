#pragma once

#include "RecordLayout.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A card saved from a screen that is out of date: the record was loaded, another workstation
// saved it since, and the card now holds the user's edits of what was loaded. What follows a
// field's text carries no meaning, so records are compared by their texts.

// A field a window computes from others when it saves (an article's price with VAT from its price
// and rate): the field and its sources change together.
struct ComputedField
{
    QString field;
    QStringList from;
};

// How the cards of one archive merge.
struct StaleMerge
{
    // The fields that other windows of the program change in place on a stored card (an article's
    // stock and its value, moved by loads, unloads and documents). A card has no mark of its own in
    // its record, and a place in the archive may hold another card since the card was loaded (a
    // backup put back, and a new card stored at the same place): two cards "Duplica" made, or two
    // people of one name, agree in their names and differ in any other field. So a stored record
    // is shown to be the card that was loaded only where the two differ in these fields alone.
    QStringList changedElsewhere;
    std::vector<ComputedField> computed;
};

// The fields whose stored texts differ between two records of one layout.
QSet<int> ChangedFields(const Record& before, const Record& after);

// The stored record is shown to be the card that was loaded: the two differ at most in the fields
// `changedElsewhere` names.
bool ShownToBeLoadedCard(const Record& loaded, const Record& stored, const QStringList& changedElsewhere);

// The record holding both the user's edits (`card` over `loaded`) and the other window's changes
// (`stored` over `loaded`), when the stored record is shown to be the card that was loaded and the
// two do not meet; nothing otherwise. The user's edits are the fields where the card differs from
// both records: a field the card holds as stored is agreed. Two sets of changes meet when, each
// widened by the fields computed from its fields, they share a field: a value computed from a
// source one side changed, beside a source or a result the other side changed, would hold what
// neither saw. The merged record is the stored one with the edited fields of the card.
std::optional<Record> MergeStaleEdits(const Record& loaded, const Record& stored, const Record& card,
                                      const StaleMerge& rule);
