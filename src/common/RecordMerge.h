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
    // The fields that make a card the one it is (a customer's name, an article's code): a stored
    // record that holds other texts in them is another card, saved since at the same position
    // (another workstation's card after a backup was put back), never a change of the loaded one.
    QStringList identity;
    std::vector<ComputedField> computed;
};

// The fields whose stored texts differ between two records of one layout.
QSet<int> ChangedFields(const Record& before, const Record& after);

// The record holding both the user's edits (`card` over `loaded`) and the other workstation's
// changes (`stored` over `loaded`), when the stored record is still the card that was loaded and
// the two do not meet; nothing otherwise. The stored record is still the loaded card when its
// identifying fields hold the loaded texts. The user's edits are the fields where the card differs
// from both records: a field the card holds as stored is agreed. Two sets of changes meet when,
// each widened by the fields computed from its fields, they share a field: a value computed from a
// source one side changed, beside a source or a result the other side changed, would hold what
// neither saw. The merged record is the stored one with the edited fields of the card.
std::optional<Record> MergeStaleEdits(const Record& loaded, const Record& stored, const Record& card,
                                      const StaleMerge& rule);
