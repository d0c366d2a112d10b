/*
 * Follows an invoice from its fields to paper. The first tests look at the report itself, as
 * laid-out boxes and as text read back from a saved PDF. The command tests then press print in the
 * editor and check what stops it, what the print window holds and what reaches the fake printer.
 * All of them start from sampleInvoice, which the command tests also store as the only record of
 * the invoice file.
 */
#include <einvoice/FattureXML.h>
#include <einvoice/FattureXMLModel.h>
#include <einvoice/InvoicePrint.h>
#include <einvoice/InvoiceRecord.h>
#include <einvoice/StampaFat.h>
#include <shell/LogoPicture.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/PdfText.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Holds one full row, 2 x 50,00 = 100,00 plus 22% = 122,00, and a second row with a description
// only. The blanks around the number and the names are there to be trimmed, the provinces are left
// out, and the brackets and the <srl> would show any text taken for a placeholder or for markup.
InvoiceModel sampleInvoice()
{
    InvoiceModel invoice;
    const std::pair<const char*, const char*> texts[] = {
        {"TipoDocumento", "TD01 - Fattura"},
        {"Numero", " 00007 "},
        {"Data", "03/02/2026"},
        {"Divisa", "EUR - Euro"},
        {"DenominazioneDitta", "Officina Verdi"},
        {"CognomeDitta", "Verdi "},
        {"NomeDitta", " Carlo"},
        {"ComuneDitta", "Lugo"},
        {"CapDitta", "48022"},
        {"DenominazioneCliente", "Rossi & Figli <srl>"},
        {"ComuneCliente", "Ravenna"},
        {"CapCliente", "48121"},
        {"Causale", "Tagliando [DATE]"},
        {"Quant01", "2"},
        {"DescBene01", "Revisione"},
        {"PrezzoUni01", "50,00"},
        {"Imponibile01", "100,0000"},
        {"PercIva01", "22,00"},
        {"PrezzoTot01", "122,0000"},
        {"DescBene02", "Nota senza importi"},
        {"AllImponibile", "100,00"},
        {"AllImposta", "22,00"},
        {"TotFattura", "122,00"},
    };
    for (const auto& [field, text] : texts)
        invoice.setText(QString::fromLatin1(field), QString::fromUtf8(text));
    return invoice;
}

// The placed text of the box `name` on page `page` (0-based); fails when it is not there.
QString placedText(const std::vector<Report::Page>& pages, size_t page, const QString& name)
{
    for (const Report::Placed& placed : pages.at(page).objects)
        if (placed.object.name == name) return placed.object.text;
    // Marks the test as failed and goes on. The empty string returned would otherwise match a box
    // that is expected to be empty.
    ADD_FAILURE() << "no box " << name.toStdString() << " on page " << page + 1;
    return {};
}

} // namespace

TEST(InvoicePrint, BoxesGetTrimmedValuesFixedJoinsAndOneTrailingBlankOnRightAlignedAmounts)
{
    const InvoiceModel invoice = sampleInvoice();
    EXPECT_EQ(InvoicePrintTexts(invoice).size(), 386); // every data box, empty or not

    const std::vector<Report::Page> pages = InvoicePrintReport(invoice, DefaultLogo()).layout();
    // Both pages are read below, so a wrong count ends the test here.
    ASSERT_EQ(pages.size(), 2u);
    // The fixed parts of a join are printed even when its values are empty, as in txtIBAN and
    // txtDDT. "Verdi " and " Carlo" are trimmed first and then joined by one blank. Neither town
    // has a province here, yet the seller's box has three blanks before the postcode and the
    // customer's has six.
    const std::pair<const char*, const char*> first[] = {
        {"txtNumero", "00007"},
        {"txtCognomeDitta", "Verdi Carlo"},
        {"txtComuneDitta", "Lugo   CAP: 48022"},
        // No province: the town, six blanks, then the postcode.
        {"txtComuneCliente", "Ravenna      CAP: 48121"},
        {"txtCognomeCliente", " "},
        {"txtPagamento", "   "},
        {"txtIBAN", "  -   IMPORTO: "},
        {"txtDDT", "Numero:    -   Data: "},
        {"txtCausale", "Tagliando [DATE]"}, // typed brackets print as typed
        {"txtPecDest", ""},
        {"txtPagina01", "Pagina 1 di 2"},
    };
    for (const auto& [name, text] : first)
        EXPECT_EQ(placedText(pages, 0, name), QString::fromUtf8(text)) << name;
    // The trailing blank belongs to the amounts and is added even to an empty one, so
    // txtPrezzoUni02 is one blank while txtQuant02 is empty. Quantity and VAT rate get none.
    const std::pair<const char*, const char*> second[] = {
        {"txtQuant01", "2"},
        {"txtPrezzoUni01", "50,00 "},
        {"txtImponibile01", "100,0000 "},
        {"txtPercIva01", "22,00"},
        {"txtPrezzoTot01", "122,0000 "},
        // A row with a description only prints no quantity or amounts of its own.
        {"txtDescBene02", "Nota senza importi"},
        {"txtQuant02", ""},
        {"txtPrezzoUni02", " "},
        {"txtPrezzoTot50", " "},
        {"txtAllImponibile", "100,00 "},
        {"txtAllImposta", "22,00 "},
        {"txtTotFattura", "122,00 "},
        {"txtPagina02", "Pagina 2 di 2"},
    };
    for (const auto& [name, text] : second)
        EXPECT_EQ(placedText(pages, 1, name), QString::fromUtf8(text)) << name;
}

TEST(InvoicePrint, ThePdfShowsBothPagesWithTheirTexts)
{
    TestFolder folder;
    const QString path = folder.file("fattura.pdf");
    InvoicePrintReport(sampleInvoice(), DefaultLogo()).savePdf(path);
    const std::optional<QString> text = PdfText(path);
    if (!text) GTEST_SKIP() << "pdftotext is not installed";
    // pdftotext ends each page with a form feed, so splitting there gives one text per page, and
    // the empty part after the last one is dropped.
    const QStringList pages = text->split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Rossi & Figli <srl>"));
    EXPECT_TRUE(pages[0].contains("Il presente documento è costituito da 2 pagine"));
    EXPECT_TRUE(pages[0].contains("Tagliando [DATE]"));
    EXPECT_TRUE(pages[0].contains("Pagina 1 di 2"));
    EXPECT_TRUE(pages[1].contains("Nota senza importi"));
    EXPECT_TRUE(pages[1].contains("TOT. DOCUMENTO:"));
    EXPECT_TRUE(pages[1].contains("122,00"));
    EXPECT_TRUE(pages[1].contains("Pagina 2 di 2"));
}

TEST(InvoicePrint, AnAmountWiderThanItsBoxIsPrintedWholeInsideIt)
{
    TestFolder folder;
    const QString path = folder.file("fattura.pdf");
    InvoiceModel invoice = sampleInvoice();
    // Fifteen characters without a blank, so the number comes back as a single word if it was
    // printed whole.
    const QString wide = QStringLiteral("123456789012,34");
    for (const char* field : {"PrezzoUni01", "Imponibile01", "PrezzoTot01", "TotFattura"})
        invoice.setText(QString::fromLatin1(field), wide);
    InvoicePrintReport(invoice, DefaultLogo()).savePdf(path);
    const auto words = PdfWords(path);
    if (!words) GTEST_SKIP() << "pdftotext is not installed";
    // The data boxes of the unit price, the taxable amount, the total price and the document
    // total on the second page, in millimetres from the page's edge (10 mm of margin).
    const std::pair<double, double> boxes[] = {{86, 110}, {130, 154}, {173.8, 197.8}, {169, 199}};
    int whole = 0;
    for (const PdfWord& word : *words) {
        // A number that was cut or broken over two lines no longer equals the full text and is
        // passed over here, which the count at the end then reveals.
        if (word.page != 2 || word.text != wide) continue;
        // Lying within any one of the four boxes is enough, with 0.2 mm of slack on each side: the
        // first box accepts 85.8 to 110.2 mm.
        const bool inside = std::ranges::any_of(boxes, [&](const auto& box) {
            return word.mm.left() >= box.first - 0.2 && word.mm.right() <= box.second + 0.2;
        });
        EXPECT_TRUE(inside) << word.text.toStdString() << " from " << word.mm.left() << " to "
                            << word.mm.right() << " mm";
        ++whole;
    }
    // One match for each of the four fields set above. Without this count the test would pass when
    // no number was found at all.
    EXPECT_EQ(whole, 4);
}

namespace {

class InvoicePrintCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Forms::add(QStringLiteral("frmAvvio"), new QWidget);
        editor = new TfrmFattureXML;
        Forms::add(QStringLiteral("frmFattureXML"), editor);
        Record record = sampleInvoice().toRecord();
        InvoiceFile().append(record.bytes());
    }
    void TearDown() override { Forms::clear(); }

    TestFolder folder;
    FakePlatform fake;
    TfrmFattureXML* editor = nullptr;
};

} // namespace

TEST_F(InvoicePrintCommand, AnUnsavedInvoiceOrAnEmptyRequiredFieldIsRefusedBeforeTheWindowOpens)
{
    // Nothing has been loaded into the editor yet, so the command must refuse even though the file
    // holds an invoice.
    ShowActive(*editor);
    editor->cmdStampaClick();
    EXPECT_EQ(fake.lastBoxText(), PrintNeedsSavedInvoice);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_TRUE(editor->component("txtNumero")->hasFocus());

    ASSERT_TRUE(editor->LoadInvoice(1));
    // Blanks alone count as an empty field. The refusal also brings up section 3, where the field
    // is, before the focus is checked.
    editor->setText("txtDescBene01", "  ");
    editor->cmdStampaClick();
    EXPECT_EQ(fake.lastBoxText(), InvoiceRequiredFields()[6].warning);
    EXPECT_EQ(editor->currentSection(), 3);
    EXPECT_TRUE(editor->component("txtDescBene01")->hasFocus());
    EXPECT_TRUE(fake.printCopies.empty());

    // A number the totals cannot read stops the print on that field.
    editor->setText("txtDescBene01", "Revisione");
    editor->setText("txtPrezzoUni01", "50,0,0");
    // The number of messages is noted first, so the test can tell one new warning from the one
    // left by the refusal above.
    const size_t boxes = fake.boxes.size();
    editor->cmdStampaClick();
    EXPECT_EQ(fake.boxes.size(), boxes + 1);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_TRUE(editor->component("txtPrezzoUni01")->hasFocus());
    EXPECT_TRUE(fake.printCopies.empty());
}

TEST_F(InvoicePrintCommand, TheStoredInvoicePrintsOnceAsShownWithTheBuiltInLogoWhenThereIsNone)
{
    ASSERT_TRUE(editor->LoadInvoice(1));
    // Changed on screen but not saved, so the text found in the print shows whether it came from
    // the editor or from the file.
    editor->setText("txtCausale", "Modificata dopo il salvataggio");

    bool builtInLogo = false;
    QString causale;
    // Runs while cmdStampaClick() has the window open. What it learns is kept in the locals above,
    // because the window may be gone once the command returns.
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        auto& window = static_cast<TfrmStampaFat&>(dialog);
        EXPECT_EQ(window.windowTitle(), " Stampa fattura");
        // "Annulla" bottom left, "Stampa" bottom right, neither taking Enter.
        EXPECT_LT(window.btnAnnulla()->geometry().right(), window.btnStampa()->geometry().left());
        EXPECT_FALSE(window.btnStampa()->isDefault() || window.btnStampa()->autoDefault());
        builtInLogo = window.logo() == DefaultLogo();
        causale = InvoicePrintTexts(InvoiceOnScreen()).value("txtCausale");
        window.btnStampa()->click();
        EXPECT_FALSE(window.isVisible());
    });
    editor->cmdStampaClick();
    // An empty queue shows that the window did open and that the checks in the handler were run.
    EXPECT_TRUE(fake.modalHandlers.empty());
    EXPECT_TRUE(builtInLogo);
    EXPECT_EQ(causale, "Modificata dopo il salvataggio");
    // The totals were computed just before the print.
    EXPECT_EQ(InvoiceOnScreen().trimmed(TotFatturaField), "122,00");
    // One entry with the value 1: a single print job of one copy.
    EXPECT_EQ(fake.printCopies, std::vector<int>{1});
    EXPECT_TRUE(fake.boxes.empty());

    // A cancelled print dialog closes the window without a message.
    fake.printAccepted = false;
    // The first handler has been used up, so the second print needs one of its own.
    fake.modalHandlers.push_back(
        [](QDialog& dialog) { static_cast<TfrmStampaFat&>(dialog).btnStampa()->click(); });
    editor->cmdStampaClick();
    EXPECT_TRUE(fake.boxes.empty());
}
