/*
 * Checks how quotes and DDT are laid out as fixed-size records, numbered, calculated, configured
 * and held in memory. The calculation tests share one path: `figuresOf` fills a `DocumentModel`
 * with texts, `CalculateDocument` writes row amounts and totals into that same model, and the test
 * reads them there or turns the model into a `Record`. A number that cannot be read comes back as
 * a returned failure, while one too long for its field is thrown by `toRecord`. Tests that touch
 * files create a `TestFolder` first and expect their paths inside it.
 */
#include <documents/DdtRecord.h>
#include <documents/DocumentModel.h>
#include <documents/DocumentNumberRules.h>
#include <documents/DocumentSettings.h>
#include <documents/QuoteRecord.h>

#include <common/IniFile.h>
#include <common/YearFile.h>

#include "ReadOnlyFolder.h"
#include "TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

int offsetOf(const RecordLayout& layout, const char* field)
{
    return layout.offset(layout.indexOf(field));
}

} // namespace

// These positions are the stored file format: a field inserted, moved or resized shifts all that
// follows it, and records already on disk would be read wrongly. In a quote, Prezzo01 at 3606 and
// PercSconto01 at 3936 lie 330 bytes apart, which is thirty prices of 11 bytes, one length byte
// and ten characters.
TEST(DocumentRecords, LayoutsMatchTheStoredOffsets)
{
    struct Case
    {
        // The table keeps addresses, so the layout functions must return references to layouts
        // that outlive it.
        const RecordLayout* layout;
        const char* field;
        int offset;
    };
    const Case cases[] = {
        {&QuoteLayout(), "Data", 31},           {&QuoteLayout(), "Iban", 769},
        {&QuoteLayout(), "Veicolo", 820},       {&QuoteLayout(), "Targa", 1055},
        {&QuoteLayout(), "Quant01", 1086},      {&QuoteLayout(), "Codice01", 1296},
        {&QuoteLayout(), "Desc17", 2822},       {&QuoteLayout(), "Prezzo01", 3606},
        {&QuoteLayout(), "PercSconto01", 3936}, {&QuoteLayout(), "Importo01", 4146},
        {&QuoteLayout(), "Es30", 4563},         {&QuoteLayout(), "TotImponibile", 4566},
        {&QuoteLayout(), "PercIva", 4577},      {&QuoteLayout(), "TotFattura", 4621},
        {&QuoteLayout(), "Note", 4632},         {&QuoteLayout(), "Saldata", 4883},
        {&DdtLayout(), "Vettore", 820},         {&DdtLayout(), "OraConsegna", 1075},
        {&DdtLayout(), "Porto", 1126},          {&DdtLayout(), "Quant30", 1360},
        {&DdtLayout(), "Codice30", 1976},       {&DdtLayout(), "Desc30", 3621},
        {&DdtLayout(), "Prezzo30", 3996},       {&DdtLayout(), "PercSconto30", 4210},
        {&DdtLayout(), "Importo30", 4536},      {&DdtLayout(), "Es30", 4634},
        {&DdtLayout(), "TotImponibile", 4637},  {&DdtLayout(), "Note", 4703},
        {&DdtLayout(), "Saldata", 4954},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offsetOf(*c.layout, c.field), c.offset) << c.field;
    // The sizes tie the end of the record down: Saldata comes last and takes three bytes, so 4883
    // + 3 gives 4886 for a quote and 4954 + 3 gives 4957 for a DDT.
    EXPECT_EQ(QuoteLayout().size(), 4886);
    EXPECT_EQ(QuoteLayout().fieldCount(), 246);
    EXPECT_EQ(DdtLayout().size(), 4957);
    EXPECT_EQ(DdtLayout().fieldCount(), 247);
}

// The prefix depends on the field: the flags Es07 and Saldata get "chk", Porto gets "mem" and the
// other fields here "txt". The transport list is passed in because the layout is shared by fields
// of both text prefixes.
TEST(DocumentRecords, FieldsAreShownInComponentsNamedAfterThem)
{
    const RecordLayout& layout = DdtLayout();
    const auto& transport = DdtTransportFields();
    EXPECT_EQ(DocumentComponent(layout, layout.indexOf("NumFatt"), transport), "txtNumFatt");
    EXPECT_EQ(DocumentComponent(layout, layout.indexOf("Porto"), transport), "memPorto");
    EXPECT_EQ(DocumentComponent(layout, layout.indexOf("Importo07"), transport), "txtImporto07");
    EXPECT_EQ(DocumentComponent(layout, layout.indexOf("Es07"), transport), "chkEs07");
    EXPECT_EQ(DocumentComponent(layout, layout.indexOf("Saldata"), transport), "chkSaldata");

    Record record(DdtLayout());
    record.setFlag("Saldata", true);
    // The first byte is the length, 2, followed by one byte for each character. "ì" must be stored
    // as the single byte 0xEC, since its two UTF-8 bytes would not fit the three-byte field.
    EXPECT_EQ(record.bytes().mid(4954, 3), QByteArray("\x02S\xEC"));
}

TEST(YearFile, IsTheProgramFolderTheTrimmedYearAndTheExtension)
{
    TestFolder folder;
    // The year is trimmed before the extension is added, so blanks around it do not lead to a
    // second file for the same year.
    EXPECT_EQ(YearFilePath(" 2024 ", ".pre"), QDir(folder.path()).filePath("2024.pre"));
    RecordFile file = YearFile("2023", ".ddt", DdtRecordSize);
    EXPECT_EQ(file.path(), folder.file("2023.ddt"));
    EXPECT_EQ(file.count(), 0); // a missing year file reads empty
}

namespace {

// One document row as the user would type it: decimal commas, and empty strings for cells left
// blank, which the calculation treats differently from a zero.
struct RowInput
{
    // Counted from 1, as `DocumentModel::row` takes it; the same row sits at index `row - 1` in
    // `rows`.
    int row;
    const char* quantity;
    const char* price;
    const char* discount;
    bool exempt;
};

struct TotalsCase
{
    const char* what;
    std::vector<RowInput> rows;
    const char* rate;
    // Rows left out of this list are not compared.
    std::vector<std::pair<int, const char*>> amounts; // row -> amount shown
    // In the order taxable, tax, taxable plus tax, exempt, grand total.
    const char* totals[5];
};

// Sets just the inputs. Rows that are not listed, the amounts and the totals stay as a new model
// has them until `CalculateDocument` is run on the result.
DocumentModel figuresOf(const std::vector<RowInput>& rows, const char* rate)
{
    DocumentModel figures;
    for (const RowInput& input : rows) {
        DocumentRow& row = figures.row(input.row);
        row.quantity = QString::fromUtf8(input.quantity);
        row.price = QString::fromUtf8(input.price);
        row.discount = QString::fromUtf8(input.discount);
        row.exempt = input.exempt;
    }
    figures.vatRate = QString::fromUtf8(rate);
    return figures;
}

} // namespace

TEST(DocumentCalculation, RowAmountsAndReconciledTotals)
{
    // The first case gives 2 x 10,50 = 21,00, less 10% = 18,90, and 22% of that is 4,158, shown as
    // 4,16. In the second, 1,014 is rounded to 1,01 before tax is added: 1,01 + 0,22 = 1,23, where
    // unrounded figures would give 1,24. An exempt row stays out of the taxable total and the tax
    // and joins only the grand total: 122,00 + 50,00 = 172,00. A discount of 150 turns the sign,
    // and -0,0013 shows as a plain 0,00 in the totals.
    const TotalsCase cases[] = {
        {"discounted row",
         {{1, "2", "10,50", "10", false}},
         "22",
         {{1, "18,90"}},
         {"18,90", "4,16", "23,06", "0,00", "23,06"}},
        {"tax on the rounded taxable total",
         {{1, "1", "1,014", "", false}},
         "22",
         {{1, "1,014"}},
         {"1,01", "0,22", "1,23", "0,00", "1,23"}},
        {"taxable and exempt",
         {{1, "1", "100", "", false}, {4, "2", "25", "", true}},
         "22",
         {{1, "100,00"}, {4, "50,00"}},
         {"100,00", "22,00", "122,00", "50,00", "172,00"}},
        {"whole discount",
         {{1, "3", "7", "100", false}},
         "22",
         {{1, "0,00"}},
         {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        {"discount over 100 rounds half away from zero",
         {{1, "1", "0,0025", "150", false}},
         "0",
         {{1, "-0,0013"}},
         {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        {"negative totals",
         {{1, "2", "10", "150", false}},
         "10",
         {{1, "-10,00"}},
         {"-10,00", "-1,00", "-11,00", "0,00", "-11,00"}},
        {"three decimals kept, total rounded",
         {{1, "1,5", "1,25", "", false}},
         "0",
         {{1, "1,875"}},
         {"1,88", "0,00", "1,88", "0,00", "1,88"}},
        {"defaults of a used row",
         {{2, "", "5", "", false}, {3, "4", "", "", false}},
         "",
         {{2, "5,00"}, {3, "0,00"}},
         {"5,00", "0,00", "5,00", "0,00", "5,00"}},
        {"half cent of a taxable total",
         {{1, "1", "1,005", "", false}},
         "0",
         {{1, "1,005"}},
         {"1,01", "0,00", "1,01", "0,00", "1,01"}},
        {"tax on the taxable total as shown",
         {{1, "2", "0,43", "", false}},
         "22",
         {{1, "0,86"}},
         {"0,86", "0,19", "1,05", "0,00", "1,05"}},
        {"empty document", {}, "", {}, {"0,00", "0,00", "0,00", "0,00", "0,00"}},
    };
    for (const TotalsCase& c : cases) {
        DocumentModel figures = figuresOf(c.rows, c.rate);
        // The result is a failure when it tests true, so false means that all figures were read.
        EXPECT_FALSE(CalculateDocument(figures)) << c.what;
        for (const auto& [row, amount] : c.amounts)
            EXPECT_EQ(figures.row(row).amount, QString::fromUtf8(amount)) << c.what;
        // An empty document still gets "0,00" in its totals, which sets it apart from one whose
        // totals are missing. As an ASSERT, a miss here ends the whole test and the remaining
        // cases are not run.
        ASSERT_NE(figures.totals, DocumentTotals{}) << c.what;
        const DocumentTotals& t = figures.totals;
        EXPECT_EQ((QStringList{t.taxable, t.tax, t.withVat, t.exempt, t.total}),
                  (QStringList{c.totals[0], c.totals[1], c.totals[2], c.totals[3], c.totals[4]}))
            << c.what;
    }
}

// A row counts as used when it has a quantity or a price. The missing one is then filled in,
// quantity 1 or price 0,00, and written back into the model; a missing VAT rate becomes 0.
TEST(DocumentCalculation, DefaultsAreWrittenAndUnusedRowsHaveNoAmount)
{
    DocumentModel figures = figuresOf({{2, "", "5", "", false}, {3, "4", "", "", false}}, "");
    // Stale amounts of rows without quantity and price: no total includes them, so none stays.
    const struct
    {
        int row;
        const char* discount;
        const char* description;
        bool exempt;
    } unused[] = {{6, "10", "", false}, {7, "", "Solo descrizione", false}, {30, "", "", true}};
    // None of these rows has a quantity or a price. A discount, a description or the exempt flag
    // alone does not make a row used, so its old amount has to go.
    for (const auto& row : unused) {
        figures.row(row.row).amount = QStringLiteral("99,00");
        figures.row(row.row).discount = QString::fromUtf8(row.discount);
        figures.row(row.row).description = QString::fromUtf8(row.description);
        figures.row(row.row).exempt = row.exempt;
    }
    figures.row(8).quantity = QStringLiteral("   "); // blanks are no quantity
    figures.row(8).amount = QStringLiteral("3,00");
    ASSERT_FALSE(CalculateDocument(figures));
    EXPECT_EQ(figures.row(2).quantity, "1");
    EXPECT_EQ(figures.row(3).price, "0,00");
    EXPECT_EQ(figures.vatRate, "0");
    for (int row : {6, 7, 8, 30})
        EXPECT_EQ(figures.row(row).amount, "") << row;
    // Clearing the amount must not touch the other cells of the row.
    EXPECT_EQ(figures.row(7).description, "Solo descrizione");
    EXPECT_EQ(figures.row(6).discount, "10");
    // Just the two used rows count: 1 x 5 from row 2 and 4 x 0 from row 3. The 99,00 left on
    // exempt row 30 must not reach the exempt total.
    EXPECT_EQ(figures.totals.total, "5,00");
    EXPECT_EQ(figures.totals.exempt, "0,00");
}

// Amounts are rounded to four decimals and shown with at least two: 3 x 0,33333 = 0,99999 becomes
// 1,00, while 10 less 33,333% stays 6,6667. Exact halves move away from zero on both sides, so
// 0,00005 gives 0,0001 and -0,00005 gives -0,0001.
TEST(DocumentCalculation, RowAmountsRoundHalfAwayFromZeroToFourDecimals)
{
    const struct
    {
        const char* quantity;
        const char* price;
        const char* discount;
        const char* amount;
    } cases[] = {
        {"1", "0,00005", "", "0,0001"},   {"1", "-0,00005", "", "-0,0001"}, {"1", "0,000049", "", "0,00"},
        {"3", "0,33333", "", "1,00"},     {"2", "0,00025", "", "0,0005"},   {"1", "10", "33,333", "6,6667"},
        {"0,5", "0,0001", "", "0,0001"}, {"-2", "1,5", "", "-3,00"},       {"7", "1,4286", "", "10,0002"},
    };
    for (const auto& c : cases) {
        DocumentModel figures = figuresOf({{1, c.quantity, c.price, c.discount, false}}, "0");
        ASSERT_FALSE(CalculateDocument(figures)) << c.price;
        EXPECT_EQ(figures.row(1).amount, QString::fromUtf8(c.amount)) << c.quantity << " x " << c.price;
    }
}

// Rows are calculated in order and the work stops at the first number that cannot be read. Amounts
// of earlier rows are already written by then, the failing row and those after it keep what they
// had, and the totals stay empty.
TEST(DocumentCalculation, AnUnreadableNumberStopsWithoutTotals)
{
    DocumentModel figures = figuresOf({{1, "1", "2", "", false},
                                       {2, "1", "3", "", false},
                                       {3, "1,2,3", "4", "", false},
                                       {4, "1", "5", "", false}},
                                      "22");
    // Marker amounts on the failing row and the one after it, to show that neither is rewritten.
    figures.rows[2].amount = QStringLiteral("7,00");
    figures.rows[3].amount = QStringLiteral("8,00");
    const auto failure = CalculateDocument(figures);
    ASSERT_TRUE(failure);
    // The failure names the component that holds the bad text, so the editor can lead the user to
    // it.
    EXPECT_EQ(failure->component(), "txtQuant03");
    EXPECT_TRUE(failure->warning().contains("Quant. della riga 3")) << failure->warning().toStdString();
    EXPECT_EQ(figures.totals, DocumentTotals{});
    EXPECT_EQ(figures.rows[1].amount, "3,00");
    EXPECT_EQ(figures.rows[2].amount, "7,00");
    EXPECT_EQ(figures.rows[3].amount, "8,00");

    // The discount is read before the price, the price before the quantity.
    DocumentModel discount = figuresOf({{5, "x", "y", "z", false}}, "22");
    EXPECT_EQ(CalculateDocument(discount)->component(), "txtPercSconto05");
    // The rate is read after the rows, so row 1 has its amount, 2,00, although the document as a
    // whole fails.
    DocumentModel rate = figuresOf({{1, "1", "2", "", false}}, "2,2,");
    const auto badRate = CalculateDocument(rate);
    ASSERT_TRUE(badRate);
    EXPECT_EQ(badRate->component(), "txtPercIva");
    EXPECT_EQ(rate.rows[0].amount, "2,00");
    EXPECT_EQ(rate.totals, DocumentTotals{});
}

TEST(DocumentCalculation, NumbersLongerThanTheirFieldsAreRefusedByTheRecord)
{
    // The field the record refuses and the caption the warning gives it.
    const auto refusal = [](const DocumentModel& figures) -> std::pair<QString, QString> {
        // Just `NumberTooLong` is caught; another exception would leave the lambda and fail the
        // test.
        try {
            figures.toRecord();
        } catch (const NumberTooLong& refused) {
            return {refused.name(), refused.caption()};
        }
        // An empty pair means that the record took all the figures.
        return {};
    };
    DocumentModel figures = figuresOf({{1, "1", "9999999999,01", "", false}}, "22");
    EXPECT_EQ(refusal(figures), std::pair(QStringLiteral("Prezzo01"), QStringLiteral("Prezzo della riga 1")));

    // The price "99999,9999" exactly fills its ten characters, so the price passes and the amount
    // is refused. The taxable total would be too long as well, but the row amount is the one
    // reported.
    figures = figuresOf({{2, "999999", "99999,9999", "", false}}, "22");
    ASSERT_FALSE(CalculateDocument(figures));
    // 9999989999,0001 has no room in ten characters
    EXPECT_EQ(refusal(figures),
              std::pair(QStringLiteral("Importo02"), QStringLiteral("Importo tot. della riga 2")));

    // Each amount is exactly ten characters long and fits. Their sum, 19999999,98, has eleven, so
    // the refusal first comes at the total.
    figures = figuresOf({{1, "1", "9999999,99", "", false}, {2, "1", "9999999,99", "", false}}, "0");
    ASSERT_FALSE(CalculateDocument(figures));
    EXPECT_EQ(refusal(figures),
              std::pair(QStringLiteral("TotImponibile"), QStringLiteral("Tot. imponibile")));
}

// `StaleAmounts` lists the fields that no longer hold once a given field is edited: the amount of
// the same row, then the totals. The VAT rate enters no row amount, so it yields the totals alone.
// Names outside the rows, such as Quant31, yield nothing.
TEST(DocumentCalculation, ANumberChangedMakesItsAmountsStale)
{
    const QStringList totals = DocumentTotalFields();
    const struct
    {
        const char* field;
        QStringList stale;
    } cases[] = {
        {"Quant07", QStringList{"Importo07"} + totals},
        {"Prezzo30", QStringList{"Importo30"} + totals},
        {"PercSconto01", QStringList{"Importo01"} + totals},
        {"PercIva", totals},
        {"Desc07", {}},
        {"Codice07", {}},
        {"Importo07", {}},
        {"Es07", {}},
        {"Quant31", {}},
        {"Cliente", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaleAmounts(QString::fromLatin1(c.field)), c.stale) << c.field;

    DocumentModel document = figuresOf({{7, "2", "5", "", false}, {8, "1", "4", "", false}}, "22");
    ASSERT_FALSE(CalculateDocument(document));
    // Row 8 does not depend on Prezzo07 and keeps its amount, but the totals include row 7 and are
    // emptied.
    MakeStale(document, QStringLiteral("Prezzo07"));
    EXPECT_EQ(document.row(7).amount, "");
    EXPECT_EQ(document.row(8).amount, "4,00");
    EXPECT_EQ(document.totals, DocumentTotals{});
}

TEST(DocumentModel, TheRecordRoundTripKeepsEveryFieldOfBothKinds)
{
    for (const DocumentKind kind : {DocumentKind::Quote, DocumentKind::Ddt}) {
        SCOPED_TRACE(kind == DocumentKind::Quote ? "quote" : "DDT");
        // Every text field gets a text of its own, every flag its own value.
        DocumentModel document(kind);
        const RecordLayout& layout = KindSetup(kind).layout();
        int n = 0;
        // The bindings must run in the order of the layout, because `n` indexes the layout's
        // fields while the loop walks the bindings.
        for (const DocumentField& field : DocumentBindings(kind)) {
            if (field.flag)
                field.flagOf(document) = n % 2 == 0;
            else
                field.textOf(document) = QString::number(n + 1).right(layout.field(n).capacity);
            ++n;
        }
        // Fewer bindings than fields would leave part of a record unread and unwritten.
        EXPECT_EQ(n, KindSetup(kind).layout().fieldCount());
        const Record record = document.toRecord();
        // These named lookups catch bindings that are swapped: writing and reading through the
        // same wrong binding would still compare equal below.
        EXPECT_EQ(record.text(QStringLiteral("Quant07")), document.row(7).quantity);
        EXPECT_EQ(record.text(QStringLiteral("TotFattura")), document.totals.total);
        EXPECT_EQ(record.text(QStringLiteral("Note")), document.notes);
        EXPECT_EQ(record.text(KindSetup(kind).transport().back().field), document.transport.back());
        EXPECT_EQ(DocumentModel(kind, record), document);
    }

    // Field and component names reach the same text; a flag or an unknown name none.
    DocumentModel ddt(DocumentKind::Ddt);
    *ddt.text(QStringLiteral("txtQuant07")) = QStringLiteral("3");
    *ddt.text(QStringLiteral("memVettore")) = QStringLiteral("Blu");
    *ddt.text(QStringLiteral("CittaCliente")) = QStringLiteral("Ravenna");
    EXPECT_EQ(ddt.row(7).quantity, "3");
    EXPECT_EQ(ddt.transport.front(), "Blu");
    EXPECT_EQ(ddt.customer.city, "Ravenna");
    // None of these names leads to a text: two are flags, Quant31 lies past the last row, and
    // Veicolo belongs to quotes, where a DDT has Vettore.
    for (const char* name : {"chkEs07", "Saldata", "txtQuant31", "Veicolo", ""})
        EXPECT_EQ(ddt.text(QString::fromLatin1(name)), nullptr) << name;

    // Stored texts are trimmed; a flag that is neither "Sì" nor "No" reads as off and is stored
    // back as it was until it is changed.
    DocumentModel quote(DocumentKind::Quote);
    quote.customer.name = QStringLiteral("  Bianchi Anna ");
    quote.flag = true;
    Record record = quote.toRecord();
    EXPECT_EQ(DocumentModel(DocumentKind::Quote, record).customer.name, "Bianchi Anna");
    EXPECT_TRUE(DocumentModel(DocumentKind::Quote, record).flag.isOn());
    // "si" without the accent is neither of the two known texts.
    record.setText(QStringLiteral("Saldata"), QStringLiteral("si"));
    DocumentModel unsure(DocumentKind::Quote, record);
    EXPECT_FALSE(unsure.flag.isOn());
    EXPECT_EQ(unsure.toRecord().bytes(), record.bytes());
    unsure.flag.set(true);
    EXPECT_EQ(unsure.toRecord().text(QStringLiteral("Saldata")), QStringLiteral("Sì"));
    unsure.flag.set(false);
    // Switching the flag off again gives back the stored text, not "No".
    EXPECT_EQ(unsure.toRecord().text(QStringLiteral("Saldata")), QStringLiteral("si"));
}

// The count of stored documents is added to the first number, so 100 with four stored gives 104.
// Blanks and leading zeros are dropped. A first number that is empty, fractional or no number
// gives no result instead of a guess.
TEST(DocumentNumbering, NextNumberIsTheFirstNumberPlusTheStoredDocuments)
{
    const struct
    {
        const char* first;
        int stored;
        std::optional<QString> expected;
    } cases[] = {
        {"1", 0, "1"},
        {"007", 0, "7"},
        {"0", 0, "0"},
        {"100", 4, "104"},
        {" 12 ", 1, "13"},
        {"1,5", 0, std::nullopt},
        {"abc", 3, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextDocumentNumber(c.first, c.stored), c.expected) << c.first;
}

TEST(DocumentSettings, IssuerDataAndFirstNumbersLiveInTheNumberingFile)
{
    TestFolder folder;
    // With no numbering file yet, the first number is "1" and the thirteen issuer values are
    // empty.
    EXPECT_EQ(ReadFirstNumber(QuoteNumberingSection), "1");
    EXPECT_EQ(ReadIssuerSettings(), QStringList(13, QString()));

    QStringList values(13, QString());
    values[0] = QStringLiteral("  Rossi srl ");
    values[12] = QStringLiteral("22");
    WriteIssuerSettings(values, QList<bool>(13, true));
    const IniFile ini(folder.file("Numerazione.ini"));
    EXPECT_EQ(ini.value("Ditta Emittente", "Nome"), "Rossi srl");
    EXPECT_TRUE(ini.contains("Ditta Emittente", "Banca Appoggio")); // empty keys are written too
    EXPECT_EQ(ReadIssuerSettings().at(12), "22");

    WriteFirstNumber(DdtNumberingSection, "100");
    // Each kind has its own section, so setting the first number of the DDT leaves that of the
    // quotes at "1".
    EXPECT_EQ(ReadFirstNumber(DdtNumberingSection), "100");
    EXPECT_EQ(ReadFirstNumber(QuoteNumberingSection), "1");
}

TEST(DocumentSettings, AFailedWriteIsReportedAndLeavesTheFileAlone)
{
    TestFolder folder;
    ReadOnlyFolder readOnly(folder.path());
    // Some accounts, such as root, can write in spite of the permissions; the write would then
    // succeed and the test could prove nothing.
    if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_THROW(WriteIssuerSettings(QStringList(13, QStringLiteral("x")), QList<bool>(13, true)), IniError);
    EXPECT_FALSE(QFile::exists(folder.file("Numerazione.ini")));
}

// The rules applied when a number field is left. Quantities lose trailing zeros, prices keep at
// least two decimals, and both round to four with halves away from zero: ",00045" gives "0,0005"
// and "9,99996" gives "10,00". Blanks stay in a quantity but empty a price. For these inputs
// quotes and DDT differ in one case, a lone comma, which becomes "0" in a quote quantity and empty
// in a DDT one.
TEST(DocumentNumberRules, ExitRulesOfQuotesAndDdt)
{
    const DocumentNumberRules quote = QuoteNumberRules();
    const DocumentNumberRules ddt = DdtNumberRules();
    struct Case
    {
        const char* text;
        const char* quote; // quantity, discount and VAT rate
        const char* ddt;
    };
    const Case quantities[] = {
        {"", "", ""},
        {"   ", "   ", "   "},
        {"3", "3", "3"},
        {"007", "7", "7"},
        {"2,50", "2,5", "2,5"},
        {"3,0", "3", "3"},
        {",5", "0,5", "0,5"},
        {"5,", "5", "5"},
        {",", "0", ""},
        // A text that is no number is kept as it is: the field refuses it, never empties it.
        {"1,2,3", "1,2,3", "1,2,3"},
        {",,", ",,", ",,"},
        {"1,2,", "1,2,", "1,2,"},
        {",99999", "1", "1"},
        {",12345", "0,1235", "0,1235"},
        {",10615", "0,1062", "0,1062"},
        {",00045", "0,0005", "0,0005"},
        {",00015", "0,0002", "0,0002"},
        {",00004", "0", "0"},
        {"000000", "0", "0"},
        {"22,50", "22,5", "22,5"},
        {"1.5", "1.5", "1.5"},
    };
    for (const Case& c : quantities) {
        EXPECT_EQ(quote.quantity.apply(c.text), c.quote) << '"' << c.text << '"';
        EXPECT_EQ(ddt.quantity.apply(c.text), c.ddt) << '"' << c.text << '"';
    }
    const std::pair<const char*, const char*> prices[] = {
        {"", ""},
        {"  ", ""},
        {"12", "12,00"},
        {"12,5", "12,50"},
        {"12,345678", "12,3457"},
        {"12,34565", "12,3457"},
        {"1,005", "1,005"},
        {"007", "7,00"},
        {",5", "0,50"},
        {"5,", "5,00"},
        {",", "0,00"},
        {"0,00004", "0,00"},
        {"1,2,3", "1,2,3"}, // no number: kept
        {"9999999999", "9999999999,00"},
        {" 12 ", "12,00"},
        {"9,99996", "10,00"},
        {"0,00006", "0,0001"},
        {"1,2300", "1,23"},
    };
    for (const auto& [text, expected] : prices) {
        EXPECT_EQ(quote.price.apply(text), expected) << '"' << text << '"';
        EXPECT_EQ(ddt.price.apply(text), expected) << '"' << text << '"';
    }
}
