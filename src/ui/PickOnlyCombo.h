#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// How a pick-only combo decides, on leaving, whether its text is one of its items.
enum class PickMatch
{
    Exact,     // the trimmed text equals an item exactly (days "01" .. "31")
    FoldedCase // the trimmed text equals an item with a-z folded (month names)
};

// A combo whose value is only picked from its drop-down list: typing and pasting are refused,
// Backspace or Delete empty it, Left and Right pass, Tab and Esc work as everywhere, Alt+Down and
// F4 open the list, which takes the arrows, Home, End, the page keys and Enter; the mouse
// wheel does nothing to it while its list is closed (the ClearOnly key filter). Each time the
// user moves into it its list selection goes to none while the text shown stays, so picking the
// same item again is seen as a change; on leaving, a text that is not one of its items (set by
// the program or left by an earlier state) is emptied. A valid text stays as it is, never
// re-cased.
void SetupPickOnlyCombo(QComboBox* combo, const QStringList& items, int maxLength, PickMatch match);

// The text a pick-only combo keeps on leaving: `text` itself when valid, else "".
QString PickOnlyExitText(const QString& text, const QStringList& items, PickMatch match);

// The two lists of the interval windows: days "01" .. "31" (at most 2 characters) and month
// names "Gennaio" .. "Dicembre" (at most 9), each pick-only, named `name`, empty and unselected.
QComboBox* NewDayCombo(QWidget* parent, const QString& name);
QComboBox* NewMonthCombo(QWidget* parent, const QString& name);

// Empties a pick-only combo and selects no item (the showing of an interval window).
void ClearPickOnlyCombo(QComboBox* combo);
