#include <einvoice/ImportaMagazzinoXML.h>

#include <common/VatRates.h>
#include <ui/Forms.h>
#include <ui/LineList.h>
#include <warehouse/ArticleRecord.h>

#include "FakePlatform.h"
#include "FileBytes.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A rate equal in value to a configured one comes back in the configured spelling, so "10,0"
// becomes "10,00". Text without a match is returned unchanged: "21", "0", the empty string and the
// non-numeric "esente".
TEST(InvoiceRowRate, MatchesConfiguredRatesAsNumbers)
{
    const QStringList rates = {QStringLiteral("22,00"), QStringLiteral("10,00"), QStringLiteral("4,00")};
    const std::pair<const char*, const char*> cases[] = {
        {"22", "22,00"}, {"10,0", "10,00"}, {"4", "4,00"},        {"21", "21"},
        {"", ""},        {"0", "0"},        {"esente", "esente"},
    };
    for (const auto& [article, written] : cases)
        EXPECT_EQ(InvoiceRowRate(QString::fromUtf8(article), rates), QString::fromUtf8(written)) << article;
}

// The invoice editor as far as the picker sees it: the three written components of each row.
class StandInInvoice : public QWidget
{
public:
    // Each field is a child of this widget, so findChild can reach it by its numbered name and Qt
    // deletes it with the window. Rows run from 1 to 50, and a test that imports into row 50
    // relies on the last one existing.
    StandInInvoice()
    {
        for (int row = 1; row <= 50; ++row) {
            (new QLineEdit(this))->setObjectName(NumberedName(QStringLiteral("txtDescBene"), row));
            (new QLineEdit(this))->setObjectName(NumberedName(QStringLiteral("txtPrezzoUni"), row));
            auto* rate = new QComboBox(this);
            // The list has no items, so the combo must be editable to show a rate written as text;
            // a read-only one would ignore it.
            rate->setEditable(true);
            rate->setObjectName(NumberedName(QStringLiteral("txtPercIva"), row));
        }
    }
    // The rate is a combo box and the other two families are line edits, so the combo is tried
    // first. The family and row must name an existing field, because the line edit is used without
    // a null check.
    QString text(const QString& family, int row) const
    {
        const QString name = NumberedName(family, row);
        if (auto* combo = findChild<QComboBox*>(name)) return combo->currentText();
        return findChild<QLineEdit*>(name)->text();
    }
};

struct ArticlePickerTest : ::testing::Test
{
    // Declared first so that the folder exists before the constructor body writes the articles,
    // and outlasts the other members on destruction.
    TestFolder folder;
    FakePlatform fake;
    StandInInvoice* invoice = new StandInInvoice;

    ArticlePickerTest()
    {
        Forms::add(QStringLiteral("frmFattureXML"), invoice);
        // Positions count from 1 in the order of appending: this article is record 1, "Dado" is
        // record 2 and the second "Vite" is record 3.
        append({{"Codice", "A1"},
                {"Descrizione", "Vite"},
                {"Prezzo", "1,50"},
                {"PercIva", "22"},
                {"Giacenza", "10"},
                {"Costo", "3"},
                {"Note", "prima"}});
        append({{"Codice", "B2"},
                {"Descrizione", "Dado"},
                {"Prezzo", "0,80"},
                {"PercIva", "10"},
                {"Giacenza", "4"},
                {"Costo", "0,335"}});
        // Same line as the first: only the note differs.
        append({{"Codice", "A1"},
                {"Descrizione", "Vite"},
                {"Prezzo", "1,50"},
                {"PercIva", "21"},
                {"Giacenza", "10"},
                {"Costo", "3"},
                {"Note", "seconda"}});
    }
    ~ArticlePickerTest() override { Forms::clear(); }

    // Fields left out of the list keep what a new record holds. No article here sets "Valore", so
    // a figure found there later was written by the update.
    void append(const std::vector<std::pair<const char*, const char*>>& fields)
    {
        Record article(ArticleLayout());
        for (const auto& [field, value] : fields)
            article.setText(QString::fromUtf8(field), QString::fromUtf8(value));
        ArticleFile().append(article.bytes());
    }
    Record stored(int position) const { return Record(ArticleLayout(), ArticleFile().read(position)); }
    QByteArray archive() const { return ReadBytes(ArticleFilePath()); }

    // Opens the picker from invoice row `row`, searches everything and lets `act` drive it.
    bool pick(int row, const std::function<void(TfrmImportaMagazzinoXML&)>& act)
    {
        // Set from inside the handler, before it returns, so it tells whether the action itself
        // closed the picker. It stays false if the handler is not run.
        bool closed = false;
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            // The reference cast throws std::bad_cast if some other dialog opens, so a test cannot
            // go on against the wrong window.
            auto& picker = dynamic_cast<TfrmImportaMagazzinoXML&>(dialog);
            picker.btnCercaClick();
            act(picker);
            closed = !picker.isVisible();
        });
        ShowInvoiceArticlePicker(invoice, row);
        return closed;
    }
    // Setting the text does not make the field lose focus, so leave() is called to run what
    // normally happens then, such as turning "2,50" into "2,5".
    static void setQuantity(ArticlePicker& picker, const QString& text)
    {
        picker.txtQuant()->setText(text);
        KeyFilter::of(picker.txtQuant()).leave();
    }
};

TEST_F(ArticlePickerTest, ImportWithUpdateLowersTheClickedArticleAndFillsTheRow)
{
    const bool closed = pick(7, [&](TfrmImportaMagazzinoXML& picker) {
        EXPECT_EQ(picker.lblTrovate()->text(), QStringLiteral("Il presente elenco contiene 3 schede."));
        // Records 1 and 3 look the same in the list, so the position label is what proves that the
        // third one was loaded.
        ClickRecord(picker.lstRecords(), 3);
        EXPECT_EQ(picker.detail(QStringLiteral("lblGiacenza"))->text(), QStringLiteral("10"));
        EXPECT_EQ(picker.detail(QStringLiteral("lblPosizione"))->text(), QStringLiteral("3"));
        setQuantity(picker, QStringLiteral("2,50"));
        EXPECT_EQ(picker.txtQuant()->text(), QStringLiteral("2,5"));
        picker.btnAggiorna()->click();
    });

    EXPECT_TRUE(closed);
    EXPECT_TRUE(fake.boxes.empty());
    // Stock goes from 10 to 10 - 2,5 = 7,5, and the value is worked out again as 7,5 x 3 = 22,50.
    // Record 1 must keep its 10, which shows that the update goes by position and not by code or
    // description.
    EXPECT_EQ(stored(3).text(QStringLiteral("Giacenza")), QStringLiteral("7,5"));
    EXPECT_EQ(stored(3).text(QStringLiteral("Valore")), QStringLiteral("22,50"));
    EXPECT_EQ(stored(1).text(QStringLiteral("Giacenza")), QStringLiteral("10"));
    EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene"), 7), QStringLiteral("Vite"));
    EXPECT_EQ(invoice->text(QStringLiteral("txtPrezzoUni"), 7), QStringLiteral("1,50"));
    // Record 3's rate matches no configured rate and is written as stored.
    EXPECT_EQ(invoice->text(QStringLiteral("txtPercIva"), 7), QStringLiteral("21"));
    EXPECT_TRUE(invoice->text(QStringLiteral("txtDescBene"), 6).isEmpty());
}

TEST_F(ArticlePickerTest, TooLargeAQuantityIsRefusedAndChangesNothing)
{
    // The whole file is compared byte for byte, so a change to any record or field would show.
    // Record 2 holds 4 pieces and 5 are asked for; the picker stays open after the warning.
    const QByteArray before = archive();
    const bool closed = pick(1, [&](TfrmImportaMagazzinoXML& picker) {
        ClickRecord(picker.lstRecords(), 2);
        setQuantity(picker, QStringLiteral("5"));
        picker.btnAggiorna()->click();
    });

    EXPECT_FALSE(closed);
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_TRUE(fake.lastBoxText().startsWith(QStringLiteral("Attenzione: la quantità da scaricare")));
    EXPECT_EQ(archive(), before);
    EXPECT_TRUE(invoice->text(QStringLiteral("txtDescBene"), 1).isEmpty());
}

TEST_F(ArticlePickerTest, ASelectionMovedByFindIsLoadedBeforeTheUpdate)
{
    pick(2, [&](TfrmImportaMagazzinoXML& picker) {
        ClickRecord(picker.lstRecords(), 1);
        // The search moves the selection from record 1 to record 2 without a click, and finds
        // "Dado" although the text is in lower case. The update must act on the newly selected
        // article, not on the one clicked earlier.
        picker.txtTrova()->setText(QStringLiteral("dado"));
        picker.btnTrovaClick();
        setQuantity(picker, QStringLiteral("4"));
        picker.btnAggiornaClick();
    });

    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(stored(1).text(QStringLiteral("Giacenza")), QStringLiteral("10"));
    // Taking exactly what is in stock is allowed: 4 - 4 leaves "0".
    EXPECT_EQ(stored(2).text(QStringLiteral("Giacenza")), QStringLiteral("0"));
    EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene"), 2), QStringLiteral("Dado"));
    EXPECT_EQ(invoice->text(QStringLiteral("txtPercIva"), 2), QStringLiteral("10,00"));
}

TEST_F(ArticlePickerTest, ImportWithoutUpdateLeavesTheFileAndNeedsASelection)
{
    const QByteArray before = archive();
    pick(50, [&](TfrmImportaMagazzinoXML& picker) {
        // Nothing is selected yet, so this press only brings up the message; the same button works
        // after the click below.
        picker.btnNonAggiornareClick();
        EXPECT_EQ(
            fake.lastBoxText(),
            QStringLiteral("Attenzione: selezionare un articolo dall'elenco prima di premere il pulsante di "
                           "importazione."));
        ClickRecord(picker.lstRecords(), 1);
        // 99 is far above the 10 in stock, yet the import goes through, because the quantity is
        // not held against the stock when the file is not updated.
        setQuantity(picker, QStringLiteral("99"));
        picker.btnNonAggiornareClick();
    });

    EXPECT_EQ(archive(), before);
    EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene"), 50), QStringLiteral("Vite"));
    EXPECT_EQ(invoice->text(QStringLiteral("txtPercIva"), 50), QStringLiteral("22,00"));
}

TEST_F(ArticlePickerTest, UnreadableSettingsAreToldAndTheRateMatchesTheDefaults)
{
    // A directory takes the place of the settings file, so the path exists but cannot be read as a
    // file. The stored "22" still becomes "22,00", which shows that the default rates include it.
    ASSERT_TRUE(QDir().mkpath(folder.file("Fatturazione_Elettronica_B2B.ini"))); // cannot be read
    pick(4, [&](TfrmImportaMagazzinoXML& picker) {
        ClickRecord(picker.lstRecords(), 1);
        picker.btnNonAggiornareClick();
    });

    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_EQ(fake.lastBoxText(), UnreadableVatRatesText());
    EXPECT_EQ(invoice->text(QStringLiteral("txtPercIva"), 4), QStringLiteral("22,00"));
}

TEST_F(ArticlePickerTest, AnArticleChangedSinceTheListIsNeitherUpdatedNorImported)
{
    pick(3, [&](TfrmImportaMagazzinoXML& picker) {
        ClickRecord(picker.lstRecords(), 2);
        // The stock is changed from 4 to 3 on disk after the picker has loaded the article. The
        // update has to notice the difference: the 3 must survive and the invoice row must stay
        // empty.
        Record changed = stored(2);
        changed.setText(QStringLiteral("Giacenza"), QStringLiteral("3"));
        ArticleFile().write(2, changed.bytes());
        picker.btnAggiornaClick();
    });

    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(stored(2).text(QStringLiteral("Giacenza")), QStringLiteral("3"));
    EXPECT_TRUE(invoice->text(QStringLiteral("txtDescBene"), 3).isEmpty());
}

TEST_F(ArticlePickerTest, AnUnknownTokenMovesNoStockAndWritesNoRow)
{
    // The picker is built directly so that its token can be replaced before it is shown. With no
    // row to receive the article, lowering the stock would lose goods without an invoice line, so
    // record 1 must keep its 10.
    TfrmImportaMagazzinoXML picker(invoice);
    picker.setRoutingToken(QStringLiteral("Linea01"));
    // Queued before showModal(), since that call runs the dialog and the steps must already be
    // waiting.
    fake.modalHandlers.push_back([&](QDialog&) {
        picker.btnCercaClick();
        ClickRecord(picker.lstRecords(), 1);
        setQuantity(picker, QStringLiteral("1"));
        picker.btnAggiornaClick();
    });
    picker.showModal();

    EXPECT_EQ(stored(1).text(QStringLiteral("Giacenza")), QStringLiteral("10"));
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(invoice->text(QStringLiteral("txtDescBene"), 1).isEmpty());
}

} // namespace
