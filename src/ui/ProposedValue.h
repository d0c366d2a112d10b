#pragma once

#include <QString>

class QLineEdit;

// A field that holds a value the program proposed (a year, a first number, the ends of a period,
// the rates of a settings window) is typed over: what the user types at once replaces the whole
// value rather than joining it, and a full field never drops the keys. So its text is selected
// whenever it takes the focus: when its window shows, by Tab or the Enter chain, back from a
// message box or another window, and at the end of a click that gave it the focus (the click
// itself puts the caret where it fell). A click into the field that already has the focus places
// the caret as usual, and after its own context menu the caret stays where the user left it, for
// a paste chosen there.
void MarkProposedValue(QLineEdit* edit);

// Puts the value the program proposes into the field, marked (when it is not yet), and selects
// it, also when the field already has the focus and so takes no new focus to select on.
void ProposeValue(QLineEdit* edit, const QString& text);
// The same for the text the field holds now.
void SelectProposedValue(QLineEdit* edit);
