#pragma once

#include <QString>
#include <QStringList>

// The months as the program names them ("Gennaio" .. "Dicembre") and the day items "01" .. "31"
// of the day lists. Every month list, interval window and chart takes them from here.

// The twelve names as the lists show them, January first.
const QStringList& MonthNames();
// "Gennaio" for 1 .. "Dicembre" for 12; "" outside 1..12.
QString MonthName(int month);
// 1..12 for a month name, compared trimmed and with a-z folded ("  marzo" and "MARZO" give 3);
// 0 for any other text. Accented letters are not folded, as no month name has one.
int MonthNumber(const QString& text);
// "01" .. "31".
const QStringList& DayItems();

// The date text "dd/mm/yyyy" a day list, a month list and a year give: the trimmed day, the month's
// number in two digits and the trimmed year joined by "/". Empty when the month is not a month
// name. The result is not checked as a date: an impossible day such as 31/02 is for the caller to
// refuse with IsDateText.
QString DayMonthYearText(const QString& day, const QString& month, const QString& year);
