/*
 * Checks the article search: which records its criteria select, how a line is built, and which
 * record a picked line loads into the card. Every test starts from the same four articles, two of
 * which produce identical lines. A helper opens the window as the card does and runs the test's
 * steps while it is shown; the card is inspected afterwards. The last check builds a window by
 * hand with a different token, to show that the token decides whether a pick reaches the card.
 */
#include <ui/LineList.h>
#include <warehouse/TrovaMagazzino.h>

#include "FakePlatform.h"
#include "TestFolder.h"
#include "TrovaMagazzinoCard.h"
#include "UiTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// `card` is bound to the object made by `registered`, so the order of these two members matters.
struct TrovaMagazzinoTest : ::testing::Test
{
    TestFolder folder;
    FakePlatform fake;
    RegisteredArticleCard registered;
    StandInArticleCard& card = *registered.card;

    void SetUp() override
    {
        // Brand and model together are longer than their column: records 2 and 3 differ only
        // beyond the cut and in a field the line does not show.
        const QString longModel = QStringLiteral("Modello con un nome molto lungo 205/55 R16");
        // The only article with a cost and a note, and the first in the archive; the ones below
        // take positions 2, 3 and 4.
        AppendArticle({{"Codice", "CER-01"},
                       {"Marca", "Orbis"},
                       {"Modello", "Lega 16"},
                       {"Fornitore", "Ferri Srl"},
                       {"Costo", "80,00"},
                       {"Giacenza", "4"},
                       {"Note", "ordinare"}});
        AppendArticle({{"Codice", "PN-205"},
                       {"Marca", "Pirex"},
                       {"Modello", longModel + " estivo"},
                       {"Descrizione", "prima"},
                       {"Fornitore", "Gomme Rossi"},
                       {"Giacenza", "6"}});
        AppendArticle({{"Codice", "PN-205"},
                       {"Marca", "Pirex"},
                       {"Modello", longModel + " invernale"},
                       {"Descrizione", "seconda"},
                       {"Fornitore", "Gomme Rossi"},
                       {"Giacenza", "6"}});
        AppendArticle(
            {{"Codice", "PN-300"}, {"Marca", "Pirex"}, {"Modello", "Sport"}, {"Fornitore", "Altri"}});
    }

    // Runs the search as the card's button does; `act` drives the window while it is shown.
    void runSearch(const std::function<void(TfrmTrovaMagazzino&)>& act)
    {
        // The handler holds `act` by reference, which is valid because the search opens and closes
        // before this function returns.
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            auto* search = dynamic_cast<TfrmTrovaMagazzino*>(&dialog);
            ASSERT_NE(search, nullptr);
            act(*search);
        });
        ShowArticleSearch(&card);
    }
};

} // namespace

TEST_F(TrovaMagazzinoTest, CriteriaListTheMatchingArticlesInArticleLines)
{
    runSearch([&](TfrmTrovaMagazzino& search) {
        EXPECT_EQ(search.windowTitle(), " Trova articoli in magazzino");
        EXPECT_EQ(search.routingToken(), "magazzino");
        // Criteria ignore case and match inside the text: "ROSSI" finds "Gomme Rossi". They must
        // all hold, so PN-300 is out: its brand matches "pir" but its supplier does not.
        search.criterionEdit("txtFornitore")->setText("ROSSI");
        search.criterionEdit("txtMarca")->setText("pir");
        search.criterionEdit("txtNote")->setText("   "); // blank: takes no part
        search.btnCerca()->click();
        const QStringList lines = search.lines();
        ASSERT_EQ(lines.size(), 2);
        // The two models differ only in their last word, which the column cuts off.
        EXPECT_EQ(lines[0], lines[1]);
        // The code is padded to 30 characters. Brand and model are cut at 40: "Pirex " takes 6,
        // leaving 34 for the model, which ends inside "205/55". A missing cost leaves 12 blanks,
        // so the columns after it keep their place.
        EXPECT_EQ(lines[0], "PN-205" + QString(24, u' ') + "  " + "Pirex Modello con un nome molto lungo 20" +
                                "  Costo: " + QString(12, u' ') + "  Giacenza: 6           " + "  Note: ");
        EXPECT_EQ(search.lblConta()->text(), "2");
        EXPECT_EQ(search.lblTrovate()->text(), "Il presente elenco contiene 2 schede.");
    });

    // With no criterion filled in, the search lists the whole archive.
    runSearch([&](TfrmTrovaMagazzino& search) {
        search.btnCerca()->click();
        EXPECT_EQ(search.lines().size(), 4);
        EXPECT_TRUE(search.lines()[0].startsWith("CER-01"));
        EXPECT_EQ(search.config().printTitle, "Riepilogo articoli in magazzino");
    });
    EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(TrovaMagazzinoTest, APickLoadsTheArticleItsLineWasBuiltFromIntoTheCard)
{
    // Row 0 must load record 2 and row 1 record 3. Their lines are equal, so a pick that looked
    // the record up by its text could not tell them apart; the description, absent from the line,
    // shows which one arrived.
    for (const auto& [row, position, description] :
         {std::tuple{0, 2, "prima"}, std::tuple{1, 3, "seconda"}}) {
        // `row` is copied by name because a structured binding cannot be captured by the plain
        // `[&]` in C++17.
        runSearch([&, row = row](TfrmTrovaMagazzino& search) {
            search.criterionEdit("txtCodice")->setText("pn-205");
            search.btnCerca()->click();
            ASSERT_EQ(search.lines().size(), 2);
            search.lstRecords()->setCurrentRow(row);
            search.lstRecordsDblClick();
            // The double click also closes the window as accepted.
            EXPECT_EQ(search.result(), QDialog::Accepted);
        });
        EXPECT_EQ(card.txtCodice->text(), "PN-205");
        EXPECT_EQ(card.txtDescrizione->text(), description);
        EXPECT_EQ(card.position(), QString::number(position));
    }

    // Without the card's token the pick writes nothing.
    card.cmdNuovoClick();
    // The card was emptied just before, since it still held PN-205 from the loop and the checks
    // below need blank fields to prove that nothing was written.
    TfrmTrovaMagazzino stranger;
    // The search opened from the card carries "magazzino"; a token that merely begins the same way
    // must not match.
    stranger.setRoutingToken("magazzino2");
    stranger.btnCerca()->click();
    // A real line is selected, CER-01, so the card stays blank because of the token and not for
    // want of a selection.
    stranger.lstRecords()->setCurrentRow(0);
    stranger.lstRecordsDblClick();
    EXPECT_EQ(card.txtCodice->text(), "");
    EXPECT_EQ(card.position(), "");
    // The refused pick is silent: no message is shown.
    EXPECT_TRUE(fake.boxes.empty());
}
