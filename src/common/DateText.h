#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Dates are kept as "dd/mm/yyyy" and times as "hh:mm", whatever the system locale says.

// Accepts "d/m/yyyy" and "dd/mm/yyyy" with spaces around; an invalid QDate for anything else (a
// line feed or tab included).
QDate ParseDateText(const QString& text);
QString DateToText(const QDate& date);
// Accepts "h:mm" and "hh:mm" with spaces around; an invalid QTime for anything else.
QTime ParseTimeText(const QString& text);
QString TimeToText(const QTime& time);
