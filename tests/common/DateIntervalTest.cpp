/*
 * Checks which date intervals are accepted and what the user is told about the others, first for
 * dates typed as two texts, then for dates picked as a year, two days and two month names. Each
 * test runs a table of inputs through its check function and compares the verdict, the exact
 * message, the warning flag and the field to focus. An input with several faults reports only one,
 * so the cases also fix the order of the checks. A single day is a valid interval; an end before
 * the start is refused without naming a field.
 */
#include <common/DateInterval.h>

#include <gtest/gtest.h>

namespace {
// Line feed comes before carriage return, the reverse of the usual pair. Messages are compared
// exactly, so the order matters.
const QString Break = QStringLiteral("\n\r\n\r");
}

// The format of both texts is checked before either date is looked up in the calendar: 31/02/2024
// with 31/3/2024 puts the focus on the end, although the start does not exist.
TEST(DateInterval, TypedDatesAreCheckedInOrder)
{
    // For a text of the right shape that is no date: %1 takes the text as typed, %2 "inizio" or
    // "fine".
    const QString typedAdvice =
        QStringLiteral("Attenzione: la data %1 di %2 intervallo non esiste.") + Break +
        QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data "
                       "valida utilizzando il formato gg/mm/aaaa.");
    struct Case
    {
        const char* start;
        const char* end;
        IntervalField focus; // None with ok
        bool ok;
        // True only for a text of the wrong shape; a date that does not exist and a reversed
        // interval are refused without it.
        bool warning;
        QString message;
    };
    // Day and month need two digits, so 1/3/2024 fails on its format. The shape does not demand
    // digits, though: aa/bb/cccc passes it and is then reported as a date that does not exist.
    const Case cases[] = {
        {"1/3/2024", "31/03/2024", IntervalField::Start, false, true,
         QStringLiteral(
             "Attenzione: indicare la data di inizio intervallo utilizzando il formato gg/mm/aaaa.")},
        {"01/3/2024", "31/3/2024", IntervalField::Start, false, true,
         QStringLiteral(
             "Attenzione: indicare la data di inizio intervallo utilizzando il formato gg/mm/aaaa.")},
        {"31/02/2024", "31/3/2024", IntervalField::End, false, true,
         QStringLiteral(
             "Attenzione: indicare la data di fine intervallo utilizzando il formato gg/mm/aaaa.")},
        {"31/02/2024", "31/03/2024", IntervalField::Start, false, false,
         typedAdvice.arg("31/02/2024", "inizio")},
        {"29/02/2023", "31/03/2023", IntervalField::Start, false, false,
         typedAdvice.arg("29/02/2023", "inizio")},
        {"01/02/2023", "aa/bb/cccc", IntervalField::End, false, false, typedAdvice.arg("aa/bb/cccc", "fine")},
        {"29/02/2024", "01/03/2024", IntervalField::None, true, false, {}},
        {"15/12/2023", "15/01/2024", IntervalField::None, true, false, {}},
        {"10/05/2024", "10/05/2024", IntervalField::None, true, false, {}},
        {"11/05/2024", "10/05/2024", IntervalField::None, false, false,
         QStringLiteral(
             "Attenzione: la data di fine intervallo (10/05/2024) non può essere anteriore a quella di "
             "inizio intervallo (11/05/2024).") +
             Break +
             QStringLiteral(
                 "Per poter visualizzare il riepilogo è necessario indicare un intervallo di tempo valido.")},
    };
    for (const Case& c : cases) {
        const IntervalCheck check = CheckTypedInterval(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.warning, c.warning);
        EXPECT_EQ(check.focus, c.focus);
        // The dates are compared only for accepted input, as the table promises nothing about them
        // after a refusal. Equal dates pass.
        if (c.ok) {
            EXPECT_LE(check.startDate, check.endDate);
        }
    }
}

// The year is judged first, then missing days and months, then whether each date exists, and last
// their order.
TEST(DateInterval, PickedDatesAreCheckedInOrder)
{
    const QString advice =
        Break + QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida.");
    // The argument carries its own article, as in "il giorno di inizio", because the sentence
    // around it is the same for days and months.
    const auto missing = [](const char* what) {
        return QStringLiteral("Attenzione: indicare %1 intervallo selezionandolo dall'elenco a cascata.")
            .arg(QString::fromUtf8(what));
    };
    struct Case
    {
        const char* year;
        const char* startDay;
        const char* startMonth;
        const char* endDay;
        const char* endMonth;
        // A date that does not exist sends the focus to its day list, not to the month; a reversed
        // interval gives None.
        IntervalField focus;
        bool ok;
        QString message;
        // Both stay empty while a choice is missing. The end is built only once the start is a
        // real date, so 31 Febbraio leaves it empty.
        const char* start; // the date texts as built
        const char* end;
    };
    // A month of only a space counts as missing, and month names are read in any of the cases
    // shown: Febbraio, febbraio, APRILE.
    const Case cases[] = {
        // The year first, even with every list empty.
        {"202", "", "", "", "", IntervalField::Year, false, YearWarningText(), "", ""},
        {"2024", "", "Marzo", "05", "Marzo", IntervalField::StartDay, false, missing("il giorno di inizio"),
         "", ""},
        {"2024", "01", " ", "05", "Marzo", IntervalField::StartMonth, false, missing("il mese di inizio"), "",
         ""},
        {"2024", "01", "Marzo", "", "Marzo", IntervalField::EndDay, false, missing("il giorno di fine"), "",
         ""},
        {"2024", "01", "Marzo", "05", "", IntervalField::EndMonth, false, missing("il mese di fine"), "", ""},
        {"2024", "31", "Febbraio", "05", "Marzo", IntervalField::StartDay, false,
         QStringLiteral("Attenzione: la data 31/02/2024 di inizio intervallo non esiste.") + advice,
         "31/02/2024", ""},
        {"2023", "29", "febbraio", "05", "Marzo", IntervalField::StartDay, false,
         QStringLiteral("Attenzione: la data 29/02/2023 di inizio intervallo non esiste.") + advice,
         "29/02/2023", ""},
        {"2024", "01", "Marzo", "31", "APRILE", IntervalField::EndDay, false,
         QStringLiteral("Attenzione: la data 31/04/2024 di fine intervallo non esiste.") + advice,
         "01/03/2024", "31/04/2024"},
        {"2024",
         "29",
         "Febbraio",
         "29",
         "Febbraio",
         IntervalField::None,
         true,
         {},
         "29/02/2024",
         "29/02/2024"},
        {"2024", "05", "Marzo", "04", "Marzo", IntervalField::None, false,
         QStringLiteral(
             "Attenzione: la data di fine intervallo (04/03/2024) non può essere anteriore a quella di "
             "inizio intervallo (05/03/2024).") +
             Break +
             QStringLiteral(
                 "Per poter visualizzare il riepilogo è necessario indicare un intervallo di tempo valido."),
         "05/03/2024", "04/03/2024"},
    };
    for (const Case& c : cases) {
        const IntervalCheck check = CheckPickedInterval(
            QString::fromUtf8(c.year), QString::fromUtf8(c.startDay), QString::fromUtf8(c.startMonth),
            QString::fromUtf8(c.endDay), QString::fromUtf8(c.endMonth));
        SCOPED_TRACE(std::string(c.year) + " " + c.startDay + " " + c.startMonth + " " + c.endDay + " " +
                     c.endMonth);
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.message, c.message);
        // Warnings belong to a wrong year or a missing choice, which leave no start text. A date
        // that does not exist has its text already built, so 31/02/2024 expects false.
        EXPECT_EQ(check.warning, !c.ok && (c.focus == IntervalField::Year || check.start.isEmpty()));
        EXPECT_EQ(check.focus, c.focus);
        // Refused dates keep their text too, such as 31/04/2024, so the texts are compared for
        // every case.
        EXPECT_EQ(check.start, QString::fromUtf8(c.start));
        EXPECT_EQ(check.end, QString::fromUtf8(c.end));
    }
}
