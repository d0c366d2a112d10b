#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

// Dates are kept as "dd/mm/yyyy" and times as "hh:mm", whatever the system locale says.

// Accepts "d/m/yyyy" and "dd/mm/yyyy" with spaces around; an invalid QDate for anything else (a
// line feed or tab included).
QDate ParseDateText(const QString& text);
// The same of a date's bytes as a record stores them, read without decoding them: only ASCII
// digits, slashes and spaces make a date, and the code page holds them as they are.
QDate ParseStoredDate(QByteArrayView bytes);
QString DateToText(const QDate& date);

// A date the user types at the keyboard, read as the typing goes: day, month and year in that
// order, separated by "/" ("15/1/2025", "15/01/2025") or as eight digits ("15012025"). Only a
// whole text names a date: a four-digit year, and a day that exists.
struct TypedDate
{
    QDate date;  // the date of a whole text; invalid while the text is not whole or names no day
    QDate shown; // the day the text so far points to, for showing it while the user types: a day
                 // alone falls in the month of `around`, a day and month in its year; invalid
                 // when the text points to no day (yet)
};
TypedDate ReadTypedDate(const QString& typed, const QDate& around);
// Accepts "h:mm" and "hh:mm" with spaces around; an invalid QTime for anything else.
QTime ParseTimeText(const QString& text);
QString TimeToText(const QTime& time);
