#include "MagazzinoFixture.h"

#include <ui/EditText.h>
#include <warehouse/Giacenza.h>

#include <QApplication>
#include <QPushButton>

using GiacenzaDialog = MagazzinoFixture;

TEST_F(GiacenzaDialog, AddsOrSubtractsAndWritesTheTotalIntoTheCard)
{
    struct Case
    {
        const char* stock; // on the card
        const char* button;
        const char* quantity;
        bool pressTotal; // "Calcola totale" before "Applica e chiudi"
        const char* total;
    } const cases[] = {
        {"10", "btnAggiungi", "5", true, "15"},
        {"10", "btnAggiungi", "5", false, "15"},   // the total is always computed afresh
        {"3", "btnSottrai", "5", true, "-2"},      // no lower bound
        {"", "btnAggiungi", "2", false, "2"},      // an empty stock starts from 0
        {"2,5", "btnAggiungi", "1", false, "3,5"}, // decimals left by a document stay
        {"2,5", "btnSottrai", "1", true, "1,5"},   // also when the focus passes through the stock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.stock);
        find("txtGiacenza")->setText(c.stock);
        const QString caption =
            QString(c.button) == "btnAggiungi" ? "Quantità da aggiungere:" : "Quantità da sottrarre:";
        QString preset;
        fake.modalHandlers = {[&](QDialog& dialog) {
            auto& stock = static_cast<TfrmGiacenza&>(dialog);
            EXPECT_EQ(stock.windowTitle(), " Aggiornamento giacenza");
            EXPECT_EQ(stock.lblAggiunta->text(), caption);
            preset =
                stock.txtGiacenza->text() + "|" + stock.txtAggiunta->text() + "|" + stock.txtTotale->text();
            // The dialog opens on the current stock; the user moves on to the quantity.
            ShowActive(stock);
            stock.txtGiacenza->setFocus();
            stock.txtAggiunta->setFocus();
            stock.txtAggiunta->clear();
            Type(stock.txtAggiunta, c.quantity);
            if (c.pressTotal) {
                stock.btnTotale->click();
                EXPECT_EQ(stock.txtTotale->text(), c.total);
            }
            stock.btnAggiorna->click();
            EXPECT_EQ(stock.result(), QDialog::Accepted);
        }};
        click(c.button);
        const QString start = QString(c.stock).isEmpty() ? "0" : c.stock;
        EXPECT_EQ(preset, start + "|0|" + start);
        EXPECT_EQ(text("txtGiacenza"), c.total);
    }
}

TEST_F(GiacenzaDialog, CancelLeavesTheCardAlone)
{
    find("txtGiacenza")->setText("10");
    fake.modalHandlers = {[](QDialog& dialog) {
        auto& stock = static_cast<TfrmGiacenza&>(dialog);
        Type(stock.txtAggiunta, "5");
        stock.btnChiudi->click();
    }};
    click("btnAggiungi");
    EXPECT_EQ(text("txtGiacenza"), "10");
}

TEST_F(GiacenzaDialog, TakesDigitsOnlyAndGuardsTheirLength)
{
    TfrmGiacenza stock(card);
    stock.prepare(StockOperation::Add, "10");
    ShowActive(stock);

    stock.txtAggiunta->clear();
    Type(stock.txtAggiunta, "1a,-.2");
    EXPECT_EQ(stock.txtAggiunta->text(), "12");

    // Enter runs along the two edits to "Calcola totale".
    stock.txtGiacenza->setFocus();
    QTest::keyClick(stock.txtGiacenza, Qt::Key_Return);
    EXPECT_EQ(stock.focusWidget(), stock.txtAggiunta);
    QTest::keyClick(stock.txtAggiunta, Qt::Key_Return);
    EXPECT_EQ(stock.focusWidget(), stock.btnTotale);

    // Past 15 characters the next key empties the edit first; editing keys do not.
    LoadEditText(stock.txtAggiunta, "1234567890123456");
    QTest::keyClick(stock.txtAggiunta, Qt::Key_Backspace);
    EXPECT_EQ(stock.txtAggiunta->text(), "123456789012345");
    LoadEditText(stock.txtAggiunta, "1234567890123456");
    Type(stock.txtAggiunta, "7");
    EXPECT_EQ(stock.txtAggiunta->text(), "7");

    // Leaving an edit the user typed into makes a whole number of it; an empty one becomes 0.
    stock.txtGiacenza->setFocus();
    stock.txtGiacenza->selectAll();
    QTest::keyClick(stock.txtGiacenza, Qt::Key_Backspace);
    stock.txtAggiunta->setFocus();
    EXPECT_EQ(stock.txtGiacenza->text(), "0");

    // Tab runs in the order of the dialog; Esc closes it from a number field.
    stock.txtGiacenza->setFocus();
    QStringList visited;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(stock.focusWidget(), Qt::Key_Tab);
        visited << stock.focusWidget()->objectName();
    }
    EXPECT_EQ(visited, QStringList({"txtAggiunta", "btnTotale", "txtTotale", "btnAggiorna", "btnChiudi"}));
    stock.txtAggiunta->setFocus();
    QTest::keyClick(stock.txtAggiunta, Qt::Key_Escape);
    EXPECT_FALSE(stock.isVisible());
}

TEST_F(GiacenzaDialog, AnUnreadableStockIsReportedAndNothingIsWritten)
{
    find("txtGiacenza")->setText("1,2,3"); // as a damaged record would hold it
    fake.modalHandlers = {[](QDialog& dialog) {
        auto& stock = static_cast<TfrmGiacenza&>(dialog);
        stock.btnAggiorna->click();
        EXPECT_NE(stock.result(), QDialog::Accepted);
        EXPECT_EQ(stock.txtGiacenza->text(), "1,2,3");
        EXPECT_EQ(stock.txtTotale->text(), "");
    }};
    click("btnAggiungi");
    EXPECT_TRUE(fake.lastBoxText().contains("\"Giacenza attuale\""));
    EXPECT_EQ(text("txtGiacenza"), "1,2,3");
}

// The stock shown and the "0" proposed are typed over: a stock typed as the window opens replaces
// the one shown, and a quantity typed after a click before the "0" is that quantity, not ten
// times it.
TEST_F(GiacenzaDialog, AStockOrQuantityTypedAtOnceReplacesTheOneShown)
{
    find("txtGiacenza")->setText("10");
    fake.modalHandlers = {[](QDialog& dialog) {
        auto& stock = static_cast<TfrmGiacenza&>(dialog);
        ShowActive(stock);
        ASSERT_EQ(QApplication::focusWidget(), stock.txtGiacenza);
        Type(stock.txtGiacenza, "12");
        QTest::mouseClick(stock.txtAggiunta, Qt::LeftButton, {}, QPoint(2, stock.txtAggiunta->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), stock.txtAggiunta);
        Type(stock.txtAggiunta, "5");
        stock.btnAggiorna->click();
    }};
    click("btnAggiungi");
    EXPECT_EQ(text("txtGiacenza"), "17");
}
