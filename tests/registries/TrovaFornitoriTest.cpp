#include <registries/Fornitori.h>
#include <registries/SupplierRecord.h>
#include <registries/TrovaFornitori.h>
#include <ui/Forms.h>
#include <ui/LineList.h>

#include "FakePlatform.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <common/RecordFile.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Filled by position in the tests, so the order of these members is part of each call: company,
// owner, phone, city, articles, note, ordering terms.
struct Supplier
{
    QString ditta, titolare, recapito, comune, articoli, note, ordine;
};

void addSupplier(const Supplier& s)
{
    Record record(SupplierLayout());
    record.setText("Ditta", s.ditta);
    record.setText("Titolare", s.titolare);
    record.setText("Recapito", s.recapito);
    record.setText("ComuneRes", s.comune);
    record.setText("Articoli", s.articoli);
    record.setText("Note", s.note);
    record.setText("Ordine", s.ordine);
    record.setText("Pagamento", s.ditta + " / " + s.ordine); // tells equal lines apart on the card
    // Written explicitly so that the stored flag is a definite no instead of an empty text.
    record.setFlag("Ricontatta", false);
    RecordFile(AppContext::filePath(SupplierFileName), SupplierLayout().size()).append(record.bytes());
}

struct TrovaFornitoriTest : ::testing::Test
{
    TestFolder folder;
    FakePlatform fake;
    void TearDown() override { Forms::clear(); }
};

// Double-clicks the list item built from record `position`.
void doubleClickRecord(ListWindow& window, int position)
{
    // The position is the record's place in the archive, counted from 1, not the row: sorting can
    // put record 3 on row 0. A missing item fails the test but does not stop it.
    if (!DoubleClickRecord(window.lstRecords(), position)) ADD_FAILURE() << "no item for record " << position;
}

} // namespace

TEST_F(TrovaFornitoriTest, CriteriaSelectTheSuppliersAndLinesKeepTheirColumns)
{
    addSupplier({"Bruni Ferramenta", "Gualtiero Bruni de' Contrari di Castel Bolognese", "0544 221133",
                 "Milano", "viti e bulloni", "paga puntuale", ""});
    addSupplier({"Colori Rossi", "Anna Rossi", "333 1", "Ravenna", "vernici", "", ""});
    addSupplier({"Arvedi Viteria", "Piero Arvedi", "02 44", "MILANO", "Viti inox", "", ""});

    TfrmTrovaFornitori search;
    ShowActive(search);
    EXPECT_EQ(search.windowTitle(), " Trova fornitori in archivio");
    // The filled criteria must all hold. Both differ in case from the stored values, and "VITI" is
    // only part of "viti e bulloni"; Colori Rossi meets neither.
    search.criterionEdit("txtArticoli")->setText("VITI");
    search.criterionEdit("txtComuneRes")->setText("milano");
    search.criterionEdit("txtNote")->setText("   "); // blank: takes no part
    search.btnCercaClick();

    EXPECT_EQ(search.lblConta()->text(), "2");
    EXPECT_EQ(search.lblTrovate()->text(), "Il presente riepilogo contiene 2 schede.");
    EXPECT_TRUE(search.panContainer()->isVisible());
    // Company and owner in columns of 30, the phone in 20, then the note; a longer owner is cut.
    auto line = [](const QString& ditta, const QString& titolare, const QString& recapito,
                   const QString& note) {
        // leftJustified pads but does not cut, so the long owner is passed below already shortened
        // to its first 30 characters, ending in "Contrari d".
        return ditta.leftJustified(30) + "  " + titolare.leftJustified(30) + "  Tel. " +
               recapito.leftJustified(20) + "  " + note;
    };
    // Arvedi was stored last but comes first, as the lines are sorted by company.
    EXPECT_EQ(search.lines(), QStringList({line("Arvedi Viteria", "Piero Arvedi", "02 44", ""),
                                           line("Bruni Ferramenta", "Gualtiero Bruni de' Contrari d",
                                                "0544 221133", "paga puntuale")}));
    EXPECT_EQ(search.listReport().title(), "Riepilogo fornitori");
}

TEST_F(TrovaFornitoriTest, TheSupplierCardLoadsTheRecordOfTheLineChosenAmongEqualOnes)
{
    // Records 1 and 3 give the same line; only the ordering terms tell them apart.
    addSupplier({"Bruni Ferramenta", "Gualtiero Bruni", "0544 1", "Faenza", "", "", "per telefono"});
    addSupplier({"Colori Rossi", "Anna Rossi", "333 1", "Ravenna", "", "", "via e-mail"});
    addSupplier({"Bruni Ferramenta", "Gualtiero Bruni", "0544 1", "Lugo", "", "", "via fax"});

    auto* card = new TfrmFornitori;
    Forms::add("frmFornitori", card);
    ShowActive(*card);
    for (int chosen : {1, 3}) {
        QString token;
        // Queued before the click, because the click opens a modal dialog and returns only once it
        // is closed. The handler therefore does the whole search and choice from inside.
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            // The reference cast throws if the button opens some other dialog.
            auto& search = dynamic_cast<TfrmTrovaFornitori&>(dialog);
            token = search.lblMemory()->text();
            search.criterionEdit("txtDitta")->setText("bruni");
            search.btnCercaClick();
            // A failed ASSERT here leaves only the handler, not the test; the checks after the
            // click still run.
            ASSERT_EQ(search.lstRecords()->count(), 2);
            doubleClickRecord(search, chosen);
            EXPECT_EQ(search.result(), QDialog::Accepted);
        });
        card->findChild<QToolButton*>("cmdTrova")->click();
        EXPECT_EQ(token, "fornitori");
        // Position, ordering terms and city must all come from the chosen record. Loading the
        // first record with an equal line would pass for 1 and fail for 3.
        EXPECT_EQ(card->lblPosizione()->text(), QString::number(chosen));
        EXPECT_EQ(card->findChild<QLineEdit*>("txtOrdine")->text(), chosen == 1 ? "per telefono" : "via fax");
        EXPECT_EQ(card->findChild<QLineEdit*>("txtComuneRes")->text(), chosen == 1 ? "Faenza" : "Lugo");
    }
    EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(TrovaFornitoriTest, ArticleTokenWritesOnlyTheThreeSupplierFieldsOfTheArticleCard)
{
    addSupplier(
        {"Bruni Ferramenta", "Gualtiero Bruni", "0544 221133", "Faenza", "", "", "Ordini entro il martedì"});

    // A stand-in for the article card: the three edits the picker fills and one it must not touch.
    auto* article = new QWidget;
    article->setObjectName("frmMagazzino");
    for (const char* name : {"txtFornitore", "txtRecapiti", "txtCodice"}) {
        auto* edit = new QLineEdit(QStringLiteral("prima"), article);
        edit->setObjectName(QLatin1String(name));
    }
    // A multi-line edit, unlike the other three, so the picker has to write to both kinds of
    // widget.
    auto* ordine = new QPlainTextEdit(QStringLiteral("prima"), article);
    ordine->setObjectName("txtOrdine");

    // Runs one complete pick with the given token and returns whether the window is still visible;
    // false means that it closed.
    auto pick = [](const QString& token) {
        TfrmTrovaFornitori search;
        search.setRoutingToken(token);
        search.show();
        search.btnCercaClick();
        search.lstRecords()->setCurrentRow(0);
        search.lstRecordsDblClick();
        return search.isVisible();
    };
    auto edit = [article](const char* name) {
        return article->findChild<QLineEdit*>(QLatin1String(name))->text();
    };

    EXPECT_FALSE(pick("magazzino")); // no article card yet: nothing to write, the window closes
    Forms::add("frmMagazzino", article);
    EXPECT_FALSE(pick("Magazzino")); // tokens compare case-sensitively
    EXPECT_EQ(edit("txtFornitore"), "prima");

    // Blanks around the token are ignored, although its case is not, so this is the first of the
    // three picks that writes.
    EXPECT_FALSE(pick(" magazzino "));
    EXPECT_EQ(edit("txtFornitore"), "Bruni Ferramenta");
    EXPECT_EQ(edit("txtRecapiti"), "0544 221133");
    EXPECT_EQ(ordine->toPlainText(), QStringLiteral("Ordini entro il martedì"));
    // The article's own code keeps its starting text: a pick must not touch what does not describe
    // the supplier.
    EXPECT_EQ(edit("txtCodice"), "prima");
    EXPECT_TRUE(fake.boxes.empty());
}
