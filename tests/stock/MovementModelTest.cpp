/*
 * Checks the rules behind the movement windows without opening any: how a card lies in its record,
 * how totals and quantities are worked out, and how the summary picks, adds up and prints cards.
 * Most tests run a table of inputs through one function and compare the returned text or result.
 * Records are built in memory, and the only test that needs a folder is the one on file names.
 * Figures are Italian text with a decimal comma throughout, so the expected values fix the
 * rounding and the written form at once.
 */
#include <common/DateInterval.h>
#include <stock/MovementModel.h>
#include <stock/StockMovementRecord.h>

#include "FileBytes.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(StockMovementRecord, FieldsLieWhereTheYearFilesHaveThem)
{
    // The layout is the file format, so a changed capacity shifts every later field and makes
    // existing year files unreadable. CostoUni, Quant and CostoTot lie 16 bytes apart, a length
    // byte and 15 characters, which is where the limit on stored numbers comes from.
    const RecordLayout& layout = StockMovementLayout();
    EXPECT_EQ(layout.size(), 2937);
    EXPECT_EQ(layout.fieldCount(), 20);
    const std::pair<const char*, int> offsets[] = {
        {"Recapiti", 251},  {"Data", 334},       {"Codice", 345},  {"CostoUni", 1129}, {"Quant", 1145},
        {"CostoTot", 1161}, {"DaSaldare", 1428}, {"File01", 1431}, {"Desc01", 2184},   {"Desc03", 2686},
    };
    for (const auto& [field, offset] : offsets)
        EXPECT_EQ(layout.offset(layout.indexOf(field)), offset) << field;

    Record card(layout);
    card.setFlag(QStringLiteral("DaSaldare"), true);
    // The first byte counts the text bytes after it, and the text takes one byte per character,
    // with the accented letter as 0xEC. These 3 bytes fill the slot up to File01 at 1431. In the
    // literal, \x02 ends at S only because S is no hex digit.
    EXPECT_EQ(card.bytes().mid(1428, 3), QByteArray("\x02S\xEC"));
}

TEST(StockMovementRecord, LoadsAndUnloadsOfAYearAreSeparateFiles)
{
    // MovementFilePath is given no folder, yet its result has to lie in this one, so the
    // TestFolder must exist before the calls.
    TestFolder folder;
    EXPECT_EQ(MovementFilePath(QStringLiteral("2026"), MovementKind::Load),
              folder.file(QStringLiteral("2026.odc")));
    EXPECT_EQ(MovementFilePath(QStringLiteral("2026"), MovementKind::Unload),
              folder.file(QStringLiteral("2026.ods")));
}

TEST(MovementCalculation, TotalIsExactAndNeverInventsZeros)
{
    struct Case
    {
        const char* costoUni;
        const char* quant;
        const char* total; // empty: refused at `fault`
        // The default lets accepted rows leave the fault out.
        const char* fault = "";
    };
    // Rounding comes last and goes to two decimals: 1,2345 x 2 = 2,469 gives 2,47. Rounding the
    // unit cost to 1,23 first would give 2,46.
    const Case cases[] = {
        {"12,5", "4", "50,00"},
        {"0,335", "3", "1,01"},
        {"1,2345", "2", "2,47"},
        {"1,172", "2,5", "2,93"},
        {"", "", "0,00"},
        {"1,,5", "3", "", "txtCostoUni"},
        {"2", "abc", "", "txtQuant"},
        // However long: the record decides at Save whether it fits.
        {"9999999999999", "100", "999999999999900,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.costoUni) + " x " + c.quant);
        // The old total of 7 is there to be overwritten or kept: the comparison of all three
        // numbers after a refusal would show it if it had changed.
        const MovementNumbers card{QString::fromUtf8(c.costoUni), QString::fromUtf8(c.quant),
                                   QStringLiteral("7")};
        const MovementCalculation result = CalculateMovementTotal(card);
        if (*c.total) {
            ASSERT_TRUE(result.ok());
            EXPECT_EQ(result.numbers.costoTot, QString::fromUtf8(c.total));
        } else {
            EXPECT_EQ(result.faultField, QString::fromUtf8(c.fault));
            EXPECT_EQ(result.numbers, card); // the card keeps what the user typed
            EXPECT_FALSE(MovementCalculationFaultText(result, QStringLiteral("il costo unitario")).isEmpty());
        }
    }
    const MovementCalculation empty = CalculateMovementTotal({});
    // Empty input comes back written out as zeros, the cost and total with two decimals but the
    // quantity as a plain 0.
    EXPECT_EQ(empty.numbers, (MovementNumbers{"0,00", "0", "0,00"}));
}

TEST(MovementQuantity, TypedQuantitiesStayWholeAndAPickedOneKeepsItsDecimals)
{
    // The function itself keeps decimals, up to four, so 2,5 stays; typed quantities are whole
    // because the card's field refuses the comma key. Unreadable text becomes 0 here, whereas
    // CalculateMovementTotal refuses the same abc as a quantity.
    const std::pair<const char*, const char*> cases[] = {
        {"007", "7"}, {"", "0"}, {"abc", "0"}, {"2,5", "2,5"}, {"1,23456", "1,2346"}, {"10", "10"},
    };
    for (const auto& [typed, left] : cases)
        EXPECT_EQ(MovementQuantityText(QString::fromUtf8(typed)), QString::fromUtf8(left)) << typed;
}

TEST(MovementListLine, ColumnsKeepTheirWidthsAndTheTotalIsWhole)
{
    Record card(StockMovementLayout());
    card.setText(QStringLiteral("Data"), QStringLiteral("05/03/2026"));
    card.setText(QStringLiteral("Codice"), QStringLiteral("A1"));
    card.setText(QStringLiteral("Quant"), QStringLiteral("2,5"));
    card.setText(QStringLiteral("Tipologia"), QStringLiteral("Ricambi"));
    // 50 characters are more than the column holds, so the line shows the cut at 37; the shorter
    // values show the padding.
    card.setText(QStringLiteral("Descrizione"), QString(50, u'd'));
    card.setText(QStringLiteral("CostoTot"), QStringLiteral("1234,50"));
    const QString line = BuildListLine(MovementListLine(), card);
    EXPECT_EQ(line, QStringLiteral("Data: 05/03/2026  Cod. A1") + QString(16, u' ') +
                        QStringLiteral("  Quant. 2,5") + QString(7, u' ') + QStringLiteral("  Tipo Ricambi") +
                        QString(21, u' ') + QStringLiteral("  ") + QString(37, u'd') +
                        QStringLiteral("  Tot. € 1234,50"));
    // The columns are 18 characters for the code, 10 for the quantity, 28 for the type and 37 for
    // the description. With the date, captions and gaps that puts the total at 143; it comes last,
    // so it needs no padding and its length moves nothing.
    EXPECT_EQ(line.indexOf(QStringLiteral("1234,50")), 143);
}

// The texts as picked, in the argument order of CheckPickedInterval; the table rows are
// positional, so the two orders have to stay the same.
struct IntervalInput
{
    const char* anno;
    const char* giornoInizio;
    const char* meseInizio;
    const char* giornoFine;
    const char* meseFine;
};

// One row of the interval table. The start and end texts are compared for refused rows too,
// because they show how far the check got before it stopped.
struct IntervalCase
{
    const char* name;
    IntervalInput input;
    const char* start;
    const char* end;
    const char* message; // prefix; empty: accepted
    bool warning;        // a warning box, else the plain box
    IntervalField focus;
};

TEST(SummaryInterval, ChecksRunInOrderWithTheirMessageBoxAndFocus)
{
    // Each row fails at one check with the earlier ones passed, which fixes their order. A missing
    // choice gives a warning box, an impossible date or reversed order the plain one. For 31 April
    // the end stays empty although 1 May was picked, because the check stops at the start date.
    // Month names match in any letter case, and a start equal to the end is accepted.
    const IntervalCase cases[] = {
        {"three-digit year",
         {"202", "", "", "", ""},
         "",
         "",
         "Attenzione: indicare l'anno solare",
         true,
         IntervalField::Year},
        {"year with a letter",
         {"20a6", "01", "Marzo", "02", "Marzo"},
         "",
         "",
         "Attenzione: indicare l'anno solare",
         true,
         IntervalField::Year},
        {"start day first",
         {"2024", "", "", "", ""},
         "",
         "",
         "Attenzione: indicare il giorno di inizio",
         true,
         IntervalField::StartDay},
        {"end month",
         {"2024", "01", "Marzo", "02", " "},
         "",
         "",
         "Attenzione: indicare il mese di fine",
         true,
         IntervalField::EndMonth},
        {"31 April",
         {"2024", "31", "Aprile", "01", "Maggio"},
         "31/04/2024",
         "",
         "Attenzione: la data 31/04/2024 di inizio intervallo non esiste.",
         false,
         IntervalField::StartDay},
        {"29 February 2023",
         {"2023", "01", "Gennaio", "29", "febbraio"},
         "01/01/2023",
         "29/02/2023",
         "Attenzione: la data 29/02/2023 di fine intervallo non esiste.",
         false,
         IntervalField::EndDay},
        {"29 February 2024",
         {"2024", "29", "FEBBRAIO", "29", "Febbraio"},
         "29/02/2024",
         "29/02/2024",
         "",
         true,
         IntervalField::None},
        {"start after end",
         {"2026", "10", "Maggio", "09", "Maggio"},
         "10/05/2026",
         "09/05/2026",
         "Attenzione: la data di fine intervallo (09/05/2026) non può essere anteriore a quella di inizio "
         "intervallo (10/05/2026).",
         false,
         IntervalField::None},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = [](const char* value) { return QString::fromUtf8(value); };
        const IntervalCheck result =
            CheckPickedInterval(text(c.input.anno), text(c.input.giornoInizio), text(c.input.meseInizio),
                                text(c.input.giornoFine), text(c.input.meseFine));
        EXPECT_EQ(result.start, text(c.start));
        EXPECT_EQ(result.end, text(c.end));
        // An accepted row ends here, so its warning and focus columns are not compared.
        if (!*c.message) {
            EXPECT_TRUE(result.ok) << result.message.toStdString();
            continue;
        }
        // Only the beginning is compared, which lets the table shorten the longer messages.
        EXPECT_TRUE(result.message.startsWith(text(c.message))) << result.message.toStdString();
        EXPECT_EQ(result.warning, c.warning);
        EXPECT_EQ(result.focus, c.focus);
    }
}

// Fills just the three fields that the summary tests depend on; the dates and totals may be
// unreadable on purpose.
Record Movement(const char* date, const char* code, const char* total)
{
    Record card(StockMovementLayout());
    card.setText(QStringLiteral("Data"), QString::fromUtf8(date));
    card.setText(QStringLiteral("Codice"), QString::fromUtf8(code));
    card.setText(QStringLiteral("CostoTot"), QString::fromUtf8(total));
    return card;
}

TEST(MovementSummary, FilterAndIntervalEndsSelectTheRecords)
{
    const SummarySelection march{QStringLiteral("ab12"), QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const SummarySelection blanks{QStringLiteral("   "), QDate(2026, 3, 1), QDate(2026, 3, 31)};
    struct Case
    {
        // A reference, so both selections have to be declared before the table and outlive it.
        const SummarySelection& selection;
        const char* date;
        const char* code;
        std::optional<bool> included;
    };
    // Both end days count as inside. The filter matches anywhere in the code and ignores case, so
    // ab12 finds XAB12, but a space within the code breaks the match. A blank filter accepts even
    // an empty code.
    const Case cases[] = {
        {march, "01/03/2026", "XAB12", true},
        {march, "31/03/2026", "Ab12", true},
        {march, "01/04/2026", "ab12", false},
        {march, "15/03/2026", "", false},
        {march, "15/03/2026", "ab 12", false},
        {blanks, "15/03/2026", "", true},
        // A date that is none gives no answer: the list leaves the card out and counts it.
        {march, "32/03/2026", "ab12", std::nullopt},
        {blanks, "", "", std::nullopt},
    };
    // Comparing optionals keeps "no answer" apart from "not included": std::nullopt is not equal
    // to false.
    for (const Case& c : cases)
        EXPECT_EQ(SummaryIncludes(c.selection, Movement(c.date, c.code, "1")), c.included) << c.date << " " << c.code;
    EXPECT_EQ(SummaryFilterTitle(QStringLiteral("   ")), QStringLiteral("Tutti gli articoli"));
    // The title drops the outer blanks but keeps the letters as the user typed them.
    EXPECT_EQ(SummaryFilterTitle(QStringLiteral(" ab12 ")), QStringLiteral("ab12"));
}

TEST(MovementSummary, TotalIsExactAndAnUnreadableOneIsLeftOut)
{
    // The sum is kept exact and only the label is formatted, with two decimals or more where
    // needed. 0,00005 + 0,00005 gives 0,0001; rounding each to four decimals first would give
    // 0,0002, and to two would lose both.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"10,10", "20,20"}, "€ 30,30"},      {{"5"}, "€ 5,00"},
        {{"1000,00", "234,50"}, "€ 1234,50"}, {{}, "€ 0,00"},
        {{"0,00005", "0,00005"}, "€ 0,0001"},
    };
    for (const auto& [totals, label] : cases) {
        MovementTotal total;
        for (const char* value : totals)
            total.add(Movement("01/01/2026", "A", value));
        EXPECT_EQ(total.label(), QString::fromUtf8(label));
    }
    MovementTotal total;
    total.add(Movement("01/01/2026", "A", "2"));
    // The amount has to be read completely before the sum is touched, so that a caller can catch
    // the exception, leave that card out and go on with the same total.
    EXPECT_THROW(total.add(Movement("01/01/2026", "A", "due")), UnreadableMovement);
    EXPECT_EQ(total.label(), QStringLiteral("€ 2,00"));
}

TEST(MovementSummary, PrintAddsTheSeparatorAndThreeAlignedClosingLines)
{
    const QStringList memo =
        SummaryPrintLines({"a", "b", "c"}, SummaryIntervalText("01/03/2026", "31/03/2026"),
                          QStringLiteral("3"), QStringLiteral("€ 30,30"));
    // Three list lines, one separator and three closing lines make 7. An ASSERT, because the
    // indexes below would run past the end of a shorter list.
    ASSERT_EQ(memo.size(), 7);
    EXPECT_EQ(memo[3], QStringLiteral("- - - - - - - - - - - - - - - -"));
    // The captions are padded so that all three values start at column 27: 23 characters and 4
    // spaces here, 18 and 9 on the next line, 15 and 12 on the last.
    EXPECT_EQ(memo[4], QStringLiteral("INTERVALLO SELEZIONATO:    Dal   01/03/2026   al   31/03/2026"));
    EXPECT_EQ(memo[5], QStringLiteral("NUMERO OPERAZIONI:         3"));
    EXPECT_EQ(memo[6], QStringLiteral("IMPORTO TOTALE:            € 30,30"));
}

} // namespace
