#include "MagazzinoFixture.h"
#include "PdfText.h"

#include <common/AppContext.h>
#include <registries/SupplierRecord.h>
#include <registries/TrovaFornitori.h>

#include "KilledSaves.h"
#include "OtherWorkstation.h"
#include <warehouse/ArticleLists.h>
#include <warehouse/ArticleStockUpdate.h>
#include <warehouse/Giacenza.h>

#include <common/IniFile.h>
#include <ui/CardEditor.h>
#include <ui/EditText.h>
#include <ui/KeyFilters.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QUrlQuery>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using MagazzinoCard = MagazzinoFixture;

// The "+" or "-" dialog: types the quantity and applies it.
std::function<void(QDialog&)> adjustStockBy(const QString& quantity)
{
    return [quantity](QDialog& dialog) {
        auto& stock = static_cast<TfrmGiacenza&>(dialog);
        stock.txtAggiunta->clear();
        Type(stock.txtAggiunta, quantity);
        stock.btnAggiorna->click();
    };
}

// An article whose price with VAT and value agree with its numbers, as the card saves them.
const std::vector<std::pair<QString, QString>> StockedArticle{
    {"Codice", "A1"},      {"Costo", "2,00"}, {"Giacenza", "1000"},        {"Valore", "2000,00"},
    {"Prezzo", "10,00"},   {"PercIva", "22"}, {"Prezzo_con_Iva", "12,20"}, {"Sottoscorta", "0"},
    {"Note", "prima nota"}};

// A stock unload of article 1 by an article picker, as another workstation makes it.
StockUpdateResult unloadArticle(const QString& quantity)
{
    return UpdateArticleStock(
        ArticleFile(), 1,
        BuildListLine(ArticlePickerLineRule(), Record(ArticleLayout(), ArticleFile().read(1))),
        [](const Record& r) { return BuildListLine(ArticlePickerLineRule(), r); }, quantity,
        {StockChange::Lower, false});
}

} // namespace

TEST_F(MagazzinoCard, AStockUnloadedElsewhereIsNeverPutBackByACardShownBeforeIt)
{
    // Any field but the stock goes in with no question, the value computed from the stored stock
    // and the cost on the card; an edit of the stock itself meets the unload and is asked about.
    const struct
    {
        const char* field; // typed on the card shown before the unload
        const char* text;
        const char* value; // of the stock as stored, at the cost saved
    } cases[] = {
        {"txtNote", "nuova nota", "1994,00"}, {"txtSottoscorta", "5", "1994,00"},
        {"txtCosto", "3,00", "2991,00"},      {"txtPrezzo", "9,00", "1994,00"},
        {"txtGiacenza", "990", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QFile::remove(folder.file("Magazzino.pro"));
        writeArticle(StockedArticle);
        click("cmdPrimo");
        ASSERT_TRUE(FromAnotherWorkstation([] {
            if (!unloadArticle("3").ok()) throw std::runtime_error("unload refused");
        }));
        const QByteArray unloaded = archive();
        ASSERT_EQ(stored(ArticleLayout().offset(ArticleLayout().indexOf("Giacenza"))), "997");

        typeInto(c.field, c.text);
        fake.boxes.clear();
        fake.questions.clear();
        fake.choicesOffered.clear();
        click("cmdSalva");
        const Record now(ArticleLayout(), archive());
        EXPECT_EQ(now.text("Giacenza"), "997");
        if (c.value) {
            EXPECT_TRUE(fake.questions.isEmpty());
            EXPECT_EQ(fake.lastBoxText(), CardTexts::SavedWithOthers);
            EXPECT_EQ(now.text(QString::fromLatin1(c.field).mid(3)), c.text);
            EXPECT_EQ(now.text("Valore"), c.value);
            EXPECT_EQ(text("txtGiacenza"), "997") << "the card shows the stock as stored";
            EXPECT_EQ(text("txtValore"), c.value);
        } else {
            // The same code: the edit may go into the article, never into a second one.
            ASSERT_EQ(fake.questions.size(), 1);
            EXPECT_TRUE(
                fake.questions[0].contains("Giacenza: \"997\" (cambiato anche nella scheda corrente)"))
                << fake.questions[0].toStdString();
            EXPECT_EQ(fake.choicesOffered.back(),
                      (QStringList{CardTexts::IntoStoredAnswer, CardTexts::ShowStoredAnswer}));
            EXPECT_EQ(archive(), unloaded);
            EXPECT_EQ(text(c.field), c.text) << "the typing stays";
        }
    }
}

TEST_F(MagazzinoCard, AnArticleOfAnotherCodeAtTheCardsPlaceMayTakeTheEditsAndOneOfItsCodeIsNeverASecondCard)
{
    // Another workstation saves an article where the card was read: one of another code may be
    // this article with its code corrected, or another a backup put there; the user judges, and
    // may store the edits into it or store the card as new, its code being stored nowhere else.
    // One of the same code is this article: the card can only go into it.
    const struct
    {
        const char* what;
        const char* code;
        QStringList answers;
    } cases[] = {
        {"another code",
         "B7",
         {CardTexts::IntoStoredAnswer, CardTexts::AsNewAnswer, CardTexts::ShowStoredAnswer}},
        {"a twin of the same code", "A1", {CardTexts::IntoStoredAnswer, CardTexts::ShowStoredAnswer}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder.file("Magazzino.pro"));
        writeArticle(StockedArticle);
        click("cmdPrimo");
        const QString code = QString::fromLatin1(c.code);
        ASSERT_TRUE(FromAnotherWorkstation([&code] {
            Record other(ArticleLayout(), ArticleFile().read(1));
            other.setText("Codice", code);
            other.setText("Descrizione", "Filtro olio");
            ArticleFile().write(1, other.bytes());
        }));
        const QByteArray theirs = archive();

        typeInto("txtNote", "nuova nota");
        fake.questions.clear();
        fake.choicesOffered.clear();
        fake.choiceAnswers = {FakePlatform::EnterAnswer};
        click("cmdSalva");
        ASSERT_EQ(fake.questions.size(), 1);
        EXPECT_EQ(fake.choicesOffered.back(), c.answers);
        EXPECT_TRUE(fake.questions[0].contains("Descrizione: \"Filtro olio\""))
            << fake.questions[0].toStdString();
        EXPECT_EQ(archive(), theirs) << "Enter stores nothing";
        EXPECT_EQ(text("txtNote"), "nuova nota") << "the typing stays";
    }
}

// The warehouse keeps one card per code, whatever road would lead to a second one: each says
// which card holds the code and offers to show it, its first field then taking the keys; "Annulla"
// stores nothing and keeps the typing.
TEST_F(MagazzinoCard, NoRoadStoresASecondArticleOfOneCode)
{
    const auto article = [](const char* code) {
        Record record(ArticleLayout());
        record.setText("Codice", QString::fromLatin1(code));
        record.setText("Descrizione", QStringLiteral("Articolo ") + QString::fromLatin1(code));
        return record.bytes();
    };
    struct Road
    {
        const char* what;
        std::function<void()> take; // from cards A1, B2 and C3 stored, up to the click on Save
        int holder;                 // the card that holds the code
        bool changed;               // Save asks about the card changed since shown
        const char* typedIn;        // the field the user was in
    };
    const auto save = [this] { click("cmdSalva"); };
    const Road roads[] = {
        {"New + Save",
         [&] {
             click("cmdNuovo");
             typeInto("txtCodice", "A1");
             typeInto("txtDescrizione", "Filtro nuovo");
             save();
         },
         1, false, "txtDescrizione"},
        {"Duplicate + Save",
         [&] {
             click("cmdPrimo");
             click("cmdDuplica");
             typeInto("txtDescrizione", "Filtro nuovo");
             save();
         },
         1, false, "txtDescrizione"},
        {"another card's code typed over a card's own",
         [&] {
             ASSERT_TRUE(card->editor().loadRecord(2));
             typeInto("txtCodice", "A1");
             save();
         },
         1, false, "txtCodice"},
        {"a card a backup lost, stored as new where the backup holds its code",
         [&] {
             ASSERT_TRUE(card->editor().loadRecord(3));
             typeInto("txtDescrizione", "Filtro nuovo");
             WriteBytes(folder.file("Magazzino.pro"), article("A1") + article("C3"));
             fake.yesNoAnswers = {true};
             save();
         },
         2, false, "txtDescrizione"},
        {"a twin a backup put at the card's place, the card's code held elsewhere",
         [&] {
             ASSERT_TRUE(card->editor().loadRecord(1));
             typeInto("txtDescrizione", "Filtro nuovo");
             ASSERT_TRUE(FromAnotherWorkstation([&] {
                 WriteBytes(folder.file("Magazzino.pro"), article("X9") + article("A1") + article("C3"));
             }));
             save();
         },
         2, true, "txtDescrizione"},
    };
    for (const Road& road : roads) {
        for (const bool show : {false, true}) {
            SCOPED_TRACE(std::string(road.what) + (show ? ", shown" : ", Enter"));
            WriteBytes(folder.file("Magazzino.pro"), article("A1") + article("B2") + article("C3"));
            click("cmdNuovo");
            fake.questions.clear();
            fake.choicesOffered.clear();
            fake.boxes.clear();
            const QString holderAnswer = CardTexts::ShowHolderAnswer(road.holder);
            fake.choiceAnswers = {show ? holderAnswer : FakePlatform::EnterAnswer};
            road.take();
            ASSERT_FALSE(fake.questions.isEmpty());
            const QString question = fake.questions.back();
            EXPECT_TRUE(question.contains(QStringLiteral("scheda numero %1").arg(road.holder)))
                << question.toStdString();
            const QStringList offered = fake.choicesOffered.back();
            EXPECT_TRUE(offered.contains(holderAnswer)) << offered.join(u',').toStdString();
            EXPECT_FALSE(offered.contains(CardTexts::AsNewAnswer));
            EXPECT_EQ(offered.contains(CardTexts::IntoStoredAnswer), road.changed);
            // One card of the code, as it was stored.
            const QString code =
                road.holder == 2 && !road.changed ? QStringLiteral("C3") : QStringLiteral("A1");
            const QByteArray after = archive();
            int cards = 0;
            for (int at = 0; at + ArticleRecordSize <= after.size(); at += ArticleRecordSize) {
                const Record stored(ArticleLayout(), after.mid(at, ArticleRecordSize));
                if (stored.text("Codice") != code) continue;
                ++cards;
                EXPECT_EQ(stored.text("Descrizione"), "Articolo " + code);
            }
            EXPECT_EQ(cards, 1);
            if (show) {
                // The card that holds the code, ready for the keys.
                EXPECT_EQ(card->editor().position(), QString::number(road.holder));
                EXPECT_EQ(text("txtCodice"), code);
                EXPECT_EQ(text("txtDescrizione"), "Articolo " + code);
                EXPECT_EQ(QApplication::focusWidget(), find("txtCodice"));
                continue;
            }
            // The typing stays; a refusal gives the code the focus, the question the field the
            // user was in.
            EXPECT_EQ(text("txtCodice"), code);
            EXPECT_EQ(QApplication::focusWidget(),
                      find(road.changed ? QString::fromLatin1(road.typedIn) : QStringLiteral("txtCodice")));
        }
    }
}

TEST_F(MagazzinoCard, SavesOfTheCardWhileAnotherWorkstationUnloadsLoseNoUnload)
{
    // In memory where the system has it: the saves cost their locks, not the disk's syncs.
    MemoryFolder memory;
    AppContext::setProgramFolder(memory.path());
    writeArticle(StockedArticle);
    // The other workstation unloads one piece at a time until this one has saved its card 100
    // times, each time from a card read just before, then says how many it unloaded.
    int stop[2];
    int tally[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::pipe(tally), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(stop[1]);
        ::close(tally[0]);
        int unloads = 0;
        for (pollfd done{stop[0], POLLIN, 0}; ::poll(&done, 1, 0) == 0; ++unloads)
            if (!unloadArticle("1").ok()) ::_exit(3);
        ::_exit(::write(tally[1], &unloads, sizeof unloads) == sizeof unloads ? 0 : 2);
    }
    ::close(stop[0]);
    ::close(tally[1]);
    ASSERT_GT(child, 0);
    int merged = 0;
    for (int save = 1; save <= 100; ++save) {
        click("cmdPrimo");
        SetEditText(find("txtNote"), QStringLiteral("giro %1").arg(save));
        click("cmdSalva");
        EXPECT_TRUE(fake.questions.isEmpty()) << "save " << save;
        merged += fake.lastBoxText() == CardTexts::SavedWithOthers;
    }
    ::close(stop[1]);
    int unloads = -1;
    EXPECT_EQ(::read(tally[0], &unloads, sizeof unloads), ssize_t(sizeof unloads));
    ::close(tally[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const Record now(ArticleLayout(), ArticleFile().read(1));
    EXPECT_EQ(now.text("Giacenza"), QString::number(1000 - unloads))
        << unloads << " unloads, " << merged << " merged";
    EXPECT_EQ(now.text("Valore"), QStringLiteral("%1,00").arg(2 * (1000 - unloads)));
    EXPECT_EQ(now.text("Note"), QStringLiteral("giro 100"));
}

TEST_F(MagazzinoCard, TellsThatTheSettingsCannotBeReadAndOffersTheDefaultRates)
{
    card->hide();
    ASSERT_TRUE(QDir().mkpath(folder.file("Fatturazione_Elettronica_B2B.ini"))); // cannot be read
    fake.boxes.clear();
    ShowActive(*card);
    QCoreApplication::processEvents();
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_EQ(
        fake.lastBoxText(),
        "Attenzione: impossibile leggere il file delle impostazioni \"Fatturazione_Elettronica_B2B.ini\"."
        "\n\r\n\rLe aliquote IVA sono quelle predefinite (22,00, 10,00, 5,00).");
    auto* rates = find<QComboBox>("txtPercIva");
    EXPECT_EQ(QStringList({rates->itemText(0), rates->itemText(1), rates->itemText(2)}),
              QStringList({"22,00", "10,00", "5,00"}));
}

TEST_F(MagazzinoCard, ShowsTheConfiguredRatesAndABlankCard)
{
    card->hide();
    IniFile::update(folder.file("Fatturazione_Elettronica_B2B.ini"), [](IniFile& ini) {
        ini.setValue("Aliquote IVA", "Aliquota 1", "4,00");
        ini.setValue("Aliquote IVA", "Aliquota 2", "0,00");
        return true;
    });
    ShowActive(*card);

    auto* rates = find<QComboBox>("txtPercIva");
    ASSERT_EQ(rates->count(), 3);
    EXPECT_EQ(QStringList({rates->itemText(0), rates->itemText(1), rates->itemText(2)}),
              QStringList({"4,00", "10,00", "5,00"}));
    EXPECT_EQ(label("memIva01"), "4,00");
    EXPECT_EQ(label("memIva02"), "10,00");
    EXPECT_EQ(rates->currentText(), "");
    for (const char* money : {"txtCosto", "txtValore", "txtPrezzo", "txtPrezzo_con_Iva"})
        EXPECT_EQ(text(money), "0,00");
    EXPECT_EQ(text("txtGiacenza"), "0");
    EXPECT_EQ(text("txtSottoscorta"), "0");
    EXPECT_EQ(card->focusWidget(), find("txtCodice"));
    EXPECT_EQ(card->windowTitle(), " Brindel 3.0 - Magazzino Prodotti");

    // The rate accepts no typing; Delete empties it. Enter in the notes goes back to the code.
    rates->setFocus();
    rates->setEditText("22,00");
    Type(rates, "5x.");
    EXPECT_EQ(rates->currentText(), "22,00");
    QTest::keyClick(rates, Qt::Key_Delete);
    EXPECT_EQ(rates->currentText(), "");
    find("txtNote")->setFocus();
    QTest::keyClick(find("txtNote"), Qt::Key_Return);
    EXPECT_EQ(card->focusWidget(), find("txtCodice"));

    // Saving a card with only its code stores the defaults.
    typeInto("txtCodice", "A1");
    ASSERT_TRUE(card->cmdSalvaClick());
    EXPECT_EQ(fake.lastBoxText(), CardTexts::Appended);
    EXPECT_EQ(stored(2189), "0");
    EXPECT_EQ(stored(2462), "0");
    EXPECT_EQ(stored(1655), "0,00");
    EXPECT_EQ(stored(2195), "0,00");
}

TEST_F(MagazzinoCard, EnterAndTabWalkTheFieldsInTheCardsOrder)
{
    const QStringList order{
        "txtCodice",    "txtTipologia", "txtMarca",          "txtModello",      "txtDescrizione",
        "txtAccessori", "txtFornitore", "txtRecapiti",       "txtData",         "txtDocumento",
        "txtOrdine",    "txtGiacenza",  "txtSottoscorta",    "txtCosto",        "txtValore",
        "txtPrezzo",    "txtPercIva",   "txtPrezzo_con_Iva", "txtCollocazione", "txtNote",
    };
    const auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        // An editable combo hands its focus to its line edit.
        if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
        return focus->objectName();
    };
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        find("txtCodice")->setFocus();
        QStringList visited;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            visited << focused();
        }
        EXPECT_EQ(visited.mid(0, order.size() - 1), order.mid(1)) << key;
        if (key == Qt::Key_Return) {
            EXPECT_EQ(visited.last(), "txtCodice");
        } // Enter goes round
    }
    // Each edit takes no more than its field stores, and is stored in it: the description too.
    const RecordLayout& layout = ArticleLayout();
    for (const QString& name : order)
        EXPECT_EQ(KeyFilter::find(find<QWidget>(name))->typingLimit(),
                  layout.field(layout.indexOf(name.mid(3))).capacity)
            << name.toStdString();
    typeInto("txtCodice", "A1");
    typeInto("txtDescrizione", "Vernice bianca");
    ASSERT_TRUE(card->cmdSalvaClick());
    EXPECT_EQ(stored(layout.offset(layout.indexOf("Descrizione"))), "Vernice bianca");
    card->cmdNuovoClick();
    ASSERT_TRUE(card->editor().loadRecord(1));
    EXPECT_EQ(text("txtDescrizione"), "Vernice bianca");
}

TEST_F(MagazzinoCard, EntersAnArticleAndStoresItsComputedFields)
{
    typeInto("txtCodice", "  PNE-01 ");
    typeInto("txtMarca", "Ruotafina");
    // Net to gross at the second rate.
    auto* rates = find<QComboBox>("txtPercIva");
    rates->setCurrentIndex(1);
    ASSERT_EQ(rates->currentText(), "10,00");
    typeInto("txtPrezzo", "19,99");
    click("btnCalcola");
    EXPECT_EQ(text("txtPrezzo_con_Iva"), "21,99"); // 21,989

    // Gross to net: the rate is rewritten as a plain number.
    rates->setCurrentIndex(0);
    typeInto("txtPrezzo_con_Iva", "122");
    EXPECT_EQ(text("txtPrezzo_con_Iva"), "122,00");
    click("btnScorpora");
    EXPECT_EQ(text("txtPrezzo"), "100,00");
    EXPECT_EQ(rates->currentText(), "22");

    // The stock through the "+" and "-" dialogs, the value exactly rounded: 1,005 x 1 = 1,01.
    typeInto("txtCosto", "1,005");
    fake.modalHandlers = {adjustStockBy("4"), adjustStockBy("3")};
    click("btnAggiungi");
    EXPECT_EQ(text("txtGiacenza"), "4");
    click("btnSottrai");
    EXPECT_EQ(text("txtGiacenza"), "1");
    click("btnValore");
    EXPECT_EQ(text("txtValore"), "1,01");

    // A value and a gross price typed over the results are recomputed by Save.
    typeInto("txtValore", "999");
    typeInto("txtPrezzo_con_Iva", "50");
    ASSERT_TRUE(card->cmdSalvaClick());
    EXPECT_EQ(fake.lastBoxText(), CardTexts::Appended);
    EXPECT_EQ(card->lblPosizione()->text(), "1");
    ASSERT_EQ(archive().size(), ArticleRecordSize);
    EXPECT_EQ(stored(0), "PNE-01");
    EXPECT_EQ(stored(282), "Ruotafina");
    EXPECT_EQ(stored(1639), "1,005");
    EXPECT_EQ(stored(1655), "1,01");
    EXPECT_EQ(stored(2173), "100,00");
    EXPECT_EQ(stored(2189), "22");
    EXPECT_EQ(stored(2195), "122,00");
    EXPECT_EQ(stored(2462), "1");

    // A second Save rewrites the same record.
    ASSERT_TRUE(card->cmdSalvaClick());
    EXPECT_EQ(fake.lastBoxText(), CardTexts::Saved);
    EXPECT_EQ(archive().size(), ArticleRecordSize);
}

TEST_F(MagazzinoCard, AFailedCalculationRefusesTheSaveAndLeavesTheArchiveAlone)
{
    writeArticle({{"Codice", "A1"}, {"Costo", "2,00"}, {"Giacenza", "3"}, {"Valore", "6,00"}});
    click("cmdPrimo");
    const QByteArray before = archive();
    struct Case
    {
        const char* field;
        const char* value;
        const char* named; // the field the warning names
        const char* focus;
    } const cases[] = {
        {"txtPrezzo", "1,2,3", "\"Prezzo\"", "txtPrezzo"},
        {"txtGiacenza", "2.5", "\"Giacenza\"", "txtGiacenza"},
        // 999999999999 x 9999 does not fit the 15 characters of the stored value; one piece does:
        // the stock is corrected.
        {"txtCosto", "999999999999", "\"Valore (costo x giacenza)\"", "txtGiacenza"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        click("cmdPrimo");
        find("txtNote")->setFocus();
        if (QString(c.field) == "txtCosto") find("txtGiacenza")->setText("9999");
        find(c.field)->setText(c.value);
        fake.boxes.clear();

        EXPECT_FALSE(card->cmdSalvaClick());
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        EXPECT_TRUE(fake.lastBoxText().contains(c.named)) << fake.lastBoxText().toStdString();
        EXPECT_EQ(archive(), before);
        EXPECT_EQ(text(c.field), c.value); // nothing reset to zero
        EXPECT_EQ(card->focusWidget(), find(c.focus));
    }

    // The buttons warn and keep what was typed too.
    find("txtPrezzo")->setText("1,2,3");
    fake.boxes.clear();
    click("btnCalcola");
    EXPECT_TRUE(fake.lastBoxText().endsWith("prima di premere il pulsante Calcola."));
    EXPECT_EQ(text("txtPrezzo"), "1,2,3");
}

// A value too long is refused on the typed number it comes from, selected: the figure typed at
// once replaces it, and Save, which computes the value again, stores the correction.
TEST_F(MagazzinoCard, ACorrectionTypedAfterARefusedValueIsSaved)
{
    typeInto("txtCodice", "A1");
    find("txtCosto")->setText("999999999999");
    find("txtGiacenza")->setText("9999");
    fake.boxes.clear();
    EXPECT_FALSE(card->cmdSalvaClick());
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_TRUE(fake.lastBoxText().contains("correggere il campo \"Giacenza\"", Qt::CaseInsensitive))
        << fake.lastBoxText().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), find("txtGiacenza"));

    Type(QApplication::focusWidget(), "1");
    EXPECT_EQ(text("txtGiacenza"), "1");
    ASSERT_TRUE(card->cmdSalvaClick()) << fake.lastBoxText().toStdString();
    EXPECT_EQ(Record(ArticleLayout(), archive()).text("Valore"), "999999999999,00");
}

TEST_F(MagazzinoCard, AConfiguredRateTooLongForItsFieldIsRefusedNotCut)
{
    card->hide();
    IniFile::write(folder.file("Fatturazione_Elettronica_B2B.ini"), "Aliquote IVA", "Aliquota 1", "12,345");
    ShowActive(*card);
    typeInto("txtCodice", "A1");
    find<QComboBox>("txtPercIva")->setCurrentIndex(0);
    ASSERT_EQ(find<QComboBox>("txtPercIva")->currentText(), "12,345");
    typeInto("txtPrezzo", "100");
    fake.boxes.clear();

    // The gross price is computed at 12,345; stored as "12,34", the rate would not give it back.
    EXPECT_FALSE(card->cmdSalvaClick());
    EXPECT_EQ(text("txtPrezzo_con_Iva"), "112,35");
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(fake.lastBoxText(), "Attenzione: il valore 12,345 del campo Perc. IVA supera i 5 caratteri che "
                                  "l'archivio può contenere.\n\r\n\rCorreggere il valore per poter salvare "
                                  "la scheda.");
    EXPECT_EQ(card->focusWidget(), find<QComboBox>("txtPercIva"));
    EXPECT_TRUE(archive().isEmpty());
    EXPECT_EQ(card->lblPosizione()->text(), "");
}

TEST_F(MagazzinoCard, KeepsADecimalStockLeftByAnotherWindow)
{
    writeArticle({{"Codice", "A1"}, {"Costo", "4,35"}, {"Giacenza", "0,5"}, {"Valore", "2,18"}});
    click("cmdPrimo");
    ASSERT_EQ(text("txtGiacenza"), "0,5");

    // Passing through the stock field and editing another field rounds nothing.
    find("txtGiacenza")->setFocus();
    QTest::keyClick(find("txtGiacenza"), Qt::Key_Return);
    typeInto("txtNote", "riservato");
    ASSERT_TRUE(card->cmdSalvaClick());
    EXPECT_EQ(stored(2462), "0,5");
    EXPECT_EQ(stored(1655), "2,18"); // 4,35 x 0,5 = 2,175

    // A stock the user types is a whole number.
    typeInto("txtGiacenza", "007");
    EXPECT_EQ(text("txtGiacenza"), "7");
    ASSERT_TRUE(card->cmdSalvaClick());
    EXPECT_EQ(stored(2462), "7");
    EXPECT_EQ(stored(1655), "30,45");
}

TEST_F(MagazzinoCard, PrintsTheCardIntoArticoloPdf)
{
    if (!RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}))
        GTEST_SKIP() << "pdftotext not installed";
    typeInto("txtCodice", "PNE-01");
    typeInto("txtModello", "Estate & Inverno");
    typeInto("txtSottoscorta", "3");
    find<QLabel>("memOnde")->setText("12/2027");

    fake.yesNoAnswers = {false};
    click("cmdPDF");
    const QString pdf = folder.file("Articolo.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(fake.opened.empty());
    const QString printed = PdfText(pdf).value_or(QString());
    for (const char* expected : {"SCHEDA ARTICOLO", "Codice articolo:", "PNE-01", "Estate & Inverno",
                                 "3 pezzi rimasti", "Scadenza:", "12/2027", "Valore (costo x giacenza):"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected;

    const CardPrint print = card->cardPrint();
    ASSERT_EQ(print.rows.size(), 24u);
    EXPECT_EQ(print.rows[11], std::make_pair(QString("Giacenza:"), QString("0")));
    EXPECT_EQ(print.rows[12].second, "0,00");
}

TEST_F(MagazzinoCard, SearchesTheWebForBrandAndModelEncoded)
{
    click("cmdWeb");
    EXPECT_TRUE(fake.lastBoxText().startsWith("Attenzione: per poter effettuare una ricerca sul Web"));
    EXPECT_EQ(card->focusWidget(), find("txtMarca"));
    EXPECT_TRUE(fake.opened.empty());

    typeInto("txtMarca", " Rossi & Figli ");
    typeInto("txtModello", "Città 2+1#");
    click("cmdWeb");
    ASSERT_EQ(fake.opened.size(), 1u);
    EXPECT_EQ(fake.opened[0].toString(QUrl::FullyEncoded),
              "https://www.brindel.example/search?q=Rossi%20%26%20Figli%20Citt%C3%A0%202%2B1%23");
    EXPECT_EQ(QUrlQuery(fake.opened[0]).queryItemValue("q", QUrl::FullyDecoded), "Rossi & Figli Città 2+1#");

    fake.openSucceeds = false;
    click("cmdWeb");
    EXPECT_TRUE(fake.lastBoxText().startsWith(
        "Attenzione: il sistema non permette di collegarsi al motore di ricerca di "));
}

TEST_F(MagazzinoFixture, TheSupplierPickerFillsTheSupplierFieldsOfTheCard)
{
    Record supplier(SupplierLayout());
    supplier.setText("Ditta", "Colori Rossi & C.");
    supplier.setText("Recapito", "0544 123456");
    supplier.setText("Ordine", "via e-mail");
    RecordFile(AppContext::filePath(SupplierFileName), SupplierLayout().size()).append(supplier.bytes());

    typeInto("txtCodice", "A-1");
    QString token;
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        auto& search = dynamic_cast<TfrmTrovaFornitori&>(dialog);
        token = search.lblMemory()->text();
        search.btnCercaClick();
        ASSERT_TRUE(DoubleClickRecord(search.lstRecords(), 1));
    });
    click("impFornitore");
    EXPECT_EQ(token, "magazzino");
    EXPECT_EQ(text("txtFornitore"), "Colori Rossi & C.");
    EXPECT_EQ(text("txtRecapiti"), "0544 123456");
    EXPECT_EQ(text("txtOrdine"), "via e-mail");
    EXPECT_EQ(text("txtCodice"), "A-1");
}

// A shortcut refused by a number field leaves the fields typed before it as they are: Save stores
// the description typed into its field.
TEST_F(MagazzinoCard, ARefusedShortcutInANumberFieldKeepsTheDescriptionForSave)
{
    typeInto("txtCodice", "A1");
    typeInto("txtTipologia", "Ricambi");
    QLineEdit* description = find("txtDescrizione");
    description->setFocus();
    Type(description, "Filtro olio");
    for (const char* name : {"txtCosto", "txtGiacenza", "txtValore"}) {
        QLineEdit* number = find(name);
        number->setFocus();
        QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
        Type(number, "5");
    }
    EXPECT_EQ(text("txtDescrizione"), "Filtro olio");
    ASSERT_TRUE(card->cmdSalvaClick());
    EXPECT_EQ(Record(ArticleLayout(), archive().left(ArticleRecordSize)).text(QStringLiteral("Descrizione")),
              QStringLiteral("Filtro olio"));
}
