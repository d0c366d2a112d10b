/*
 * Follows four extra article values from a modal dialog to labels on the card, then through Save
 * into the archive, and back out to the card and its print. Each handler has to be set before
 * btnPneumatici is clicked, because it drives the dialog that the click opens. The steps build on
 * one another: the reopened dialog, the stored bytes and the print all expect what the first
 * dialog applied.
 */
#include "MagazzinoFixture.h"

#include <warehouse/DatiPneumatici.h>

#include <QPushButton>

using DatiPneumaticiDialog = MagazzinoFixture;

TEST_F(DatiPneumaticiDialog, ValuesGoIntoTheCardAndTheArchive)
{
    typeInto("txtCodice", "A1");
    const QString thirty(30, QChar('9'));
    fake.modalHandlers = {[&](QDialog& dialog) {
        auto& extra = static_cast<TfrmDatiPneumatici&>(dialog);
        EXPECT_EQ(extra.windowTitle(), " Altre informazioni");
        EXPECT_EQ(extra.values(), ArticleExtraValues());
        EXPECT_EQ(extra.focusWidget(), extra.txtConsumo);
        // Enter runs through the four edits to "Applica e chiudi".
        const std::pair<QLineEdit*, QWidget*> chain[] = {{extra.txtConsumo, extra.txtAderenza},
                                                         {extra.txtAderenza, extra.txtRumore},
                                                         {extra.txtRumore, extra.txtOnde},
                                                         {extra.txtOnde, extra.btnApplica}};
        for (const auto& [from, to] : chain) {
            QTest::keyClick(from, Qt::Key_Return);
            EXPECT_EQ(extra.focusWidget(), to);
        }

        // The blanks around the text are dropped on the way: the card, the reopened dialog and the
        // archive all hold "12 cm".
        Type(extra.txtConsumo, "  12 cm ");
        Type(extra.txtAderenza, thirty + "0"); // the 31st character does not fit
        Type(extra.txtRumore, "40");
        Type(extra.txtOnde, "fine marzo");
        extra.btnApplica->click();
    }};
    click("btnPneumatici");
    EXPECT_EQ(label("memConsumo"), "12 cm");
    EXPECT_EQ(label("memAderenza"), thirty);
    EXPECT_EQ(label("memOnde"), "fine marzo");

    // Reopened, the dialog shows the card's values; Cancel changes nothing.
    fake.modalHandlers = {[&](QDialog& dialog) {
        auto& extra = static_cast<TfrmDatiPneumatici&>(dialog);
        EXPECT_EQ(extra.values(), (ArticleExtraValues{"12 cm", thirty, "40", "fine marzo"}));
        extra.txtRumore->setText("99");
        extra.btnAnnulla->click();
    }};
    click("btnPneumatici");
    EXPECT_EQ(label("memRumore"), "40");

    ASSERT_TRUE(card->cmdSalvaClick());
    // The four offsets lie 31 bytes apart: one length byte, which stored() reads first, and up to
    // 30 characters. The text of thirty nines therefore fills its field completely.
    EXPECT_EQ(stored(2494), "12 cm");
    EXPECT_EQ(stored(2525), thirty.toLatin1());
    EXPECT_EQ(stored(2556), "40");
    EXPECT_EQ(stored(2587), "fine marzo");

    // Loaded back, the values are on the card and in its print.
    click("cmdNuovo");
    // The labels must be blank first, or finding "12 cm" after cmdPrimo would not prove that it
    // was read from the archive.
    EXPECT_EQ(label("memConsumo"), "");
    click("cmdPrimo");
    EXPECT_EQ(label("memConsumo"), "12 cm");
    EXPECT_EQ(card->cardPrint().rows[19], std::make_pair(QString("Altezza:"), QString("12 cm")));
}
