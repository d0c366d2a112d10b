#pragma once

#include <QDate>
#include <QString>

// The checks of a date interval chosen by the user, without widgets: typed as two date texts
// (exports) or picked as a year with start and end day and month lists (summaries). Both accept
// equal dates and refuse an end before the start.

// True when the year text, untrimmed, is four characters long and all digits.
bool IsFourDigitYear(const QString& text);
// "Attenzione: indicare l'anno solare utilizzando quattro cifre."
QString YearWarningText();

// The field a failed check sends the focus to.
enum class IntervalField
{
    None,
    Year,
    StartDay,
    StartMonth,
    EndDay,
    EndMonth,
    Start,
    End
};

struct IntervalCheck
{
    bool ok = false;
    QString message;      // empty when ok
    bool warning = false; // a warning box; otherwise the plain message box
    IntervalField focus = IntervalField::None;
    // The two date texts as far as the checks built them ("dd/mm/yyyy"; empty when not built).
    QString start;
    QString end;
    // Valid when ok.
    QDate startDate;
    QDate endDate;
};

// Two typed date texts, each exactly ten characters, existing dates, the end not before the start.
IntervalCheck CheckTypedInterval(const QString& start, const QString& end);

// A year and two picked days and months: the year first, then the four lists in order (none may
// be empty), then each date must exist, then their order.
IntervalCheck CheckPickedInterval(const QString& year, const QString& startDay, const QString& startMonth,
                                  const QString& endDay, const QString& endMonth);

// "Dal   01/03/2026   al   31/03/2026": a period as the summaries show and print it.
QString IntervalCaption(const QString& start, const QString& end);
