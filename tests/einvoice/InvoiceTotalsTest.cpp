/*
 * Checks the money arithmetic of an invoice, from typed row texts to row amounts, VAT summary
 * lines and document totals. CalculateTotals reads the rows, fills in defaults and amounts and
 * writes the three totals into the model, or returns a failure and leaves the model alone;
 * BuildVatSummary and GroupRowsByVat then work on the same rows. The rule tying them together is
 * where rounding happens: rows keep up to four decimals, their exact sum is rounded to cents once
 * for each line, tax is taken from that rounded line, and the totals are sums of lines. The
 * figures are chosen so that rounding at another point gives a different cent.
 */
#include <einvoice/InvoiceTotals.h>
#include <einvoice/VatSummary.h>

#include <gtest/gtest.h>

namespace {

// The typed part of a row. Trailing members can be left out of an initializer, so {"", "7"} is a
// row with a price and nothing else but the default description.
struct RowInput
{
    const char* quantity = "";
    const char* price = "";
    const char* discount = "";
    const char* rate = "";
    const char* natura = "";
    const char* description = "Servizio";
};

// Overwrites the six input columns, so calling it again for a row replaces the earlier input. The
// two calculated columns, Imponibile and PrezzoTot, are not touched.
void setRow(InvoiceModel& model, int number, const RowInput& input)
{
    InvoiceRow& row = model.row(number);
    row.text(RowColumn::Quant) = input.quantity;
    row.text(RowColumn::PrezzoUni) = input.price;
    row.text(RowColumn::PercSconto) = input.discount;
    row.text(RowColumn::PercIva) = input.rate;
    row.text(RowColumn::Esenz) = input.natura;
    row.text(RowColumn::DescBene) = input.description;
}

const QStringList DefaultRates = {"22,00", "10,00", "5,00"};

} // namespace

TEST(InvoiceTotals, RowAmounts)
{
    struct Case
    {
        RowInput row;
        const char* quantity; // after the defaults
        const char* price;
        const char* taxable;
        const char* gross;
    };
    const Case cases[] = {
        {{"2,00", "10,5000", "", "22,00"}, "2,00", "10,5000", "21,00", "25,62"},
        {{"", "5,0000", "", ""}, "1,00", "5,0000", "5,00", "5,00"},   // empty quantity, empty rate
        {{"2,00", " ", "", "22,00"}, "2,00", "0,00", "0,00", "0,00"}, // empty price
        {{"3", "10", "10,00", "10,00"}, "3", "10", "27,00", "29,70"}, // discount
        {{"1,00", "1,2345", "50,00", "22,00"},
         "1,00",
         "1,2345",
         "0,6173",
         "0,753"}, // a half at 4 decimals goes up
        {{"1,00", "0,0001", "50,00", "22,00"}, "1,00", "0,0001", "0,0001", "0,0001"},
        {{"1,00", "0,0002", "30,00", "22,00"},
         "1,00",
         "0,0002",
         "0,0001",
         "0,0002"}, // gross from the exact taxable
        {{"1,00", "1,2345", "200,00", "22,00"},
         "1,00",
         "1,2345",
         "-1,2345",
         "-1,5061"}, // negative: away from zero
        {{"1,00", "1,0000", "150,00", "22,00"}, "1,00", "1,0000", "-0,50", "-0,61"},
        {{"99999", "99999999999,99", "", ""},
         "99999",
         "99999999999,99",
         "9999899999999000,01",
         "9999899999999000,01"},
    };
    for (const Case& c : cases) {
        InvoiceModel model;
        // Row 2 is used while row 1 stays blank, so the calculation may not stop at the first
        // unused row.
        setRow(model, 2, c.row);
        ASSERT_EQ(CalculateTotals(model), std::nullopt);
        const InvoiceRow& row = model.row(2);
        const std::string what = std::string(c.row.quantity) + " x " + c.row.price;
        EXPECT_EQ(row.text(RowColumn::Quant), c.quantity) << what;
        EXPECT_EQ(row.text(RowColumn::PrezzoUni), c.price) << what;
        EXPECT_EQ(row.text(RowColumn::PercSconto), c.row.discount) << what; // never written
        // Amounts show at least two and at most four decimals. With price 1,2345 and discount 50
        // the taxable amount is 0,61725 and is shown as 0,6173.
        EXPECT_EQ(row.text(RowColumn::Imponibile), c.taxable) << what;
        // The gross amount starts from the unrounded taxable one: 0,0002 less 30% is 0,00014,
        // shown as 0,0001, and with 22% it is 0,0001708, shown as 0,0002. The last case has 18
        // significant digits, more than a double holds, so the arithmetic has to stay decimal.
        EXPECT_EQ(row.text(RowColumn::PrezzoTot), c.gross) << what;
    }
}

TEST(InvoiceTotals, RowsNotInUseLoseTheirAmountsAndCountNowhere)
{
    InvoiceModel model;
    setRow(model, 1, {"1", "10", "", "22,00"});
    model.row(2).text(RowColumn::Imponibile) = "500,00"; // left from an earlier edit
    model.row(2).text(RowColumn::PrezzoTot) = "610,00";
    model.row(3).text(RowColumn::Quant) = "  ";
    ASSERT_EQ(CalculateTotals(model), std::nullopt);
    // Amounts of a row no longer in use are cleared and not merely skipped, otherwise they would
    // be saved and shown beside an empty row.
    EXPECT_EQ(model.row(2).text(RowColumn::Imponibile), "");
    EXPECT_EQ(model.row(2).text(RowColumn::PrezzoTot), "");
    // The blanks stay as typed: the default quantity "1,00" is given only to rows in use.
    EXPECT_EQ(model.row(3).text(RowColumn::Quant), "  ");
    // Row 1 alone, 10 plus 22%; the stale 500,00 and 610,00 add nothing.
    EXPECT_EQ(model.text("TotFattura"), "12,20");

    InvoiceModel nothing;
    ASSERT_EQ(CalculateTotals(nothing), std::nullopt);
    // An invoice without rows has totals of zero, not empty texts.
    for (const char* total : {"AllImponibile", "AllImposta", "TotFattura"})
        EXPECT_EQ(nothing.text(total), "0,00");
}

TEST(InvoiceTotals, AnUnreadableNumberNamesItsFieldAndChangesNothing)
{
    struct Case
    {
        int row;
        RowInput input;
        // The component the failure must name, with the row number in two digits.
        const char* component;
    };
    const Case cases[] = {
        {1, {"1.5", "10"}, "txtQuant01"},
        {12, {"", "1,2,3"}, "txtPrezzoUni12"},
        {25, {"1", "10", "5%"}, "txtPercSconto25"},
        {50, {"1", "10", "", "22 %"}, "txtPercIva50"},
    };
    for (const Case& c : cases) {
        InvoiceModel model;
        // This row is valid but has an empty quantity, which a successful run would fill with
        // "1,00". If rows were written while they are still being checked, the bad number further
        // down would come too late and the comparison below would show it.
        setRow(model, 1, {"", "7"});
        setRow(model, c.row, c.input); // row 1 is replaced when it is the one tested
        // A text no calculation can produce, so any write to the total becomes visible.
        model.setText("TotFattura", "---");
        const InvoiceModel before = model;
        const auto failure = CalculateTotals(model);
        ASSERT_TRUE(failure.has_value()) << c.component;
        // Besides the message the failure says where to go: the section, the page of rows holding
        // the row, and the component itself.
        EXPECT_EQ(*failure, (CheckFailure{"Attenzione: il valore indicato non è un numero valido.",
                                          InvoiceSection::Rows, RowPageOf(c.row), c.component}));
        // Comparing the records covers the stored fields in one step, the calculated columns and
        // totals included.
        EXPECT_EQ(model.toRecord().bytes(), before.toRecord().bytes()) << c.component;
    }
}

TEST(InvoiceTotals, TotalsAndSummaryReconcile)
{
    struct Line
    {
        int line; // 0..2 rate lines, 3 + nature index for nature lines
        const char* taxable;
        const char* tax;
    };
    struct Case
    {
        const char* what;
        // Placed in rows 1, 2 and so on, in this order.
        std::vector<RowInput> rows;
        QStringList rates;
        std::vector<Line> lines; // every line not listed stays empty
        const char* taxable;
        const char* vat;
        const char* total;
    };
    // Three traces show the rule. 100,023 at 22% is rounded to 100,02 first, so the tax is 22,0044
    // and gives 22,00; from the exact amount it would be 22,01. Two rows of 1,005 on different
    // lines give 1,01 each and a total of 2,02, while on one shared line they are added first and
    // give 2,01.
    const Case cases[] = {
        {"tax from the rounded line",
         {{"1", "0,625", "", "22,00"}},
         DefaultRates,
         {{0, "0,63", "0,14"}},
         "0,63",
         "0,14",
         "0,77"},
        {"tax from the rounded line, not from the rows' sum",
         {{"1", "100,023", "", "22,00"}},
         DefaultRates,
         {{0, "100,02", "22,00"}},
         "100,02",
         "22,00",
         "122,02"},
        {"totals are sums of lines rounded down",
         {{"1", "10,004", "", "22,00"}, {"1", "10,004", "", "", "N1"}},
         DefaultRates,
         {{0, "10,00", "2,20"}, {3, "10,00", ""}},
         "20,00",
         "2,20",
         "22,20"},
        {"half cent line",
         {{"1", "4,545", "", "10,00"}},
         DefaultRates,
         {{1, "4,55", "0,46"}},
         "4,55",
         "0,46",
         "5,01"},
        {"totals are sums of rounded lines",
         {{"1", "1,005", "", "22,00"}, {"1", "1,005", "", "", "N2.1"}},
         DefaultRates,
         {{0, "1,01", "0,22"}, {3 + 1, "1,01", ""}},
         "2,02",
         "0,22",
         "2,24"},
        {"a typical invoice",
         {{"2", "100", "", "22,00"},
          {"3", "10,50", "", "10,00"},
          {"1", "50", "", "", "N2.2"},
          {"4", "12,50", "20", "22,00"}},
         DefaultRates,
         {{0, "240,00", "52,80"}, {1, "31,50", "3,15"}, {3 + 2, "50,00", ""}},
         "321,50",
         "55,95",
         "377,45"},
        {"a zero line keeps its zeros",
         {{"1", "0", "", "22,00"}},
         DefaultRates,
         {{0, "0,00", "0,00"}},
         "0,00",
         "0,00",
         "0,00"},
        {"rates compared as numbers",
         {{"1", "100", "", "22"}, {"1", "10", "", " 5 "}},
         DefaultRates,
         {{0, "100,00", "22,00"}, {2, "10,00", "0,50"}},
         "110,00",
         "22,50",
         "132,50"},
        {"of equal rates the first takes the rows",
         {{"1", "100", "", "22,00"}},
         {"22", "22,00", "5,00"},
         {{0, "100,00", "22,00"}},
         "100,00",
         "22,00",
         "122,00"},
        {"an empty and a zero rate share their nature's line",
         {{"1", "1,005", "", "", "N2.1"}, {"1", "1,005", "", "0,00", "N2.1"}},
         DefaultRates,
         {{3 + 1, "2,01", ""}},
         "2,01",
         "0,00",
         "2,01"},
        {"rows add exactly",
         {{"1", "0,10", "", "22,00"}, {"1", "0,20", "", "22,00"}},
         DefaultRates,
         {{0, "0,30", "0,07"}},
         "0,30",
         "0,07",
         "0,37"},
        {"a credit row",
         {{"1", "100", "", "22,00"}, {"-1", "30", "", "22,00"}},
         DefaultRates,
         {{0, "70,00", "15,40"}},
         "70,00",
         "15,40",
         "85,40"},
        {"four-decimal rows summed",
         {{"3", "0,3333", "", "22,00"}, {"1", "0,0001", "", "22,00"}},
         DefaultRates,
         {{0, "1,00", "0,22"}},
         "1,00",
         "0,22",
         "1,22"},
    };
    for (const Case& c : cases) {
        InvoiceModel model;
        for (size_t i = 0; i < c.rows.size(); ++i)
            setRow(model, static_cast<int>(i) + 1, c.rows[i]);
        ASSERT_EQ(CalculateTotals(model), std::nullopt) << c.what;
        EXPECT_EQ(model.text("AllImponibile"), c.taxable) << c.what;
        EXPECT_EQ(model.text("AllImposta"), c.vat) << c.what;
        EXPECT_EQ(model.text("TotFattura"), c.total) << c.what;

        const VatSummary summary = BuildVatSummary(model, c.rates);
        // Three rate lines and 21 nature lines. Entries not set below stay empty, so a line no row
        // reaches must give an empty text, whereas a line reached by a zero amount gives "0,00".
        std::array<QString, 24> taxable, tax;
        for (const Line& line : c.lines) {
            taxable[line.line] = line.taxable;
            tax[line.line] = line.tax;
        }
        Decimal taxableSum, taxSum;
        for (int k = 0; k < 24; ++k) {
            const VatSummaryLine& line = k < 3 ? summary.rateLines[k] : summary.naturaLines[k - 3];
            EXPECT_EQ(line.taxableText(), taxable[k]) << c.what << " line " << k;
            // The tax text is compared on rate lines alone; a nature line's tax still goes into
            // the sum below, so it must be zero for the totals to agree.
            if (k < 3) {
                EXPECT_EQ(line.taxText(), tax[k]) << c.what << " line " << k;
            }
            taxableSum += line.taxable;
            taxSum += line.tax;
        }
        // The summary's totals must equal the sum of its own lines exactly, as numbers; the texts
        // after that tie them to what CalculateTotals stored in the model by its own run.
        EXPECT_EQ(summary.totalTaxable, taxableSum) << c.what;
        EXPECT_EQ(summary.totalTax, taxSum) << c.what;
        EXPECT_EQ(summary.totalTaxableText(), model.text("AllImponibile")) << c.what;
        EXPECT_EQ(summary.totalTaxText(), model.text("AllImposta")) << c.what;
        EXPECT_EQ(summary.rates[0], c.rates[0]) << c.what;
    }
}

TEST(InvoiceTotals, RowsAreGroupedByNumericRateAndNatureInTheOrderMet)
{
    // Rows 3 and 6 are left blank, so the grouping has to pass over gaps.
    InvoiceModel model;
    setRow(model, 1, {"1", "0,005", "", "", "N3.1"});
    setRow(model, 2, {"1", "10,005", "", "22"});
    setRow(model, 4, {"1", "0,005", "", "0", "N3.1"});
    setRow(model, 5, {"1", "5,005", "", "22,00"});
    setRow(model, 7, {"1", "1", "", "", "N2.1"});
    ASSERT_FALSE(CalculateTotals(model));
    // Row 1 opens the first group and row 4 joins it, because an empty rate and "0" are the same
    // rate; row 5 joins row 2, since "22" and "22,00" are equal as numbers; row 7 opens the third.
    const std::vector<VatGroup> groups = GroupRowsByVat(model);
    ASSERT_EQ(groups.size(), 3u);
    // Each group is rounded once from its rows' sum: 0,005 + 0,005 and 10,005 + 5,005.
    EXPECT_EQ(groups[0].natura, "N3.1");
    // 0,005 twice is 0,01; rounding each row first would give 0,02.
    EXPECT_EQ(groups[0].amounts.taxable.toText(), "0,01");
    EXPECT_EQ(groups[1].rate, Decimal(22));
    EXPECT_EQ(groups[1].amounts.taxable.toText(), "15,01");
    // 22% of 15,01 is 3,3022, rounded to 3,30. Decimal's own text drops the final zero, while the
    // model's field below keeps two decimals.
    EXPECT_EQ(groups[1].amounts.tax.toText(), "3,3");
    EXPECT_EQ(groups[2].natura, "N2.1");
    // The sum of the rounded groups: 0,01, 15,01 and 1,00.
    EXPECT_EQ(model.text(AllImponibileField), "16,02");
    EXPECT_EQ(model.text(AllImpostaField), "3,30");
}
