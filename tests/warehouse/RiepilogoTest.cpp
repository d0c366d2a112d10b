/*
 * Drives the inventory menu over a small article archive filled before each test, and checks the
 * list it opens on screen, in its totals and in print. The list is modal, so a handler queued in
 * the fake platform copies out what it shows while it is open, and the tests compare that copy
 * once the click has returned. Message boxes pile up in the same fake, so a test that tries
 * several filters must empty them in between. The remaining tests use the menu alone: its help,
 * its way back to the main menu, and its geometry while the button is held down.
 */
#include <warehouse/MenuRiepilogo.h>
#include <warehouse/Riepilogo.h>

#include "FakePlatform.h"
#include "TestFolder.h"
#include "TrovaMagazzinoCard.h"
#include "UiTest.h"

#include <shell/Guida.h>
#include <ui/LineList.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the inventory window showed, read while it was on screen.
struct Shown
{
    QStringList codes;
    // `incomplete` stays empty when the notice about excluded articles is hidden, so comparing it
    // with "" checks that no notice was given.
    QString selection, total, count, incomplete, title;
    QStringList printed;
};

// Members are built in the order written and destroyed in reverse, so the folder and the fake
// platform exist before the menu is constructed and outlast it.
struct RiepilogoTest : ::testing::Test
{
    TestFolder folder;
    FakePlatform fake;
    TfrmMenuRiepilogo menu;

    void SetUp() override
    {
        // The three decimals are deliberate: 1,005 + 0,2 + 10,10 + 5 gives 16,305, while rounding
        // each value to two decimals first would give 16,30 or 16,31.
        AppendArticle({{"Codice", "P-1"},
                       {"Tipologia", "Pneumatici"},
                       {"Costo", "1,005"},
                       {"Giacenza", "1"},
                       {"Valore", "1,005"}});
        AppendArticle({{"Codice", "P-2"},
                       {"Tipologia", "pneumatici estivi"},
                       {"Costo", "0,1"},
                       {"Giacenza", "2"},
                       {"Valore", "0,2"}});
        // Third in the archive but first in the expected list, which shows that the list is
        // ordered by code and not by position in the file.
        AppendArticle({{"Codice", "C-1"},
                       {"Tipologia", "Cerchi"},
                       {"Marca", "Orbis"},
                       {"Modello", "16"},
                       {"Costo", "10,10"},
                       {"Giacenza", "1"},
                       {"Valore", "10,10"}});
        AppendArticle({{"Codice", "X-1"}, {"Costo", "5"}, {"Giacenza", "1"}, {"Valore", "5"}}); // no category
        AppendArticle({{"Codice", "P-9"}, {"Tipologia", "Pneumatici"}, {"Valore", "n.d."}});    // unreadable
        // A child widget counts as visible only while its window is shown, so the checks on the
        // wait notice depend on this.
        menu.show();
    }

    // Types the filter into the menu and presses "Visualizza"; the list is read while shown.
    Shown view(const QString& filter, const std::function<void(TfrmRiepilogo&)>& more = {})
    {
        Shown shown;
        // Queued before the click, because the click does not return until the list has closed.
        // The captures by reference hold for the same reason: `shown` and `more` are still alive
        // when the handler runs.
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            auto* list = dynamic_cast<TfrmRiepilogo*>(&dialog);
            // A failed assertion leaves only this handler; `shown` then stays empty and the
            // comparisons in the test fail as well.
            ASSERT_NE(list, nullptr);
            // The code fills the first 30 characters of a line, padded with blanks.
            for (const QString& line : list->lines())
                shown.codes << line.left(30).trimmed();
            shown.selection = list->titTipologia->text();
            shown.total = list->lblTotale->text();
            shown.count = list->panInfo->text();
            // Visibility is asked relative to the list, so the answer depends on whether the label
            // itself was hidden and not on the state of the window around it.
            shown.incomplete = list->lblEsclusi->isVisibleTo(list) ? list->lblEsclusi->text() : QString();
            shown.title = list->windowTitle();
            for (const Report::Page& page : list->listReport().layout())
                shown.printed += page.texts();
            // Runs last, so what a test does to the list cannot alter the values already copied.
            if (more) more(*list);
        });
        menu.txtTipologia->setText(filter);
        QTest::mouseClick(menu.btnVisualizza, Qt::LeftButton);
        return shown;
    }
};

} // namespace

TEST_F(RiepilogoTest, AllArticlesWithTheirExactTotalAndWhatWasLeftOut)
{
    EXPECT_EQ(menu.windowTitle(), " Brindel 3.0 - Inventario Merce");
    // A filter of blanks alone selects everything, including X-1, which has no category.
    const Shown all = view("   ", [](TfrmRiepilogo& list) {
        // Enter in the find text neither finds nor moves on.
        ShowActive(list);
        list.txtTrova()->setFocus();
        list.txtTrova()->setText("X-1");
        // X-1 is one of the listed codes, so a search started by Enter would have a row to move
        // to.
        const int selected = list.lstRecords()->currentRow();
        QTest::keyClick(list.txtTrova(), Qt::Key_Return);
        EXPECT_EQ(list.focusWidget(), list.txtTrova());
        EXPECT_EQ(list.lstRecords()->currentRow(), selected);
    });
    EXPECT_EQ(all.title, " Brindel 3.0 - Inventario Merce");
    EXPECT_EQ(all.codes, QStringList({"C-1", "P-1", "P-2", "X-1"}));
    EXPECT_EQ(all.selection, "Tutti gli articoli in magazzino.");
    EXPECT_EQ(all.total, QStringLiteral("€ 16,305"));
    EXPECT_EQ(all.count, "Il presente inventario contiene 4 articoli.");
    EXPECT_EQ(all.incomplete, InventoryIncompleteText(1));
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(fake.lastBoxText(), SkippedRecordsText(1));
    // The print says it as well, after the total.
    ASSERT_GE(all.printed.size(), 4);
    // The last printed text is the date line; starting four from the end and taking three leaves
    // it out. The size check above keeps the start from going negative.
    EXPECT_EQ(all.printed.mid(all.printed.size() - 4, 3),
              QStringList({"--------------------------", QStringLiteral("VALORE TOTALE: € 16,305"),
                           InventoryIncompleteText(1)}));
    // The click has returned and the list is closed, so the wait notice must be gone again.
    EXPECT_FALSE(menu.lblAttendere->isVisible());
}

TEST_F(RiepilogoTest, OneCategoryListsItsArticlesAndPrintsItsTotal)
{
    // Matches both "Pneumatici" and "pneumatici estivi", so case is ignored and part of the
    // category is enough. The total is 1,005 + 0,2 = 1,205.
    const Shown tyres = view("PNEU");
    EXPECT_EQ(tyres.codes, QStringList({"P-1", "P-2"}));
    EXPECT_EQ(tyres.selection, "PNEU");
    EXPECT_EQ(tyres.total, QStringLiteral("€ 1,205"));
    EXPECT_EQ(tyres.count, "Il presente inventario contiene 2 articoli.");
    EXPECT_EQ(fake.boxes.size(), 1u); // P-9 belongs to the category and could not be read

    // Drops the warning about P-9, so that the next check sees only what the "cerchi" list raises.
    fake.boxes.clear();
    const Shown rims = view("cerchi");
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(rims.incomplete, "");
    // The columns are fixed: "C-1" plus 27 blanks makes 30 characters, "Orbis 16" plus 32 makes
    // 40. With no article left out, nothing stands between the total and the date.
    EXPECT_EQ(rims.printed,
              QStringList({"Inventario merce - Tipologia: cerchi",
                           "C-1" + QString(27, u' ') + "  Orbis 16" + QString(32, u' ') +
                               QStringLiteral("  Costo: € 10,10       ") + "  Giacenza: 1           " +
                               QStringLiteral("  Valore: € 10,10"),
                           "--------------------------", QStringLiteral("VALORE TOTALE: € 10,10"),
                           "Stampa eseguita in data 12/12/2026"}));

    // No article matches, yet the list still opens with a zero total. The only box comes from the
    // find button, since P-9 is not in this category and raises no warning.
    const Shown none = view("Bulloni", [](TfrmRiepilogo& list) { list.btnTrova()->click(); });
    EXPECT_TRUE(none.codes.isEmpty());
    EXPECT_EQ(none.selection, "Bulloni");
    EXPECT_EQ(none.total, QStringLiteral("€ 0,00"));
    EXPECT_EQ(none.count, "Il presente inventario contiene 0 articoli.");
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Information);
    EXPECT_EQ(fake.lastBoxText(), "Ricerca non applicabile: la lista non contiene nessuna voce.");
}

TEST_F(RiepilogoTest, TheMenuReturnsToTheMainMenuAndOpensItsHelp)
{
    // Registered but never shown here, so its being visible later can only come from leaving the
    // menu.
    auto* mainMenu = new QWidget;
    Forms::add("frmAvvio", mainMenu);
    EXPECT_TRUE(menu.txtTipologia->text().isEmpty());

    QString helpTitle;
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        // Any other dialog leaves the title empty, which fails the comparison below.
        if (auto* guida = dynamic_cast<TfrmGuida*>(&dialog)) helpTitle = guida->lblTitolo->text();
    });
    menu.imgGuidaClick();
    EXPECT_EQ(helpTitle, "App Inventario Merce.");

    menu.imgEsciClick();
    EXPECT_TRUE(mainMenu->isVisible());
    EXPECT_FALSE(menu.isVisible());
    // The registry is reached through static calls, so the entry would otherwise outlast this
    // test.
    Forms::clear();
}

// The wait notice appears while "Visualizza" is held down; the window must not move the button
// from under the mouse, or the release misses it and the click is lost.
TEST_F(RiepilogoTest, TheWaitNoticeMovesNothingWhileVisualizzaIsPressed)
{
    // Settles any layout still pending, so that the positions measured next are final.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect before(menu.btnVisualizza->mapTo(&menu, QPoint()), menu.btnVisualizza->size());
    const QSize windowBefore = menu.size();

    QTest::mousePress(menu.btnVisualizza, Qt::LeftButton);
    // Delivers the layout requests caused by the notice appearing. Without this the comparison
    // could run before the window had a chance to shift, and would prove nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_TRUE(menu.lblAttendere->isVisible());
    EXPECT_EQ(QRect(menu.btnVisualizza->mapTo(&menu, QPoint()), menu.btnVisualizza->size()), before);
    EXPECT_EQ(menu.size(), windowBefore);
    QTest::mouseRelease(menu.btnVisualizza, Qt::LeftButton);
}
