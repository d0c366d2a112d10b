#pragma once

#include <QString>

class QWidget;

// Uniform access to the text of the components a card shows its fields in: QLineEdit,
// QComboBox (its edit text only, the list selection stays), QPlainTextEdit and QLabel.

QString EditText(const QWidget* component);
// A text longer than the component's stored length is cut where it enters, so that the field
// shows what Save stores; typing never gets that far (the key filters stop it at the same length).
void SetEditText(QWidget* component, const QString& text);
// Puts the cursor of a line edit (or a combo's edit) at the start, so a long text shows its
// beginning; other kinds are left as they are.
void ShowFromStart(QWidget* component);
// Writes a text the program brings in (a picker's choice, a setting, a stored value) and shows
// it from its start, as a load does; SetEditText leaves the cursor where typing wants it.
void ShowText(QWidget* component, const QString& text);
// The characters the record keeps of a component's text: the card editor tells it for each text
// field it binds (a number field has none: a number too long is refused whole by Save). 0: none.
void SetStoredLength(QWidget* component, int length);
int StoredLength(const QWidget* component);
// True for the kinds above.
bool HoldsText(const QWidget* component);
// True for the kinds the user types into (a QLabel is not one).
bool IsEditable(const QWidget* component);
