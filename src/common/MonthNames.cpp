/*
 * Holds the month names and day items as lists built once, on first use, and converts between a
 * month's name and its number; the date text relies on the same lookup.
 */
#include "MonthNames.h"

#include "TextHelpers.h"

const QStringList& MonthNames()
{
    static const QStringList names = {
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
        QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
        QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
        QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
    };
    return names;
}

QString MonthName(int month)
{
    // The range is tested first because at() needs a valid index: month 12 reads index 11.
    return month >= 1 && month <= 12 ? MonthNames().at(month - 1) : QString();
}

int MonthNumber(const QString& text)
{
    const QString folded = UpperAscii(TrimText(text));
    for (int month = 1; month <= 12; ++month)
        if (UpperAscii(MonthNames().at(month - 1)) == folded) return month;
    return 0;
}

const QStringList& DayItems()
{
    static const QStringList days = [] {
        QStringList list;
        for (int day = 1; day <= 31; ++day)
            list << QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
        return list;
    }();
    return days;
}

QString DayMonthYearText(const QString& day, const QString& month, const QString& year)
{
    const int number = MonthNumber(month);
    if (number == 0) return {};
    // Only the month is padded: "5", "marzo" and "2024" give "5/03/2024", while a day from
    // DayItems already has two digits.
    return TrimText(day) + u'/' + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + u'/' +
           TrimText(year);
}
