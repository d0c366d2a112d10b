#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Uniform access to the text of the components a card shows its fields in: QLineEdit,
// QComboBox (its edit text only, the list selection stays), QPlainTextEdit and QLabel.

QString EditText(const QWidget* component);
// A write of the program's own: in an edit the value is proposed (ProposedValue.h). A text longer
// than the component's stored length is cut where it enters, so that the field shows what Save
// stores; typing never gets that far (the key filters stop it at the same length). In the field
// the user is in (its window's focus widget, also while a box or a picker covers the window) the
// write is an undo step of its own, as ReplaceEditedText makes it: whatever the program writes
// there (a calculation, a picked value, a clearing), undo brings back what the field held.
void SetEditText(QWidget* component, const QString& text);
// A write of the program's own into a field the user is editing or has just left (an exit rule's
// fallback): as SetEditText, but in a line edit (or a combo's edit) always an undo step of its
// own, so the field keeps its undo history and undo brings back the text as it was.
void ReplaceEditedText(QWidget* component, const QString& text);
// The one load call: a record's or the settings' value given to the user to edit, never proposed,
// also when the field showed the same text as a proposal. The field's undo history starts afresh
// from it, so undo never brings back the text of another record.
void LoadEditText(QWidget* component, const QString& text);
// Whether the component holds the text the load call last gave it, and no program write came
// since: data as it was brought in, which leaving the field does not tidy.
bool HoldsLoadedText(const QWidget* component);
// The user's own text tidied ("22" shown as "22,00"): the field stays as it was, the user's or
// proposed. Written as ReplaceEditedText writes, so undo brings back the text as the user left it.
void TidyEditText(QWidget* component, const QString& text);
// Puts `tidied` in the place of the edit's text by replacing only the span that differs, so the
// rest of the undo history still fits the text. Reported as Qt reports an edit.
void ReplaceChangedSpan(QLineEdit* line, const QString& tidied);
// Ends the edit's current undo step, as Qt's own paste does before and after its text.
void SeparateUndoStep(QLineEdit* line);
// Puts the cursor of a line edit (or a combo's edit) at the start, so a long text shows its
// beginning; other kinds are left as they are.
void ShowFromStart(QWidget* component);
// Loads a text the program brings in (a picker's choice, a setting, a stored value) and shows
// it from its start; SetEditText leaves the cursor where typing wants it.
void ShowText(QWidget* component, const QString& text);
// The characters the record keeps of a component's text: the card editor tells it for each text
// field it binds (a number field has none: a number too long is refused whole by Save). 0: none.
void SetStoredLength(QWidget* component, int length);
int StoredLength(const QWidget* component);
// True for the kinds above.
bool HoldsText(const QWidget* component);
// True for the kinds the user types into (a QLabel is not one).
bool IsEditable(const QWidget* component);
