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
// The frame decides, not each writer: every text the program writes into a line edit (also the
// edit of a combo box, a spin box or an input dialog) is proposed, whatever wrote it: a starting
// value, an exit rule's fallback, a calculation, a dialog's preset. Only two writes are not:
// - a load (LoadEditText in EditText.h), a record's or the settings' value given to the user to
//   edit: the field is an ordinary edit then, also when the loaded text equals the one proposed;
// - a tidy of the user's own text (TidyEditText: "22" shown as "22,00"), which keeps the field as
//   it was.
// An edit the program wrote before anything attached to it is taken as proposed when the user
// first reaches it, unless it is blank.
//
// It stops being proposed once the user edits the field (types, pastes, deletes, drags a
// selection, moves the caret with a key, picks an item of a combo's list); then the field is an
// ordinary edit, where a click places the caret.
//
// One filter on the application does this for every edit, before any filter of the edit itself
// looks at a key: what a key filter decides (a full field drops the key, a second comma is
// refused) it decides on the selection the key replaces. The edits of file dialogs are not the
// program's fields and are left to the toolkit.

// How the next program writes of a text are taken, while the scope lives (see above).
enum class ProgramWrite { Proposed, Loaded, Tidied };
class ProgramWriteScope
{
public:
    explicit ProgramWriteScope(ProgramWrite kind);
    ~ProgramWriteScope();
    ProgramWriteScope(const ProgramWriteScope&) = delete;
    ProgramWriteScope& operator=(const ProgramWriteScope&) = delete;

private:
    ProgramWrite m_outer;
};

// Makes sure the application filter runs; done by the first edit that meets the frame, and at
// start-up so that no edit escapes it.
void InstallProposedFields();

// Writes `text` into the field as the value proposed, selected when the field has the focus.
void ProposeValue(QLineEdit* edit, const QString& text);
// Proposes the text the field holds now, selected when the field has the focus.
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
// The field's value is the user's or loaded, possibly with the text it had: no longer proposed.
void ForgetProposedValue(QWidget* component);
// Every field of `window` holds what was just stored from it, as if loaded: none stays proposed,
// but for the fields marked KeepProposedThroughStore.
void SettleProposedValues(QWidget* window);
// A field no record stores, whose value the program works out from the card and the archive (an
// electronic invoice's send number): a store leaves its proposal as it is, so that the value stays
// the program's, and follows what it comes from, until the user types it.
void KeepProposedThroughStore(QWidget* component);
// Whether a store leaves the field's proposal as it is (KeepProposedThroughStore).
bool KeepsProposalThroughStore(const QWidget* component);

// Gives the focus to the field a refusal points at, with its value selected and proposed, so that
// the correction typed at once replaces it.
void FocusRefused(QWidget* field);
