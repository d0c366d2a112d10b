/*
 * Turns a period chosen by the user into an IntervalCheck: two existing dates in order, or a
 * message with the field to go back to. The typed and the picked form each test their own input
 * first and stop at the first fault, so one message is reported at a time. Both then hand their
 * two date texts to ordered(), which fills in the parsed dates and alone sets ok.
 */
#include "DateInterval.h"

#include "DateText.h"
#include "MonthNames.h"
#include "TextHelpers.h"

namespace {

const QString Break = QStringLiteral("\n\r\n\r");

// For faults found before any date text is kept: ok stays false, and start and end stay empty.
IntervalCheck failed(QString message, bool warning, IntervalField focus)
{
    IntervalCheck check;
    check.message = std::move(message);
    check.warning = warning;
    check.focus = focus;
    return check;
}

QString missingDateText(const QString& date, const char* which, const QString& advice)
{
    return QStringLiteral("Attenzione: la data ") + TrimText(date) + QStringLiteral(" di ") +
           QLatin1String(which) + QStringLiteral(" intervallo non esiste.") + Break + advice;
}

QString orderText(const QString& start, const QString& end)
{
    return QStringLiteral("Attenzione: la data di fine intervallo (") + TrimText(end) +
           QStringLiteral(") non può essere anteriore a quella di inizio intervallo (") + TrimText(start) +
           QStringLiteral(").") + Break +
           QStringLiteral(
               "Per poter visualizzare il riepilogo è necessario indicare un intervallo di tempo valido.");
}

// The last steps both kinds share: order of two existing dates.
IntervalCheck ordered(IntervalCheck check)
{
    // Both texts must already have passed IsDateText. An invalid QDate sorts before every valid
    // one, so a bad start date would otherwise count as being in order.
    check.startDate = ParseDateText(check.start);
    check.endDate = ParseDateText(check.end);
    // Compared as dates because the texts sort by day first: "02/01/2026" would come before
    // "31/12/2025". The parsed dates stay filled in on failure too, so callers have to look at ok.
    if (check.startDate > check.endDate) {
        check.message = orderText(check.start, check.end);
        // Either date may be the wrong one, so no field is singled out.
        check.focus = IntervalField::None;
        return check;
    }
    check.ok = true;
    return check;
}

} // namespace

bool IsFourDigitYear(const QString& text)
{
    // The year edits take digits only; a text the program wrote is held to the same rule.
    return text.size() == 4 && IsAllDigits(text);
}

QString YearWarningText()
{
    return QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
}

IntervalCheck CheckTypedInterval(const QString& start, const QString& end)
{
    const QString advice = QStringLiteral(
        "Per poter visualizzare il riepilogo è necessario indicare una data valida utilizzando il "
        "formato gg/mm/aaaa.");
    // The length is taken untrimmed, so "1/3/2026" with its eight characters is refused here,
    // although ParseDateText could read it.
    if (start.size() != 10)
        return failed(
            QStringLiteral("Attenzione: indicare la data di inizio intervallo utilizzando il formato "
                           "gg/mm/aaaa."),
            true, IntervalField::Start);
    if (end.size() != 10)
        return failed(QStringLiteral("Attenzione: indicare la data di fine intervallo utilizzando il formato "
                                     "gg/mm/aaaa."),
                      true, IntervalField::End);
    // Ten characters can still name no day, as "31/02/2026" does; this gives the plain message box
    // instead of the warning.
    if (!IsDateText(start))
        return failed(missingDateText(start, "inizio", advice), false, IntervalField::Start);
    if (!IsDateText(end)) return failed(missingDateText(end, "fine", advice), false, IntervalField::End);
    IntervalCheck check;
    check.start = start;
    check.end = end;
    return ordered(check);
}

IntervalCheck CheckPickedInterval(const QString& year, const QString& startDay, const QString& startMonth,
                                  const QString& endDay, const QString& endMonth)
{
    const QString advice =
        QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida.");
    if (!IsFourDigitYear(year)) return failed(YearWarningText(), true, IntervalField::Year);
    struct Required
    {
        // A reference is enough, as the array does not outlive the parameters it points to.
        const QString& text;
        const char* what;
        IntervalField field;
    };
    const Required required[] = {
        {startDay, "il giorno di inizio", IntervalField::StartDay},
        {startMonth, "il mese di inizio", IntervalField::StartMonth},
        {endDay, "il giorno di fine", IntervalField::EndDay},
        {endMonth, "il mese di fine", IntervalField::EndMonth},
    };
    // The order of the table decides which of several empty lists is reported first. A text of
    // blanks counts as empty.
    for (const Required& item : required)
        if (TrimText(item.text).isEmpty())
            return failed(QStringLiteral("Attenzione: indicare ") + QLatin1String(item.what) +
                              QStringLiteral(" intervallo selezionandolo dall'elenco a cascata."),
                          true, item.field);

    IntervalCheck check;
    check.start = DayMonthYearText(startDay, startMonth, year);
    // Day and month are picked separately, so 31 can meet a month of 30 days. The refused text
    // stays in check.start for the caller.
    if (!IsDateText(check.start)) {
        check.message = missingDateText(check.start, "inizio", advice);
        check.focus = IntervalField::StartDay;
        return check;
    }
    // Both dates take the same year, so a period cannot run across New Year: 01/12 to 31/01 fails
    // in ordered().
    check.end = DayMonthYearText(endDay, endMonth, year);
    if (!IsDateText(check.end)) {
        check.message = missingDateText(check.end, "fine", advice);
        check.focus = IntervalField::EndDay;
        return check;
    }
    return ordered(check);
}

QString IntervalCaption(const QString& start, const QString& end)
{
    return QStringLiteral("Dal   ") + TrimText(start) + QStringLiteral("   al   ") + TrimText(end);
}
