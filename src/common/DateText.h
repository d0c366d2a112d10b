#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Dates are kept as "dd/mm/yyyy" and times as "hh:mm", whatever the system locale says.

// Accepts "d/m/yyyy" and "dd/mm/yyyy" (surrounding blanks ignored); an invalid QDate otherwise.
QDate ParseDateText(const QString& text);
QString DateToText(const QDate& date);
// Accepts "h:mm" and "hh:mm"; an invalid QTime otherwise.
QTime ParseTimeText(const QString& text);
QString TimeToText(const QTime& time);
