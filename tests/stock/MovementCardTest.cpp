/*
 * Drives the movement card window through whole user actions, once for loads and once for unloads,
 * and checks both what the card shows and what reaches the files on disk. A test opens the 2026
 * archive through the menu, sets fields and clicks buttons by object name, then reads the year
 * file or the article file back. Dialogs are answered by handlers queued in the fake platform,
 * which have to be pushed before the click or key that opens the dialog. Message boxes collect in
 * the same fake, so a test that counts them clears the list before the action it checks.
 */
#include "MovementFixture.h"

#include "ReadOnlyFolder.h"

#include <registries/CustomerRecord.h>
#include <registries/TrovaClienti.h>
#include <shell/Calendario.h>
#include <ui/LineList.h>
#include <warehouse/ArticlePicker.h>

#include <QCalendarWidget>

namespace {

using MovementCardTest = MovementFixture;
// Every TEST_P below runs twice, with Load or Unload at the end of its name; load() picks the
// expected value where the two kinds differ.
INSTANTIATE_TEST_SUITE_P(Kinds, MovementCardTest, BothKinds(), KindName);

// The picker's search, its first line, a quantity and one of the two imports.
std::function<void(QDialog&)> PickFirstArticle(const QString& quantity, bool updateStock = true)
{
    // The captures are copies because the closure runs later, when the dialog opens, and the
    // caller's temporary strings are gone by then. The cast is unchecked, so the handler has to be
    // queued for an ArticlePicker and no other dialog.
    return [quantity, updateStock](QDialog& dialog) {
        auto& picker = static_cast<ArticlePicker&>(dialog);
        picker.btnCercaClick();
        picker.lstRecords()->setCurrentRow(0);
        picker.txtQuant()->setText(quantity);
        if (updateStock)
            picker.btnAggiornaClick();
        else
            picker.btnNonAggiornareClick();
    };
}

// Appends one article whose figures agree at a stock of 10: 10 x 1,172 is the 11,72 in Valore. The
// supplier's name holds &, < and > so that a test can see it reach the card as plain text.
void WriteArticle(MovementFixture& test, const QString& stock)
{
    test.writeArticle({{"Codice", "A1"},
                       {"Tipologia", "Ricambi"},
                       {"Marca", "Fiat"},
                       {"Modello", "Panda"},
                       {"Descrizione", "Filtro olio"},
                       {"Fornitore", "Rossi & Figli <srl>"},
                       {"Recapiti", "0544 1"},
                       {"Costo", "1,172"},
                       {"Prezzo", "2,50"},
                       {"Giacenza", stock},
                       {"Valore", "11,72"},
                       {"Note", "scaffale 3"}});
}

// The steps build on one another: the import supplies the price and quantity that the calculation
// multiplies, and Save then stores that result, so no step can be moved or dropped on its own.
TEST_P(MovementCardTest, AYearAPickedArticleThatMovesItsStockAndASavedCard)
{
    WriteArticle(*this, QStringLiteral("10"));
    const QByteArray articlesBefore = ReadBytes(ArticleFile().path());

    openYear(0);
    ASSERT_TRUE(card->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(card->windowTitle(), kind.say(QStringLiteral(" Brindel 3.0 - Operazioni di %1 anno 2026")));
    EXPECT_EQ(card->lblFile()->text(), yearFile());
    EXPECT_EQ(text("txtData"), QStringLiteral("12/12/2026"));

    fake.modalHandlers.push_back(PickFirstArticle(QStringLiteral("2,5")));
    click(QStringLiteral("btnImpEsame"));

    // The article's stock moved once, by exactly the quantity; nothing else of it changed.
    const Record article = storedArticle(1);
    // A load adds the picked quantity, 10 + 2,5 = 12,5, and an unload takes it away, 10 - 2,5 =
    // 7,5.
    EXPECT_EQ(article.text("Giacenza"), load() ? QStringLiteral("12,5") : QStringLiteral("7,5"));
    // The value agrees with the new stock at the unit cost: 12,5 x 1,172 = 14,65 for a load, 7,5 x
    // 1,172 = 8,79 for an unload, which also goes by cost and not by selling price.
    EXPECT_EQ(article.text("Valore"), load() ? QStringLiteral("14,65") : QStringLiteral("8,79"));
    const QByteArray articlesAfter = ReadBytes(ArticleFile().path());
    // Equal sizes mean the article was rewritten in place and not appended again; they also let
    // the same field offsets apply to both copies.
    ASSERT_EQ(articlesAfter.size(), articlesBefore.size());
    const RecordLayout& layout = ArticleLayout();
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const QString field = layout.field(i).name;
        if (field == u"Giacenza" || field == u"Valore") continue;
        // The extra byte beyond the capacity takes in the whole slot of the field, so a change of
        // its stored length is caught as well as a change of its text.
        EXPECT_EQ(articlesAfter.mid(layout.offset(i), layout.field(i).capacity + 1),
                  articlesBefore.mid(layout.offset(i), layout.field(i).capacity + 1))
            << field.toStdString();
    }

    // The card got the article; a load also its supplier, an unload the selling price.
    EXPECT_EQ(text("txtCodice"), QStringLiteral("A1"));
    EXPECT_EQ(text("txtMarca"), QStringLiteral("Fiat Panda"));
    EXPECT_EQ(text("txtCostoUni"), load() ? QStringLiteral("1,172") : QStringLiteral("2,50"));
    EXPECT_EQ(text("txtFornitore"), load() ? QStringLiteral("Rossi & Figli <srl>") : QString());
    // The quantity that moved the stock stays on the card, also after leaving the field.
    KeyFilter::of(edit("txtQuant")).leave();
    EXPECT_EQ(text("txtQuant"), QStringLiteral("2,5"));

    click(QStringLiteral("btnCalcola"));
    // The unit figure differs by kind: 1,172 x 2,5 = 2,93 at cost for a load, 2,50 x 2,5 = 6,25 at
    // selling price for an unload.
    EXPECT_EQ(text("txtCostoTot"), load() ? QStringLiteral("2,93") : QStringLiteral("6,25"));

    fake.modalHandlers.push_back([](QDialog& dialog) {
        auto& picker = static_cast<TfrmCalendario&>(dialog);
        picker.calendar()->setSelectedDate(QDate(2026, 3, 5));
        picker.btnImportaDataClick();
    });
    // The key only opens the calendar and leaves no character in the field; the text comes from
    // the date the queued handler picks.
    QTest::keyClick(edit("txtDataDoc"), Qt::Key_Space);
    EXPECT_EQ(text("txtDataDoc"), QStringLiteral("05/03/2026"));

    // An unload took no supplier from the article, so its counterparty has to come from the
    // customer archive. One customer is written first, which puts it in row 0 of a search made
    // without any criteria.
    if (!load()) {
        Record customer(CustomerLayout());
        customer.setText("Ditta", "Bianchi Snc");
        customer.setText("Recapito", "0544 2");
        RecordFile(folder.file(CustomerFileName), CustomerLayout().size()).append(customer.bytes());
        fake.modalHandlers.push_back([](QDialog& dialog) {
            auto& search = static_cast<TfrmTrovaClienti&>(dialog);
            search.btnCercaClick();
            search.lstRecords()->setCurrentRow(0);
            search.lstRecordsDblClick();
        });
        click(QStringLiteral("impCliente"));
        EXPECT_EQ(text("txtFornitore"), QStringLiteral("Bianchi Snc"));
        EXPECT_EQ(text("txtRecapiti"), QStringLiteral("0544 2"));
    }
    Child<QCheckBox>(*card, "chkDaSaldare")->setChecked(true);
    click(QStringLiteral("cmdSalva"));

    EXPECT_EQ(fake.lastBoxText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    // One record's length exactly: the single save added one card to a file that had no other
    // content.
    EXPECT_EQ(ReadBytes(yearFile()).size(), StockMovementRecordSize);
    // Record positions count from 1, which is also the number the card's position label shows
    // below.
    const Record saved = storedMovement(1);
    EXPECT_EQ(saved.text("Quant"), QStringLiteral("2,5"));
    EXPECT_EQ(saved.text("CostoTot"), text("txtCostoTot"));
    EXPECT_EQ(saved.text("DataDoc"), QStringLiteral("05/03/2026"));
    EXPECT_EQ(saved.flag("DaSaldare"), true);
    EXPECT_EQ(card->lblPosizione()->text(), QStringLiteral("1"));
    // Saving never touches the article file.
    EXPECT_EQ(storedArticle(1).text("Giacenza"), article.text("Giacenza"));

    click(QStringLiteral("cmdEsci"));
    EXPECT_TRUE(avvio->isVisible());
    EXPECT_FALSE(card->isVisible());
}

TEST_P(MovementCardTest, CalculationIsExactAndNeverTurnsAnUnreadableNumberIntoZero)
{
    struct Case
    {
        const char* costoUni;
        const char* quant;
        const char* total; // empty: refused, the card keeps its texts
    };
    // 0,335 x 3 is 1,005 and has to round up to 1,01; in binary floating point 1,005 lies slightly
    // below the half and could come out as 1,00. Two empty fields count as zero, whereas text that
    // is present but unreadable is refused.
    const Case cases[] = {
        {"12,5", "4", "50,00"}, {"0,335", "3", "1,01"}, {"", "", "0,00"}, {"1,,5", "3", ""}, {"2", "x", ""},
    };
    openYear(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.costoUni) + " x " + c.quant);
        fake.boxes.clear();
        // Focus moves before the new texts are set, so any tidying caused by leaving a number
        // field works on the previous case's values and not on these.
        edit("txtNote")->setFocus();
        edit("txtCostoUni")->setText(QString::fromUtf8(c.costoUni));
        edit("txtQuant")->setText(QString::fromUtf8(c.quant));
        // 7,00 is the result of none of the cases, so finding it afterwards proves that a refused
        // calculation left the total alone.
        edit("txtCostoTot")->setText(QStringLiteral("7,00"));
        click(QStringLiteral("btnCalcola"));
        if (*c.total) {
            EXPECT_TRUE(fake.boxes.empty());
            EXPECT_EQ(text("txtCostoTot"), QString::fromUtf8(c.total));
            // In the row with empty inputs the calculation also has to fill both fields, so that
            // the zero total stands beside the figures it came from.
            EXPECT_FALSE(text("txtCostoUni").isEmpty());
            EXPECT_FALSE(text("txtQuant").isEmpty());
            continue;
        }
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        EXPECT_EQ(text("txtCostoUni"), QString::fromUtf8(c.costoUni));
        EXPECT_EQ(text("txtCostoTot"), QStringLiteral("7,00"));

        // Save runs the same calculation first and writes nothing.
        for (const char* field : {"txtFornitore", "txtCodice", "txtTipologia", "txtDescrizione"})
            edit(QString::fromLatin1(field))->setText(QStringLiteral("x"));
        // With the four fields above filled and a date present since the card was opened, Save has
        // no missing field to complain of, so the warning counted below comes from the
        // calculation. The list is cleared because btnCalcola has already left one box in it.
        fake.boxes.clear();
        click(QStringLiteral("cmdSalva"));
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        // This also covers the cases before: neither opening the year nor a successful calculation
        // creates the file.
        EXPECT_FALSE(QFile::exists(yearFile()));
    }
}

// A total follows the rule of every number stored: kept without the decimal zeros that do not
// fit, refused at Save by the card's own caption when even that is too long, never cut. Save
// works the total out again, so the refusal leads to the quantity that multiplied it: a figure
// typed at once replaces it, and the next Save stores the card.
TEST_P(MovementCardTest, SaveStoresATotalThatFitsWithoutItsZerosAndNamesOneThatDoesNot)
{
    struct Case
    {
        const char* costoUni;
        const char* quant;
        const char* shown;     // the total on the card once Save has calculated it
        const char* storedUni; // empty: refused
        const char* storedTot;
    };
    // The limit is 15 characters. 123456789012345,00 has 18 and fits once ",00" is dropped;
    // 1234567890123,4 has exactly 15 and is stored as it stands. 99999999999999 x 100 has 16
    // digits before the comma, so dropping zeros cannot help.
    const Case cases[] = {
        {"123456789012345,00", "1", "123456789012345,00", "123456789012345", "123456789012345"},
        {"1234567890123,4", "100", "123456789012340,00", "1234567890123,4", "123456789012340"},
        {"99999999999999", "100", "9999999999999900,00", "", ""},
    };
    openYear(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.costoUni) + " x " + c.quant);
        // The card stays open across the cases while the file is removed and a new card begun, so
        // record 1 can only be the one saved by the current case.
        QFile::remove(yearFile());
        Child<QToolButton>(*card, QStringLiteral("cmdNuovo"))->click();
        for (const char* field : {"txtFornitore", "txtCodice", "txtTipologia", "txtDescrizione"})
            edit(QString::fromLatin1(field))->setText(QStringLiteral("x"));
        edit("txtCostoUni")->setText(QString::fromUtf8(c.costoUni));
        edit("txtQuant")->setText(QString::fromUtf8(c.quant));
        fake.boxes.clear();
        click(QStringLiteral("cmdSalva"));
        // The card keeps the full form with two decimals even when the archive stores the shorter
        // one, or none at all.
        EXPECT_EQ(text("txtCostoTot"), QString::fromUtf8(c.shown));
        if (*c.storedTot) {
            ASSERT_EQ(fake.boxes.size(), 1u);
            ASSERT_EQ(fake.lastBoxText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
            EXPECT_EQ(storedMovement(1).text("CostoUni"), QString::fromUtf8(c.storedUni));
            EXPECT_EQ(storedMovement(1).text("CostoTot"), QString::fromUtf8(c.storedTot));
            continue;
        }
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        // The message names two fields: the total that is too long, and the quantity the user has
        // to change, because a corrected total would be calculated over again.
        EXPECT_EQ(fake.lastBoxText(),
                  QStringLiteral("Attenzione: il valore %1 del campo %2 supera i 15 caratteri che "
                                 "l'archivio può contenere.\n\r\n\rIl valore è calcolato: correggere il campo "
                                 "%3 per poter salvare la scheda.")
                      .arg(QString::fromUtf8(c.shown),
                           // Named as the card captions them.
                           load() ? QStringLiteral("Costo totale") : QStringLiteral("Prezzo totale"),
                           load() ? QStringLiteral("Quantità caricata") : QStringLiteral("Quantità scaricata")));
        // An ASSERT because the keys below go to whichever widget has the focus; elsewhere they
        // would change another field and make the later checks meaningless.
        ASSERT_EQ(card->focusWidget(), edit("txtQuant"));
        EXPECT_FALSE(QFile::exists(yearFile()));

        QTest::keyClicks(card->focusWidget(), QStringLiteral("1"));
        // The old quantity was 100, so a plain "1" shows that its text was selected and replaced;
        // typing into it unselected would have left a longer number.
        EXPECT_EQ(text("txtQuant"), QStringLiteral("1"));
        fake.boxes.clear();
        click(QStringLiteral("cmdSalva"));
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
        // With a quantity of 1 the total equals the unit figure. It shows as 99999999999999,00, 17
        // characters, and is stored as the 14 digits without the zeros.
        EXPECT_EQ(storedMovement(1).text("CostoTot"), QString::fromUtf8(c.costoUni));
    }
}

TEST_P(MovementCardTest, NumberFieldsAreTidiedWhenLeft)
{
    // Unit cost and total get at least two decimals; the unit cost keeps up to four, while 7,125
    // in the total rounds to 7,13. A typed quantity is whole: its comma is refused as a key, so
    // 2,5 becomes 25, whereas the 2,5 set by an import survives leaving the field.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"txtCostoUni", "2,5", "2,50"},   {"txtCostoUni", "1,23456", "1,2346"},
        {"txtCostoUni", "1,,5", "1,50"},  {"txtCostoUni", "", "0,00"}, // the second comma refused
        {"txtCostoTot", "7,125", "7,13"}, {"txtCostoTot", "10", "10,00"},
        {"txtQuant", "007", "7"},         {"txtQuant", "", "0"},
        {"txtQuant", "2,5", "25"},
    };
    openYear(0);
    for (const auto& [field, typed, shown] : cases) {
        SCOPED_TRACE(std::string(field) + " " + typed);
        // Real key presses are needed here, because the refusal of a comma happens as it is typed;
        // setText, used by the calculation tests, gets 1,,5 into the field unfiltered.
        typeInto(QString::fromLatin1(field), QString::fromUtf8(typed));
        EXPECT_EQ(text(QString::fromLatin1(field)), QString::fromUtf8(shown));
    }
}

TEST_P(MovementCardTest, SaveChecksTheRequiredFieldsInOrderBeforeOpeningTheFile)
{
    openYear(0);
    // Supplier or customer and date are now both missing, so the first message shows which of the
    // two is checked first.
    edit("txtData")->clear();
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(fake.lastBoxText(),
              QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del ") +
                  kind.counterpartyNoun + u'.');
    EXPECT_EQ(card->focusWidget(), edit("txtFornitore"));
    edit("txtFornitore")->setText(QStringLiteral("Rossi"));
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(
        fake.lastBoxText(),
        kind.say(QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data di %1.")));
    // The code, type and description are still empty at this point, so the date message above also
    // proves that the date is checked before them.
    EXPECT_FALSE(QFile::exists(yearFile()));

    // A Duplicate that cannot reach the archive warns; a Save that cannot reports an error.
    for (const char* field : {"txtCodice", "txtTipologia", "txtDescrizione"})
        edit(QString::fromLatin1(field))->setText(QStringLiteral("x"));
    edit("txtData")->setText(QStringLiteral("01/02/2026"));
    ReadOnlyFolder readOnly(folder.path());
    // Some accounts, such as root, can write despite the folder's permissions, and then the save
    // would succeed; the test is skipped instead of failing for that reason.
    if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText());
    // The position label stays empty because no record was stored; after a successful save it
    // shows the record's number.
    EXPECT_TRUE(card->lblPosizione()->text().isEmpty());
}

TEST_P(MovementCardTest, AFailedImportIsToldAndTheCardGetsNothing)
{
    struct Case
    {
        const char* name;
        QString stock;
        const char* field; // named in the warning
    };
    // The second stock fits in 15 characters until it moves by 1: a load takes 999999999999999 to
    // a 16-digit number, and an unload takes -99999999999999 to -100000000000000, which is 16
    // characters with its sign.
    const Case cases[] = {
        {"unreadable stock", QStringLiteral("1.000"), "Giacenza"},
        {"stock over 15 characters",
         load() ? QStringLiteral("999999999999999") : QStringLiteral("-99999999999999"), "Giacenza"},
    };
    openYear(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // WriteArticle appends, so without the removal row 0 of the picker would still be the
        // previous case's article.
        QFile::remove(ArticleFile().path());
        WriteArticle(*this, c.stock);
        const QByteArray before = ReadBytes(ArticleFile().path());
        fake.boxes.clear();
        fake.modalHandlers.push_back(PickFirstArticle(QStringLiteral("1")));
        click(QStringLiteral("btnImpEsame"));
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        EXPECT_TRUE(fake.lastBoxText().contains(QString::fromLatin1(c.field)));
        EXPECT_EQ(ReadBytes(ArticleFile().path()), before);
        EXPECT_TRUE(text("txtCodice").isEmpty());
    }

    // Without the stock update the same article imports, and its stock stays as it was.
    fake.modalHandlers.push_back(PickFirstArticle(QStringLiteral("1"), false));
    // The article file still holds the last case's stock, the one that cannot move by 1; only the
    // button that leaves the stock alone lets it through.
    click(QStringLiteral("btnImpEsame"));
    EXPECT_EQ(text("txtCodice"), QStringLiteral("A1"));
}

// The date fields tell how they are filled and the box what it notes; an edit without a hint of
// its own keeps the last hint, the bare panel empties the line.
TEST_P(MovementCardTest, DateFieldsAndTheBoxHaveHints)
{
    openYear(0);
    const char* dateHint =
        "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.";
    const char* boxHint = "Spunta questa casella per annotare che il conto deve essere ancora saldato.";
    // The order of the rows matters: txtNote expects the box's hint only because chkDaSaldare was
    // pointed at just before it. Placed after shpSezione04, it would find the line empty.
    const std::pair<const char*, const char*> hints[] = {
        {"txtDataDoc", dateHint}, {"shpSezione01", ""},   {"chkDaSaldare", boxHint},
        {"txtNote", boxHint},     {"shpSezione04", ""}, {"txtData", dateHint},
    };
    auto* info = Child<QLabel>(*card, QStringLiteral("panInfo"));
    for (const auto& [control, hint] : hints) {
        PointAt(Child(*card, QString::fromLatin1(control)));
        EXPECT_EQ(info->text(), QString::fromUtf8(hint)) << control;
    }
}

// A load's two euro signs sit right after the unit cost and the total, on their lines; an unload
// has none.
TEST_P(MovementCardTest, EuroSignsFollowTheCostFieldsOfALoad)
{
    openYear(0);
    // A fixed size gives the layout the same room on every run before positions are measured.
    card->resize(1366, 740);
    QList<QLabel*> signs;
    for (QLabel* label : card->findChildren<QLabel*>())
        if (label->text() == u"€") signs << label;
    // The loop takes the first sign as the unit cost's and the second as the total's, so it relies
    // on the order in which findChildren returns them. An unload has none and skips the loop.
    ASSERT_EQ(signs.size(), load() ? 2 : 0);
    for (qsizetype i = 0; i < signs.size(); ++i) {
        // geometry() is relative to the parent widget, so field and sign can be compared only as
        // siblings, hence the parent check below.
        const QRect field =
            edit(i == 0 ? QStringLiteral("txtCostoUni") : QStringLiteral("txtCostoTot"))->geometry();
        const QRect sign = signs[i]->geometry();
        EXPECT_EQ(signs[i]->parentWidget(), edit(QStringLiteral("txtCostoUni"))->parentWidget());
        // QRect::right() is the last pixel column inside the field, so the sign may start from
        // that column to 12 pixels beyond it.
        EXPECT_GE(sign.left(), field.right()) << i;
        EXPECT_LE(sign.left(), field.right() + 12) << i;
        // The field's vertical centre has to fall within the sign's height, which is what puts the
        // two on one line without asking for equal tops or heights.
        EXPECT_TRUE(sign.contains(sign.left(), field.center().y())) << i;
    }
}

} // namespace
