/*
 * Drives the customer card window with keys, clicks and queued dialog answers, and checks what it
 * shows, what it prints and which bytes end up in Clienti.pro. The fixture shows the card before
 * each test; the tests then reach its edits by component name and its buttons by object name.
 * Message boxes, questions, file choices and modal windows go through the shared fake, so an
 * answer or handler has to be queued before the click that needs it. Archive checks read the file
 * itself rather than the card, so a wrong offset or a record overwritten by mistake shows up.
 */
#include "ClientiFixtures.h"

#include <registries/ClientiModel.h>
#include <shell/Guida.h>
#include <support/OtherWorkstation.h>
#include <support/PdfText.h>
#include <ui/EditText.h>
#include <ui/HintLine.h>
#include <ui/KeyFilters.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

// The 31 edits in the order Enter visits them. Each name without its "txt" prefix is also the name
// of a field in the customer record, so renaming an entry breaks the layout lookup as well as the
// walk.
const QStringList Chain{"txtCognome",      "txtNome",     "txtDitta",      "txtSesso",     "txtRecapito",
                        "txtIndirizzoRes", "txtProvRes",  "txtComuneRes",  "txtCapRes",    "txtDataNasc",
                        "txtComuneNasc",   "txtProvNasc", "txtTelCasa",    "txtTelUff",    "txtTelCel",
                        "txtPec",          "txtEmail",    "txtCodFisc",    "txtCarta",     "txtScadeCarta",
                        "txtPartitaIva",   "txtIban",     "txtTipoPat",    "txtNumPat",    "txtEnteRil",
                        "txtDataRil",      "txtDataSca",  "txtConducente", "txtQuestioni", "txtNote",
                        "txtCodiceDest"};

// Adds to the base fixture a card already on screen, direct access to its edits and archive, and a
// second writer on the same archive.
class CustomerCardWindow : public CustomerCardTest
{
protected:
    void SetUp() override
    {
        CustomerCardTest::SetUp();
        // The window must be active before keys are sent: QApplication::focusWidget() is null
        // while the program has no active window, and several tests depend on it.
        ShowActive(*card);
    }
    // Gives the edit its whole value without key presses; the typing rules have a test of their
    // own that sends real keys.
    void set(const char* component, const QString& value)
    {
        SetEditText(card->editor().component(QString::fromLatin1(component)), value);
    }
    QLabel* position() const { return card->lblPosizione(); }
    // Reads the file afresh at each call, so a copy taken before a Save can be compared with the
    // bytes after it.
    QByteArray archive() const { return ReadBytes(folder.file("Clienti.pro")); }
    // Another workstation on the same folder changes record 1 as its card's Save does.
    void saveElsewhere(const char* field, const char* text) const
    {
        const RecordFile file(folder.file("Clienti.pro"), CustomerLayout().size());
        // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
        // with the archive as it is.
        ASSERT_TRUE(FromAnotherWorkstation([&] {
            // Record numbers start at 1. The change is made on the bytes handed to the callback,
            // so the fields not named keep what the file holds at that moment.
            file.update(1, [&](const QByteArray& bytes) -> std::optional<QByteArray> {
                Record record(CustomerLayout(), bytes);
                record.setText(QString::fromLatin1(field), QString::fromLatin1(text));
                return record.bytes();
            });
        }));
    }
};

} // namespace

TEST_F(CustomerCardWindow, EditsHoldTheirFieldsAndEnterWalksTheChain)
{
    EXPECT_EQ(card->windowTitle(), " Brindel 3.0 - Anagrafica Clienti");
    const RecordLayout& layout = CustomerLayout();
    for (int i = 0; i < 31; ++i) {
        QWidget* edit = card->editor().component(Chain[i]);
        // An edit accepts as many characters as its record field can hold, so typed text is not
        // cut on saving. The field is found by dropping three letters: "txtCognome" gives
        // "Cognome".
        EXPECT_EQ(KeyFilter::find(edit)->typingLimit(),
                  layout.field(layout.indexOf(Chain[i].mid(3))).capacity)
            << Chain[i].toStdString();
    }
    auto* province = Child<QComboBox>(*card, "txtProvRes");
    EXPECT_EQ(province->count(), 112);
    EXPECT_EQ(province->itemText(0), "AG");
    EXPECT_EQ(province->itemText(111), "VV");

    // The walk below counts from the first edit, so the card has to open with the focus there.
    ASSERT_EQ(QApplication::focusWidget(), card->editor().component("txtCognome"));
    QStringList visited;
    // 31 presses make a full circle: 30 go from txtCognome to txtCodiceDest and the last returns
    // to txtCognome. That is why the expected list is the chain without its head, followed by the
    // head.
    for (int i = 0; i < 31; ++i) {
        PressEnter(QApplication::focusWidget());
        QWidget* focus = QApplication::focusWidget();
        // An editable combo hands its focus to its line edit.
        if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
        visited << focus->objectName();
    }
    EXPECT_EQ(visited, Chain.mid(1) + QStringList{"txtCognome"});

    // Tab also visits the call-back box, which Enter leaves out.
    card->editor().component("txtQuestioni")->setFocus();
    // In the Enter chain txtNote comes straight after txtQuestioni; Tab needs two steps for the
    // same distance.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "chkRicontatta");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtNote");
}

// Sends real key presses to each kind of field and compares the text left in the edit, so filters,
// capitals and length limits are checked together.
TEST_F(CustomerCardWindow, TypedKeysGoThroughEachFieldsFilterAndTidying)
{
    struct Case
    {
        const char* field;
        const char* typed;
        const char* shown;
    };
    // Each field appears once, so no case types onto the text of another. The rules differ by
    // field: "&" is dropped from the surname but kept in the company name, which loses only "<"
    // and ">", while the notes keep all three. In "rmx" the letters become capitals and the third
    // is refused.
    const Case cases[] = {
        {"txtCognome", "Rossì&/", "Ross"},
        {"txtDitta", "R&F<srl>", "R&Fsrl"},
        {"txtNote", "è & <b>", "è & <b>"},
        {"txtSesso", "m", "M"},
        {"txtProvRes", "m", "M"}, // the list never finishes a code that is being typed
        {"txtProvNasc", "rmx", "RM"},
        {"txtCapRes", "48a1 00", "48100"},
        {"txtCarta", "4111-1", "41111"},
        {"txtPec", "a@pec.it ", "a@pec.it"},
        {"txtCodFisc", "rss mra", "RSSMRA"},
        {"txtCodiceDest", "abc1234x", "ABC1234"},
    };
    for (const Case& c : cases) {
        QWidget* edit = card->editor().component(QString::fromLatin1(c.field));
        edit->setFocus();
        // For a combo the keys must go to the widget that really has the focus, while the result
        // is read back from the combo itself.
        QWidget* target = qobject_cast<QComboBox*>(edit) ? QApplication::focusWidget() : edit;
        Type(target, QString::fromUtf8(c.typed));
        EXPECT_EQ(EditText(edit), QString::fromUtf8(c.shown)) << c.field;
    }
}

TEST_F(CustomerCardWindow, ChecksMailAndHelpOpenWithTheCardsTexts)
{
    struct Check
    {
        const char* button;
        const char* field;
        const char* value;
        const char* dialogEdit; // the edit of the check window that opened
    };
    // The tax code button picks its window from the text: eleven digits open the VAT number check,
    // a personal code the tax code check. In each case the text has to arrive there without its
    // outer blanks.
    const Check checks[] = {
        {"btnCodFisc", "txtCodFisc", " 01234567890 ", "txtPartitaIva"}, // digits: a company's number
        {"btnCodFisc", "txtCodFisc", "RSSMRA80A01H501U", "txtCodFisc"},
        {"btnCodFisc", "txtCodFisc", "", "txtCodFisc"},
        {"btnPartitaIva", "txtPartitaIva", "01234567890", "txtPartitaIva"},
        {"btnCarta", "txtCarta", "4111111111111111", "txtNumero"},
        {"btnIban", "txtIban", "IT60X0542811101000000123456", "txtIban"},
    };
    for (const Check& check : checks) {
        set(check.field, QString::fromLatin1(check.value));
        QString seen;
        // Queued before the click because the check window opens and closes within it. The handler
        // may therefore hold references to locals of this loop.
        fake.modalHandlers.push_back([&seen, &check](QDialog& dialog) {
            if (auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(check.dialogEdit)))
                seen = edit->text();
            else
                seen = QStringLiteral("<wrong window>");
        });
        Click(*card, check.button);
        EXPECT_EQ(seen, QString::fromLatin1(check.value).trimmed()) << check.button << " " << check.value;
        // A used-up handler shows that the click really opened a window.
        EXPECT_TRUE(fake.modalHandlers.empty());
    }

    // The address goes into the link percent-encoded: it cannot add headers or recipients.
    set("txtEmail", " mario rossi@x.it?cc=altri@y.it&body=\"x\" ");
    Click(*card, "btnEmail");
    set("txtEmail", "");
    Click(*card, "btnEmail");
    // Must stop the test here on failure, as the lines below index both entries.
    ASSERT_EQ(fake.opened.size(), 2u);
    // The outer blanks are gone, the inner one becomes %20 and "?" becomes %3F. With the question
    // mark encoded no query begins, so "cc=" and "body=" remain part of the address.
    EXPECT_EQ(fake.opened[0].toString(QUrl::FullyEncoded),
              "mailto:mario%20rossi@x.it%3Fcc=altri@y.it&body=%22x%22");
    EXPECT_FALSE(fake.opened[0].hasQuery());
    EXPECT_EQ(fake.opened[1].toString(QUrl::FullyEncoded), "mailto:");

    QString title;
    fake.modalHandlers.push_back(
        [&title](QDialog& dialog) { title = Child<QLabel>(dialog, "lblTitolo")->text(); });
    Click(*card, "cmdGuida");
    EXPECT_EQ(title, "App Anagrafica Clienti.");
    // Paragraphs are parted by an empty line, so ten pieces mean ten paragraphs.
    EXPECT_EQ(HelpText(CustomerHelpParagraphs()).split("\r\n\r\n").size(), 10);
    EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(CustomerCardWindow, ButtonsWriteTheirHints)
{
    QLabel* info = card->panInfo();
    const std::pair<const char*, const char*> hints[] = {
        {"cmdRicontatta", "Visualizza l'elenco dei Clienti da ricontattare."},
        {"chkRicontatta", "Annota che il cliente è da ricontattare per questioni in sospeso."},
        {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
        {"btnPartitaIva", "Controlla il numero di partita IVA."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"shpSezione03", ""},
    };
    for (const auto& [control, hint] : hints) {
        // Overwritten before each control, so that a hint left by the previous one cannot pass for
        // this one's.
        info->setText("?");
        PointAt(Child(*card, control));
        EXPECT_EQ(info->text(), QString::fromUtf8(hint)) << control;
    }
}

// Fill, attach, save, browse, duplicate and save again, then read the archive's bytes.
TEST_F(CustomerCardWindow, ACardGoesIntoTheArchiveAndComesBack)
{
    const qint64 size = CustomerLayout().size();
    // Surname and first name are both required and asked for one at a time, the surname first.
    Click(*card, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(),
              "Attenzione: per salvare la scheda è necessario indicare il cognome del cliente.");
    set("txtCognome", "  Rossi  ");
    Click(*card, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(),
              "Attenzione: per salvare la scheda è necessario indicare il nome del cliente.");
    EXPECT_EQ(QApplication::focusWidget(), card->editor().component("txtNome"));
    // A refused save does not even create the archive file.
    EXPECT_FALSE(QFile::exists(folder.file("Clienti.pro")));

    set("txtNome", "Mario");
    set("txtProvRes", "SU"); // not in the list, kept
    set("txtDataNasc", "primavera del 1980");
    set("txtCarta", "4111111111111111");
    set("txtScadeCarta", "12/30");
    set("txtNote", "[DATE] resta com'è");
    Child<QCheckBox>(*card, "chkRicontatta")->setChecked(true);

    // The attachment comes from outside the archive's folder, so finding it later under
    // Documenti_Allegati proves that it was copied.
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath("bolla.pdf");
    WriteBytes(source, "%PDF");
    // Taken by the browse button inside the attachments window, which the handler below works
    // through until Apply.
    fake.fileAnswers = {source};
    fake.modalHandlers.push_back([](QDialog& dialog) {
        Click(dialog, "btnSfoglia01");
        Child<QLineEdit>(dialog, "txtDesc01")->setText("Bolla di marzo");
        Click(dialog, "btnApplica");
    });
    Click(*card, "cmdFile");
    EXPECT_EQ(text("lblFile01"), "bolla.pdf");
    EXPECT_EQ(text("lblDesc01"), "Bolla di marzo");

    fake.boxes.clear();
    Click(*card, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), "La scheda corrente è stata inserita in archivio.");
    EXPECT_EQ(position()->text(), "1");
    const QByteArray first = ReadBytes(folder.file("Clienti.pro"));
    ASSERT_EQ(first.size(), size);
    // A text is stored as a length byte followed by its characters: 5, then "Rossi", with the
    // blanks typed around it gone. The offsets checked here are the file format, so moving a field
    // would make existing archives unreadable.
    EXPECT_EQ(first.mid(0, 6), QByteArray("\x05Rossi"));
    EXPECT_EQ(first.mid(51, 6), QByteArray("\x05Mario"));
    EXPECT_EQ(first.mid(257, 3), QByteArray("\x02SU"));
    // Hex 12 is 18, the length of "primavera del 1980"; the birth date is kept as free text and is
    // not parsed.
    EXPECT_EQ(first.mid(317, 19), QByteArray("\x12primavera del 1980"));
    // The ticked call-back box is stored as the text "Sì", with one byte per character: EC is "ì".
    EXPECT_EQ(first.mid(1642, 3), QByteArray("\x02S\xEC"));
    // The literal is split because a hex escape takes in every hex digit that follows: "\x09b"
    // would be read as one number. The description below begins with "B" and needs the same.
    EXPECT_EQ(first.mid(1645, 10), QByteArray("\x09"
                                              "bolla.pdf"));
    EXPECT_EQ(first.mid(2398, 15), QByteArray("\x0E"
                                              "Bolla di marzo"));
    EXPECT_TRUE(QFile::exists(folder.file("Documenti_Allegati/bolla.pdf")));

    // Browse: a blank card, then the first record again.
    Click(*card, "cmdNuovo");
    EXPECT_EQ(text("txtCognome"), "");
    EXPECT_EQ(position()->text(), "");
    Click(*card, "cmdPrimo");
    EXPECT_EQ(text("txtCognome"), "Rossi");
    EXPECT_EQ(text("txtProvRes"), "SU");
    EXPECT_EQ(text("lblFile01"), "bolla.pdf");
    EXPECT_TRUE(Child<QCheckBox>(*card, "chkRicontatta")->isChecked());
    EXPECT_EQ(position()->text(), "1");

    // Duplicate: a new card with the same texts and no attachments.
    Click(*card, "cmdDuplica");
    EXPECT_TRUE(fake.lastBoxText().startsWith("E' ora possibile apportare le proprie modifiche"));
    // Without a position the card belongs to no record, so the next Save appends instead of
    // rewriting record 1.
    EXPECT_EQ(position()->text(), "");
    EXPECT_EQ(text("lblFile01"), "");
    set("txtNome", "Luigi");
    Click(*card, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), "La scheda corrente è stata inserita in archivio.");
    EXPECT_EQ(position()->text(), "2");
    // Now the card has a place, so saving again rewrites record 2; the file must still hold
    // exactly two records.
    Click(*card, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(),
              "Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

    const QByteArray both = ReadBytes(folder.file("Clienti.pro"));
    ASSERT_EQ(both.size(), 2 * size);
    EXPECT_EQ(both.left(size), first) << "the duplicated record is unchanged";
    EXPECT_EQ(both.mid(size + 51, 6), QByteArray("\x05Luigi"));
    EXPECT_EQ(both.mid(size + 1642, 3), QByteArray("\x02S\xEC"));
    // A length byte of zero: the duplicate names no attachment. The size is passed explicitly
    // because a plain literal would end at the zero byte.
    EXPECT_EQ(both.mid(size + 1645, 1), QByteArray("\x00", 1));

    // The printed card holds the card's values, in the PDF too.
    fake.yesNoAnswers = {false};
    Click(*card, "cmdPDF");
    ASSERT_TRUE(QFile::exists(folder.file("Cliente.pdf")));
    EXPECT_TRUE(fake.opened.empty());
    Click(*card, "cmdAnteprima");
    EXPECT_EQ(fake.previews, 1);
    // From here on this local hides the fixture's text() helper, so card texts can no longer be
    // read by that name in this test.
    const std::optional<QString> text = PdfText(folder.file("Cliente.pdf"));
    // Placed last among the steps, so the archive, PDF and preview checks above have run even
    // where the tool is lacking.
    if (!text) GTEST_SKIP() << "pdftotext not installed";
    const QString pdf = *text;
    for (const char* expected :
         {"SCHEDA ANAGRAFICA CLIENTE", "Rossi Luigi", "primavera del 1980", "N. 4111111111111111",
          "Scadenza: 12/30", "[DATE] resta com'è", "Stampa eseguita in data 12/12/2026"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected << "\n" << pdf.toStdString();
}

TEST_F(CustomerCardWindow, ABlankCardPrintsItsFixedSeparators)
{
    // A snapshot of the blank card; later changes to the edits need a new call to cardPrint().
    const CardPrint print = card->cardPrint();
    EXPECT_EQ(print.title, "SCHEDA ANAGRAFICA CLIENTE");
    EXPECT_EQ(print.pdfFileName, "Cliente.pdf");
    ASSERT_EQ(print.rows.size(), 24u);
    EXPECT_EQ(print.rows[0], std::make_pair(QString("Cognome e nome:"), QString(" ")));
    EXPECT_EQ(print.rows[6].second, " ");
    // The fixed parts stay even with no values: "N. ", the number, "  -  Scadenza: ", then the
    // expiry.
    EXPECT_EQ(print.rows[15].second, "N.   -  Scadenza: ");
    EXPECT_EQ(print.rows[20].second, "  -  Scadenza: ");
    EXPECT_EQ(print.rows[23].first, "Note:");

    set("txtNome", "Mario");
    set("txtComuneNasc", " Lugo ");
    set("txtProvNasc", "RA");
    // Each value is trimmed before joining, but the joined text is not: a missing surname leaves
    // its separator in " Mario", while " Lugo " and "RA" give "Lugo RA".
    EXPECT_EQ(card->cardPrint().rows[0].second, " Mario");
    EXPECT_EQ(card->cardPrint().rows[2].second, "Lugo RA");
}

// Each case loads a record, lets another workstation change it, then saves twice: first declining
// with Enter, then choosing to store the card as new.
TEST_F(CustomerCardWindow, ACardWhosePlaceHoldsOtherDataIsNeverSavedOverAndCanBeStoredAsNew)
{
    // What another workstation saved since at the card's place, a field at a time. Nothing tells
    // such a record from another customer of the same name stored there after a backup was put
    // back, so Save asks, and Enter writes nothing, whatever fields differ.
    const struct
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> theirs;
        QStringList named; // the same fields as the card names them
    } cases[] = {
        {"the e-mail the user typed too", {{"Email", "rossi@altro.it"}}, {"E-mail"}},
        {"a field the user left alone", {{"TelCel", "333"}}, {"Tel. cellulare"}},
        {"the first name", {{"Nome", "Marco"}}, {"Nome"}},
        {"another customer",
         {{"Cognome", "Bianchi"}, {"Nome", "Luigi"}, {"TelCel", "999"}},
         {"Cognome", "Nome", "Tel. cellulare"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same card serves all cases, so each starts from a fresh archive with a single record
        // at place 1.
        QFile::remove(folder.file("Clienti.pro"));
        Append("Clienti.pro", Customer({{"Cognome", "Rossi"}, {"Nome", "Mario"}}));
        // The card must be loaded before the other workstation writes. Loaded afterwards, it would
        // already hold the new data and Save would find no difference to ask about.
        Click(*card, "cmdPrimo");
        for (const auto& [field, text] : c.theirs)
            saveElsewhere(field, text);
        const QByteArray theirs = archive();

        set("txtEmail", "mario@rossi.it");
        // Enter: nothing is written and the typing stays where it was.
        fake.boxes.clear();
        // The fake keeps its questions from one case to the next; clearing them makes the count
        // below belong to this Save alone.
        fake.questions.clear();
        fake.choiceAnswers = {FakePlatform::EnterAnswer};
        Click(*card, "cmdSalva");
        ASSERT_EQ(fake.questions.size(), 1);
        // The question names every changed field with the value now on file, such as Tel.
        // cellulare: "333". The two lists run in parallel, so a new case needs a label for each
        // field it changes.
        for (size_t i = 0; i < c.theirs.size(); ++i)
            EXPECT_TRUE(fake.questions[0].contains(
                QStringLiteral("%1: \"%2\"").arg(c.named.at(qsizetype(i)), c.theirs[i].second)))
                << fake.questions[0].toStdString();
        EXPECT_TRUE(fake.boxes.empty());
        EXPECT_EQ(archive(), theirs);
        EXPECT_EQ(text("txtEmail"), "mario@rossi.it");
        EXPECT_EQ(position()->text(), "1");

        // As new: the card is stored as a new one after it, and the record there keeps its data.
        fake.choiceAnswers = {CardTexts::AsNewAnswer};
        // Declining did not settle the conflict, so this Save asks again and takes the new answer.
        Click(*card, "cmdSalva");
        EXPECT_EQ(fake.lastBoxText(), CardTexts::Appended);
        EXPECT_EQ(position()->text(), "2");
        const QByteArray now = archive();
        ASSERT_EQ(now.size(), 2 * CustomerLayout().size());
        EXPECT_EQ(now.left(CustomerLayout().size()), theirs);
        const Record appended(CustomerLayout(), now.mid(CustomerLayout().size()));
        // The new record has the surname the card was loaded with, even where the other
        // workstation put "Bianchi" at place 1, together with the e-mail typed here.
        EXPECT_EQ(appended.text("Cognome"), "Rossi");
        EXPECT_EQ(appended.text("Email"), "mario@rossi.it");
    }
}
