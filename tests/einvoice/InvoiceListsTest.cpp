/*
 * Tests how archived invoices become list lines and how a double-click on a line brings its record
 * back into the invoice editor. The tests build records from a handful of texts and append them to
 * the archive file, so the order of the appends fixes the 1-based positions later expected in
 * lblPosizione. They then open the search or unpaid list, either through the editor's buttons with
 * a queued modal handler or by constructing the dialog directly. The archive has to be filled
 * before a list is opened, and the expected lines come from a second, independent formatter rather
 * than from the code under test.
 */
#include <einvoice/FattureXML.h>
#include <einvoice/InvoiceLists.h>
#include <einvoice/InvoiceRecord.h>
#include <einvoice/SospeseXML.h>
#include <einvoice/TrovaFattureXML.h>
#include <ui/Forms.h>
#include <ui/LineList.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The cases are brace-initialised by position, so reordering these members would silently move
// texts into other columns.
struct Listed
{
    QString numero, data, cliente, codFisc, descrizione, totale;
};

// The extra fields are written after the fixed ones, so an entry in more that repeats a fixed
// field name would replace its text. The paid flag goes last and in turn wins over an entry for
// that flag.
Record invoiceRecord(const Listed& line, bool paid = false,
                     std::initializer_list<std::pair<const char*, QString>> more = {})
{
    Record record(InvoiceLayout());
    record.setText("Numero", line.numero);
    record.setText("Data", line.data);
    record.setText("DenominazioneCliente", line.cliente);
    record.setText("CodFiscCliente", line.codFisc);
    record.setText("DescBene01", line.descrizione);
    record.setText(TotFatturaField, line.totale);
    for (const auto& [field, text] : more)
        record.setText(QString::fromLatin1(field), text);
    record.setFlag(SaldataFlag, paid);
    return record;
}

// Appends at the end of the file, so the n-th call in a test creates the record at position n.
void archive(const Record& record)
{
    InvoiceFile().append(record.bytes());
}

// With true as its last argument leftJustified cuts as well as pads: a customer of 51 characters
// ends after "Immobiliare Costruzioni Generali de", its 35th. The total is neither padded nor cut,
// which is why it stands last.
QString expectedLine(const Listed& l)
{
    return "Doc. n. " + l.numero.leftJustified(10, ' ', true) +
           "  Data: " + l.data.leftJustified(10, ' ', true) + "  " + l.cliente.leftJustified(35, ' ', true) +
           "  C.F. " + l.codFisc.leftJustified(16, ' ', true) + "  " +
           l.descrizione.leftJustified(38, ' ', true) + "  Tot. " + l.totale;
}

// The invoice editor registered as at start-up, showing a computed VAT summary and an enabled
// XML button, so that a reload can be seen to clear them.
class InvoiceListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Forms::add(QStringLiteral("frmAvvio"), new QWidget);
        editor = new TfrmFattureXML;
        Forms::add(QStringLiteral("frmFattureXML"), editor);
    }
    void TearDown() override { Forms::clear(); }

    // Sets the values directly, without any calculation, so a test that finds them unchanged knows
    // that no reload took place.
    void showComputedSummary() const
    {
        editor->setText("repIva01", "22,00");
        editor->setText("repImponibile01", "100,00");
        editor->setText("txtTotDocumento", "122,00");
        editor->component("btnCreaXML")->setEnabled(true);
    }
    void expectSummaryCleared() const
    {
        EXPECT_EQ(editor->text("repIva01"), "");
        EXPECT_EQ(editor->text("repImponibile01"), "");
        EXPECT_EQ(editor->text("txtTotDocumento"), "---");
        EXPECT_FALSE(editor->component("btnCreaXML")->isEnabled());
    }

    TestFolder folder;
    FakePlatform fake;
    TfrmFattureXML* editor = nullptr;
};

// Shared by several tests. The ampersand and angle brackets in the name check that such characters
// reach the line and the editor as plain text.
const Listed Rossi{"7", "03/02/2026", "Rossi & Figli <srl>", "RSSMRA80A01H501U", "Tagliando", "122,00"};

} // namespace

TEST(InvoiceListLine, FieldsArePaddedAndCutToTheirColumnsAndTheTotalKeptAsStored)
{
    const Listed cases[] = {
        Rossi,
        // A long customer and description are cut; so the fiscal code always starts at one column.
        {"123", "01/01/2026", "Immobiliare Costruzioni Generali dell'Adriatico Srl", "01234567890",
         "Manutenzione ordinaria dell'impianto di riscaldamento", "1.234,50"},
        // An empty total leaves the line ending with its caption.
        {"5", "10/10/2025", "", "", "", ""},
    };
    for (const Listed& c : cases) {
        const QString line = InvoiceListLine(invoiceRecord(c));
        EXPECT_EQ(line, expectedLine(c));
        // The fixed part is 8+10 for the number, 8+10 for the date, 2+35 for the customer, 7+16
        // for the fiscal code, 2+38 for the description and 7 for the last caption: 143. The
        // customer column ends at 73, where the fiscal code caption begins.
        EXPECT_EQ(line.size(), 143 + c.totale.size());
        EXPECT_EQ(line.indexOf("  C.F. "), 73);
    }
    EXPECT_TRUE(InvoiceListLine(invoiceRecord(cases[2])).endsWith("  Tot. "));
    // Stored texts come trimmed into their columns.
    EXPECT_EQ(InvoiceListLine(invoiceRecord({"  7 ", " 03/02/2026", "Rossi & Figli <srl>  ",
                                             "RSSMRA80A01H501U", " Tagliando", " 122,00 "})),
              expectedLine(Rossi));
}

TEST_F(InvoiceListsTest, SearchListsWhatMatchesEveryFilledCriterionAndReloadsTheRecordOfTheLine)
{
    const Listed bianchi{"3", "01/02/2026", "Bianchi Srl", "BNCLCU70A01F205X", "Revisione", "61,00"};
    archive(invoiceRecord(bianchi, false, {{"Causale", "manutenzione"}})); // 1
    archive(
        invoiceRecord(Rossi, true, {{"Causale", "Manutenzione annuale"}, {"Annotazioni", "secondo"}})); // 2
    archive(invoiceRecord({"2", "01/02/2026", "Rossi & Figli <srl>", "", "Olio", "10,00"}, false,
                          {{"Causale", "riparazione"}})); // 3
    // An equal line outside the criteria, and an equal line inside them later in the file.
    archive(invoiceRecord(Rossi, false, {{"Causale", "altro"}, {"Annotazioni", "quarto"}}));        // 4
    archive(invoiceRecord(Rossi, false, {{"Causale", "manutenzione"}, {"Annotazioni", "quinto"}})); // 5
    showComputedSummary();

    QStringList lines;
    QString count;
    // The handler has to be queued before the click, because the dialog is driven while
    // cmdTrovaClick is still running. Results are copied into locals so they can be checked after
    // it returns.
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        auto& search = static_cast<TfrmTrovaFattureXML&>(dialog);
        EXPECT_EQ(search.windowTitle(), " Trova fatture in archivio");
        search.criterionEdit("txtDenominazioneCliente")->setText("ROSSI");
        search.criterionEdit("txtCausale")->setText("manut");
        // A criterion of blanks counts as not filled in; otherwise it would have to match
        // "secondo" and "quinto" and the list would be empty.
        search.criterionEdit("txtAnnotazioni")->setText("  ");
        search.btnCercaClick();
        lines = search.lines();
        count = search.lblConta()->text() + " / " + search.lblTrovate()->text();
        EXPECT_TRUE(DoubleClickRecord(search.lstRecords(), 2));
    });
    editor->cmdTrovaClick();

    // Record 1 fails on the customer, 3 and 4 on the Causale, which leaves 2 and 5. Both match
    // although the case differs from the criteria, and record 2 is listed although it is paid.
    EXPECT_EQ(lines, QStringList({expectedLine(Rossi), expectedLine(Rossi)}));
    EXPECT_EQ(count, "2 / Il presente riepilogo contiene 2 schede.");
    // The record of the line, not the last equal line and not the one outside the criteria.
    EXPECT_EQ(editor->text("lblPosizione"), "2");
    EXPECT_EQ(editor->text("txtAnnotazioni"), "secondo");
    EXPECT_EQ(editor->text("txtDenominazioneCliente"), "Rossi & Figli <srl>");
    expectSummaryCleared();
    EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(InvoiceListsTest, SearchWithoutCriteriaListsEveryInvoiceSortedAndOnlyTheEditorsTokenLoads)
{
    // Numbers sort as text: "09" comes before "1" and "1" before "10". The file order 10, 09, 1
    // differs from that, so an unsorted list would fail.
    archive(invoiceRecord({"10", "01/02/2026", "Verdi", "", "", "1,00"}));
    archive(invoiceRecord({"09", "01/02/2026", "Neri", "", "", "2,00"}));
    archive(invoiceRecord({"1", "01/02/2026", "Gialli", "", "", "3,00"}));

    // The token that loads comes last because the passes share one editor: once it shows position
    // 1, the empty value expected for the others could no longer be seen.
    for (const QString& token :
         {QStringLiteral("gnvbxlgIEX"), QStringLiteral(""), QStringLiteral("fattureXML ")}) {
        TfrmTrovaFattureXML search(editor);
        search.setRoutingToken(token);
        ShowActive(search);
        search.btnCercaClick();
        ASSERT_EQ(search.lstRecords()->count(), 3);
        EXPECT_TRUE(search.lines()[0].startsWith("Doc. n. 09"));
        EXPECT_TRUE(search.lines()[2].startsWith("Doc. n. 10"));
        // The argument is the record's position in the archive, not the row: record 1 is number
        // 10, which sorting has put on the last line.
        EXPECT_TRUE(DoubleClickRecord(search.lstRecords(), 1));
        // The list closes on the double-click even when its token leads to no load.
        EXPECT_FALSE(search.isVisible());
        // Only the editor's token loads; it is read trimmed.
        EXPECT_EQ(editor->text("lblPosizione"), token == "fattureXML " ? "1" : "") << token.toStdString();
    }
}

TEST_F(InvoiceListsTest, UnpaidListShowsTheUnpaidInFileOrderWithoutCountAndReloads)
{
    archive(invoiceRecord({"5", "01/02/2026", "Verdi", "", "", "1,00"}));      // unpaid
    archive(invoiceRecord({"2", "01/02/2026", "Neri", "", "", "2,00"}, true)); // paid
    archive(invoiceRecord({"1", "01/02/2026", "Gialli", "", "", "3,00"}));     // unpaid
    archive(invoiceRecord({"1", "01/02/2026", "Gialli", "", "", "3,00"}));     // unpaid, equal line
    Record odd = invoiceRecord({"4", "01/02/2026", "Bruni", "", "", "4,00"});
    odd.setText(SaldataFlag, "no"); // neither "Sì" nor "No": not listed as unpaid
    archive(odd);
    showComputedSummary();

    QStringList lines;
    // Starts as true so that the check below fails if the handler never runs.
    bool countShown = true;
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        auto& unpaid = static_cast<TfrmSospeseXML&>(dialog);
        EXPECT_EQ(unpaid.windowTitle(), " Riepilogo fatture non saldate");
        lines = unpaid.lines();
        // Visibility must be read while the dialog is open, since a label in a closed dialog is
        // not visible in any case.
        countShown = unpaid.lblTrovate()->isVisible();
        // Records 3 and 4 give the same line, so only the position kept with the line can tell
        // them apart. The paid record 2 still counts, making this the second line but position 3.
        EXPECT_TRUE(DoubleClickRecord(unpaid.lstRecords(), 3));
    });
    editor->cmdDaSaldareClick();

    // Stops the test here on a wrong size, as the checks below index into the list.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Doc. n. 5"));
    EXPECT_TRUE(lines[1].startsWith("Doc. n. 1"));
    EXPECT_EQ(lines[1], lines[2]);
    EXPECT_FALSE(countShown);
    EXPECT_EQ(editor->text("lblPosizione"), "3");
    EXPECT_EQ(editor->text("txtNumero"), "1");
    expectSummaryCleared();
}

TEST_F(InvoiceListsTest, ARecordThatCannotBeReadAtTheDoubleClickIsToldAndTheEditorLeftAlone)
{
    archive(invoiceRecord({"1", "01/02/2026", "Verdi", "", "", "1,00"}));
    archive(invoiceRecord({"2", "01/02/2026", "Neri", "", "", "2,00"}));
    // Loading comes before the summary is filled in, because a load clears it.
    ASSERT_TRUE(editor->LoadInvoice(1));
    showComputedSummary();

    TfrmSospeseXML unpaid(editor);
    ShowActive(unpaid);
    ASSERT_EQ(unpaid.lstRecords()->count(), 2);
    // The archive loses its second record while the list is shown: the user is told the archive
    // changed and offered a new list.
    ASSERT_TRUE(QFile::resize(InvoiceFilePath(), InvoiceRecordSize));
    EXPECT_TRUE(DoubleClickRecord(unpaid.lstRecords(), 2));
    ASSERT_EQ(fake.questions.size(), 1u);
    EXPECT_TRUE(fake.questions[0].startsWith("Attenzione: l'archivio è stato modificato dopo la creazione "
                                             "dell'elenco"));
    // Unlike after a successful double-click, the list stays open. The editor still shows record 1
    // with the total set by hand, so nothing was loaded or cleared on the way to the failure.
    EXPECT_TRUE(unpaid.isVisible());
    EXPECT_EQ(editor->text("lblPosizione"), "1");
    EXPECT_EQ(editor->text("txtNumero"), "1");
    EXPECT_EQ(editor->text("txtTotDocumento"), "122,00");
}
