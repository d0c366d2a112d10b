#include <einvoice/IncomeFigures.h>

#include "IncomeFixtures.h"
#include "TestFolder.h"

#include <common/RecordFile.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The twelve rounded sums as texts, January first.
QStringList Figures(const MonthlyIncome& income)
{
    QStringList figures;
    for (const MonthPoint& point : income.points())
        figures << point.text();
    return figures;
}

} // namespace

TEST(MonthlyIncome, AddsEachMonthExactlyAndLeavesOutWhatItCannotRead)
{
    TestFolder folder;
    ArchiveInvoice({{"Data", "10/03/2023"}, {"TotFattura", "100,40"}});
    ArchiveInvoice({{"Data", "28/03/2023"}, {"TotFattura", "0,20"}});
    ArchiveInvoice({{"Data", "02/05/2023"}, {"TotFattura", "1234,50"}});
    ArchiveInvoice({{"Data", "31/07/2023"}, {"TotFattura", "1234,49"}});
    ArchiveInvoice({{"Data", "5/3/2023"}, {"TotFattura", "7"}}); // day and month of one digit
    // A credit note is income like an invoice.
    ArchiveInvoice(
        {{"TipoDocumento", "TD04 - Nota di credito"}, {"Data", "15/12/2023"}, {"TotFattura", "50"}});
    // Another year: passed over, its total never read.
    ArchiveInvoice({{"Data", "10/03/2022"}, {"TotFattura", "999"}});
    ArchiveInvoice({{"Data", "11/03/2022"}});
    // Unreadable: left out and counted, never added as nothing.
    ArchiveInvoice({{"Data", "12/03/2023"}});                          // empty total
    ArchiveInvoice({{"Data", "13/03/2023"}, {"TotFattura", "12.50"}}); // point as separator
    ArchiveInvoice({{"TotFattura", "7"}});                             // no date

    const MonthlyIncome income = ReadMonthlyIncome(InvoiceFilePath(), QStringLiteral("2023"));
    EXPECT_EQ(Figures(income),
              QStringList({"0", "0", "108", "0", "1235", "0", "1234", "0", "0", "0", "0", "50"}));
    EXPECT_EQ(income.skipped, 3);
}

// The chart and the income summary read an invoice's date alike: an invoice the summary lists and
// adds stands in its month of the chart, and one the summary cannot place is left out of both.
TEST(MonthlyIncome, ReadsTheDatesTheSummaryReads)
{
    const IncomeSelection april{{}, {}, QDate(2026, 4, 1), QDate(2026, 4, 30)};
    const struct
    {
        const char* date;
        bool readable;
    } cases[] = {
        {"05/04/2026", true}, {"5/4/2026", true},    {"5/04/2026", true},   {" 5/4/2026 ", true},
        {"5/4/26", false},    {"31/04/2026", false}, {"05-04-2026", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        Record invoice(InvoiceLayout());
        invoice.setText(QStringLiteral("Data"), QString::fromLatin1(c.date));
        invoice.setText(TotFatturaField, QStringLiteral("12"));
        MonthlyIncome income;
        if (c.readable) {
            EXPECT_TRUE(IncomeSummaryTest(april).includes(invoice));
            income.add(invoice, QStringLiteral("2026"));
            EXPECT_EQ(income.sums[3], Decimal(12));
        } else {
            EXPECT_THROW(IncomeSummaryTest(april).includes(invoice), UnreadableInvoice);
            EXPECT_THROW(income.add(invoice, QStringLiteral("2026")), UnreadableInvoice);
        }
    }
}

TEST(MonthlyIncome, PointsKeepMonthOrderNamesAndColours)
{
    TestFolder folder;
    const MonthlyIncome income = ReadMonthlyIncome(InvoiceFilePath(), QStringLiteral("2024"));
    EXPECT_FALSE(QFile::exists(InvoiceFilePath())); // a missing archive reads empty, uncreated
    const std::vector<MonthPoint> points = income.points();
    ASSERT_EQ(points.size(), 12u);
    const std::pair<const char*, quint32> expected[] = {
        {"Gennaio", 0xFFFF0000}, {"Febbraio", 0xFF0000FF}, {"Marzo", 0xFFFFE4C4},
        {"Aprile", 0xFFFF00FF},  {"Maggio", 0xFFC0DCC0},   {"Giugno", 0xFFFFFF00},
        {"Luglio", 0xFF00FF00},  {"Agosto", 0xFFC0C0C0},   {"Settembre", 0xFFF0FBFF},
        {"Ottobre", 0xFF87CEEB}, {"Novembre", 0xFF800000}, {"Dicembre", 0xFF008000},
    };
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].label, QString::fromLatin1(expected[i].first));
        EXPECT_EQ(points[i].rgb, expected[i].second);
        EXPECT_EQ(points[i].text(), QStringLiteral("0"));
    }
    EXPECT_EQ(income.skipped, 0);
}

// A month below zero cannot be a slice: the pie names it with its figure. A month that only
// rounds to zero, or whose credit notes do not outweigh its invoices, is no such month.
TEST(MonthlyIncome, APieNamesTheMonthsBelowZeroItLeavesOut)
{
    TestFolder folder;
    ArchiveInvoice({{"Data", "10/01/2025"}, {"TotFattura", "500,00"}});
    ArchiveInvoice({{"Data", "03/03/2025"}, {"TotFattura", "-120,00"}});
    ArchiveInvoice({{"Data", "04/05/2025"}, {"TotFattura", "100,00"}});
    ArchiveInvoice({{"Data", "05/05/2025"}, {"TotFattura", "-30,00"}});
    ArchiveInvoice({{"Data", "06/06/2025"}, {"TotFattura", "-0,40"}});
    ArchiveInvoice({{"Data", "07/07/2025"}, {"TotFattura", "-35,50"}});
    ArchiveInvoice({{"Data", "08/07/2024"}, {"TotFattura", "-99,00"}}); // another year
    ArchiveInvoice({{"Data", "09/02/2024"}, {"TotFattura", "-30,00"}});
    ArchiveInvoice({{"Data", "10/11/2024"}, {"TotFattura", "-0,50"}});

    const auto leftOut = [](const char* year) {
        return PieLeftOutText(ReadMonthlyIncome(InvoiceFilePath(), QString::fromLatin1(year)).points());
    };
    // The figures are the chart's own, whole euros as every figure under "Tutti gli importi sono
    // arrotondati all'euro", rounded half away from zero.
    EXPECT_EQ(leftOut("2025"), QStringLiteral("Mesi esclusi (saldo negativo): Marzo -120; Luglio -36"));
    EXPECT_EQ(leftOut("2024"),
              QStringLiteral("Mesi esclusi (saldo negativo): Febbraio -30; Luglio -99; Novembre -1"));
    EXPECT_EQ(leftOut("2023"), QString()); // nothing below zero, nothing to say
}

TEST(MonthlyIncome, ArchiveThatCannotBeOpenedIsReported)
{
    TestFolder folder;
    // A folder where the archive should be: it can be neither read nor created.
    ASSERT_TRUE(QDir(folder.path()).mkdir(InvoiceFileName));
    EXPECT_THROW(ReadMonthlyIncome(InvoiceFilePath(), QStringLiteral("2024")), ArchiveError);
}

TEST(IncomeSummary, SelectsByFiltersAndPeriodAndLeavesOutUnreadableDates)
{
    const IncomeSelection all{{}, {}, QDate(2024, 3, 1), QDate(2024, 3, 31)};
    const IncomeSelection filtered{QStringLiteral("rss"), QStringLiteral("consulenza "), QDate(2024, 3, 1),
                                   QDate(2024, 3, 31)};
    const IncomeSelection blank{QStringLiteral("   "), QStringLiteral(" "), QDate(2024, 3, 1),
                                QDate(2024, 3, 31)};
    EXPECT_EQ(IncomeFilterCount(all), 0);
    EXPECT_EQ(IncomeFilterCount(filtered), 2);
    EXPECT_EQ(IncomeFilterCount(blank), 0);

    struct Case
    {
        const char* date;
        const char* total;
        const char* codFisc;
        const char* desc;
        const IncomeSelection& selection;
        bool listed;
    };
    const Case cases[] = {
        {"01/03/2024", "10", "", "", all, true},  // first day of the period
        {"31/03/2024", "10", "", "", all, true},  // last day
        {"01/04/2024", "10", "", "", all, false}, // the day after
        {"29/02/2024", "10", "", "", all, false}, // the day before
        {"15/03/2024", "", "", "", all, false},   // no total: nothing to add
        {"15/03/2024", "10", "RSSMRA80A01H501U", "Consulenza tecnica", filtered, true},
        {"15/03/2024", "10", "RSSMRA80A01H501U", "Consulenza", filtered, false}, // the filter's space
        {"15/03/2024", "10", "BNCLRA80A01H501U", "Consulenza tecnica", filtered, false},
        {"15/03/2024", "10", "BNCLRA80A01H501U", "", blank, true},
        {"gg/mm/aaaa", "10", "BNCLRA80A01H501U", "", filtered, false}, // filtered out before its date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.codFisc + " " + c.desc);
        Record invoice(InvoiceLayout());
        invoice.setText(QStringLiteral("Data"), QString::fromLatin1(c.date));
        invoice.setText(TotFatturaField, QString::fromLatin1(c.total));
        invoice.setText(QStringLiteral("CodFiscCliente"), QString::fromLatin1(c.codFisc));
        invoice.setText(QStringLiteral("DescBene01"), QString::fromLatin1(c.desc));
        EXPECT_EQ(IncomeSummaryTest(c.selection).includes(invoice), c.listed);
    }

    Record undated(InvoiceLayout());
    undated.setText(TotFatturaField, QStringLiteral("10"));
    EXPECT_THROW(IncomeSummaryTest(all).includes(undated), UnreadableInvoice);
}

TEST(IncomeSummary, TotalIsExactAndShownWithTwoToFourDecimals)
{
    struct Case
    {
        std::vector<const char*> totals;
        const char* label;
    };
    const Case cases[] = {
        {{}, "0,00"},
        {{"1234", "0,5"}, "1234,50"},
        {{"100"}, "100,00"},
        {{"0,1", "0,025"}, "0,125"},
        {{"100,40", "-0,20", "0,1"}, "100,30"}, // a credit note stored with its sign
        {{"0,00005"}, "0,0001"},
    };
    for (const Case& c : cases) {
        IncomeTotal total;
        for (const char* text : c.totals) {
            Record invoice(InvoiceLayout());
            invoice.setText(TotFatturaField, QString::fromLatin1(text));
            total.add(invoice);
        }
        EXPECT_EQ(total.label(), QString::fromLatin1(c.label));
    }

    IncomeTotal total;
    Record invoice(InvoiceLayout());
    invoice.setText(TotFatturaField, QStringLiteral("5"));
    total.add(invoice);
    invoice.setText(TotFatturaField, QStringLiteral("---"));
    EXPECT_THROW(total.add(invoice), UnreadableInvoice);
    EXPECT_EQ(total.label(), QStringLiteral("5,00"));
}

TEST(IncomeSummary, PrintEndsWithPeriodTotalAndWhatWasLeftOut)
{
    const QString period = QStringLiteral("Dal   01/03/2024   al   31/03/2024");
    EXPECT_EQ(IncomePrintLines({QStringLiteral("Doc. n. 1")}, period, QStringLiteral("10,00"), 0),
              QStringList({QStringLiteral("Doc. n. 1"), QStringLiteral("- - - - - - - - - - - - - - - -"),
                           QStringLiteral("INTERVALLO SELEZIONATO:    ") + period,
                           QStringLiteral("TOTALE IMPORTI INCASSATI:  € 10,00")}));
    EXPECT_EQ(
        IncomePrintLines({}, period, QStringLiteral("0,00"), 2).last(),
        QStringLiteral("Attenzione: 2 fatture dell'archivio non sono leggibili (data o importo totale) e non "
                       "compaiono nel riepilogo."));
    EXPECT_EQ(IncomeFilterTitle(QStringLiteral("  ")), QStringLiteral("- - -"));
    EXPECT_EQ(IncomeFilterTitle(QStringLiteral(" RSS ")), QStringLiteral("RSS"));
}

TEST(ChartCopies, AnswerBecomesACopyCount)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"", 1},
        {"   ", 1},
        {"abc", 1},
        {" 3", 1},
        {"3 ", 1},
        {"3", 3},
        {"003", 3},
        {"0", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [answer, copies] : cases)
        EXPECT_EQ(CopiesAnswer(QString::fromLatin1(answer)), copies) << answer;
}
