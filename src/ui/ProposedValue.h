#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A value the program puts into a field for the user to replace (a new card's or row's starting
// value, a proposed year, number or date, a preset such as the send number, the value a refusal
// points at) is typed over: the first key typed replaces it whole, however the field was reached
// (Tab, Enter, a click while another field had the focus or into the field that has it, the
// window opening, a box closing), and so do a paste, Delete and Backspace. While it is proposed
// its value shows selected whenever the field takes the focus and at the end of every click into
// it, so the user sees what a key will replace.
//
// It stops being proposed once the user edits the field (types, pastes, deletes, drags a
// selection, moves the caret with a key) or the program writes it otherwise (a record loaded):
// then the field is an ordinary edit, where a click places the caret. Data loaded from a record or
// the settings is never proposed.
//
// One filter on the application does this for every edit, before any filter of the edit itself
// looks at a key: what a key filter decides (a full field drops the key, a second comma is
// refused) it decides on the selection the key replaces.

// Writes `text` into the field as the value proposed, and selects it.
void ProposeValue(QLineEdit* edit, const QString& text);
// Proposes the text the field holds now, and selects it.
void ProposeShownValue(QLineEdit* edit);
// A starting value written by the program: proposed in a line edit, written as it is into any
// other component (a label, a list).
void ProposeStartingValue(QWidget* component, const QString& text);
// A value a calculation fills a blank field with (a row's quantity and price): proposed, and
// true, when `component` is a blank line edit the user types into and `text` is not blank;
// otherwise nothing is written and false returned.
bool ProposeIntoBlank(QWidget* component, const QString& text);
// Whether the field (a line edit) holds a proposed value.
bool IsProposedValue(const QWidget* component);
// The program wrote the field otherwise, possibly the same text: its value is no longer proposed.
void ForgetProposedValue(QWidget* component);

// Gives the focus to the field a refusal points at, with its value selected and proposed, so that
// the correction typed at once replaces it.
void FocusRefused(QWidget* field);
