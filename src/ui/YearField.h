#pragma once

#include "ProposedValue.h"

#include <common/DateInterval.h>

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// The calendar year of the year menus, interval windows and chart: four digits, typed or pasted
// (any other character is refused), at most four characters. Full with four digits, it takes a
// year typed over the one shown: windows preset it with ProposeValue (ProposedValue.h), and a
// year refused is proposed again, so the year the user types replaces it however the field is
// reached.
void SetupYearEdit(QLineEdit* edit, QWidget* enterTarget = nullptr);

// Today's year as four digits, from the platform's date.
QString CurrentYearText();

// IsFourDigitYear and YearWarningText are in common/DateInterval.h.

// The check before a year is used: when the edit's text is not a four-digit year, runs
// `beforeWarning` (a window hides its please-wait notice there), shows the warning box, puts the
// focus back on the edit and returns false.
bool CheckYearEdit(QLineEdit* edit, const std::function<void()>& beforeWarning = {});
