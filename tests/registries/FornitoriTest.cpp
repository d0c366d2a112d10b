/*
 * Drives the supplier card through its widgets and checks what it shows, stores, launches and
 * prints. Values go in as keys or are set directly, buttons are clicked by object name, and
 * results are read from the widgets, from the boxes and links the fake platform recorded, or from
 * the raw bytes of Fornitori.pro. Answers and handlers for dialogs must be queued before the click
 * that opens them. The long first test depends on its order: its saves, browsing and duplication
 * start from the state the earlier steps left.
 */
#include <registries/Fornitori.h>
#include <registries/SupplierRecord.h>
#include <shell/CodFisc.h>
#include <shell/Guida.h>
#include <shell/PartitaIVA.h>
#include <ui/Forms.h>

#include "FakePlatform.h"
#include "FileBytes.h"
#include "PdfText.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString DittaWarning = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare la denominazione della Ditta fornitrice.");

// The supplier card registered under its name, shown and active, in a fresh program folder.
struct FornitoriTest : ::testing::Test
{
    TestFolder folder;
    FakePlatform fake;
    TfrmFornitori* card = nullptr;

    void SetUp() override
    {
        card = new TfrmFornitori;
        Forms::add(QStringLiteral("frmFornitori"), card);
        // The window has to be active, not just visible, or Qt would report no keyboard focus and
        // the hasFocus checks would fail.
        ShowActive(*card);
    }
    void TearDown() override { Forms::clear(); }

    template <class T = QLineEdit> T* child(const char* name) const { return Child<T>(*card, name); }
    QString text(const char* name) const { return child<QLineEdit>(name)->text(); }
    // Sends keys instead of setting the text, so that input filters and the tidying on key release
    // take part. The widget is looked up as a plain QWidget because txtProvRes is a combo box, not
    // a line edit.
    void type(const char* name, const QString& keys) const
    {
        QWidget* edit = child<QWidget>(name);
        edit->setFocus();
        Type(edit, keys);
    }
    void click(const char* button) const { child<QToolButton>(button)->click(); }
    QString position() const { return card->lblPosizione()->text(); }
    QByteArray archive() const { return ReadBytes(folder.file("Fornitori.pro")); }
};

// The field at `offset` of record `record` (1-based): length byte, then the text bytes.
QByteArray storedField(const QByteArray& archive, int record, int offset)
{
    // A record takes 3643 bytes. Record 2 at offset 274 therefore starts at 3643 + 274 = 3917; a
    // length byte of 2 there makes the result three bytes long.
    const int at = (record - 1) * 3643 + offset;
    // The length is read as unsigned, or a text of more than 127 bytes would give a negative count
    // where char is signed. The position must lie inside the archive, as at() does not accept an
    // index beyond the end.
    return archive.mid(at, 1 + static_cast<unsigned char>(archive.at(at)));
}

} // namespace

TEST_F(FornitoriTest, CardIsTypedSavedBrowsedDuplicatedAndStoredAtItsOffsets)
{
    // Typing: no free-text filter anywhere, digits only in the card and VAT numbers, tidying
    // when a key is released, and never more characters than the field stores.
    type("txtDitta", QStringLiteral("  Ferramenta Bruni & Figli è "));
    type("txtIndirizzoRes", QStringLiteral("Via Roma 12/B"));
    // Letters and the hyphen are kept but only five characters fit, so "AB-12345" ends as "AB-12".
    type("txtCapRes", QStringLiteral("AB-12345"));
    type("txtProvRes", QStringLiteral(" fc "));
    type("txtCodFisc", QStringLiteral(" brnlgu80a01h199x "));
    type("txtEmail", QStringLiteral(" info@bruni.it "));
    // Spaces, letters and the hyphen drop out, which leaves the eight digits 41111111.
    type("txtCarta", QStringLiteral("4111 abc-1111"));
    // Thirteen digits are typed and the first eleven stay.
    type("txtPartitaIva", QStringLiteral("0123456789012"));
    type("txtIban", QStringLiteral("it60x0542811101000000123456"));
    type("txtOrdine", QStringLiteral("Ordine via fax entro il martedì"));
    child<QLabel>("lblFile01")->setText(QStringLiteral("contratto.pdf"));
    child<QCheckBox>("chkRicontatta")->setChecked(true);

    // The outer blanks of the company name survive typing. They are gone when the saved card is
    // read back further down.
    EXPECT_EQ(text("txtDitta"), QStringLiteral("  Ferramenta Bruni & Figli è "));
    EXPECT_EQ(text("txtIndirizzoRes"), "Via Roma 12/B");
    EXPECT_EQ(text("txtCapRes"), "AB-12");
    EXPECT_EQ(child<QComboBox>("txtProvRes")->currentText(), "FC");
    EXPECT_EQ(text("txtCodFisc"), "BRNLGU80A01H199X");
    EXPECT_EQ(text("txtEmail"), "info@bruni.it");
    EXPECT_EQ(text("txtCarta"), "41111111");
    EXPECT_EQ(text("txtPartitaIva"), "01234567890");
    EXPECT_EQ(text("txtIban"), "IT60X0542811101000000123456");

    // Enter follows the chain, skipping the check box, and closes it at the company name.
    child<QLineEdit>("txtQuestioni")->setFocus();
    QTest::keyClick(child<QLineEdit>("txtQuestioni"), Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>("txtNote")->hasFocus());
    QTest::keyClick(child<QLineEdit>("txtNote"), Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>("txtDitta")->hasFocus());

    click("cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    EXPECT_EQ(position(), "1");

    // A company name of blanks is refused before anything is written.
    click("cmdNuovo");
    // An empty position marks a card that is not in the archive yet; saving such a card appends a
    // record.
    EXPECT_EQ(position(), "");
    type("txtDitta", QStringLiteral("   "));
    type("txtNote", QStringLiteral("senza ditta"));
    click("cmdSalva");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(fake.lastBoxText(), DittaWarning);
    EXPECT_TRUE(child<QLineEdit>("txtDitta")->hasFocus());
    // Still the size of one record, so the refused card left no partial data behind.
    EXPECT_EQ(archive().size(), 3643);

    // Browse back to the saved card, duplicate it, change the flag and save the copy.
    click("cmdUltimo");
    EXPECT_EQ(position(), "1");
    EXPECT_EQ(text("txtDitta"), QStringLiteral("Ferramenta Bruni & Figli è"));
    EXPECT_TRUE(child<QCheckBox>("chkRicontatta")->isChecked());
    EXPECT_EQ(child<QLabel>("lblFile01")->text(), "contratto.pdf");
    // The copy keeps the field values but loses its position and its attached file name. Without a
    // position, the next save adds record 2 and leaves record 1 alone.
    click("cmdDuplica");
    EXPECT_TRUE(fake.lastBoxText().startsWith(QStringLiteral("E' ora possibile apportare")));
    EXPECT_EQ(position(), "");
    EXPECT_EQ(child<QLabel>("lblFile01")->text(), "");
    child<QCheckBox>("chkRicontatta")->setChecked(false);
    click("cmdSalva");
    EXPECT_EQ(position(), "2");
    // The card now has a position, so this second save rewrites record 2 in place. The archive
    // size checked below stays at two records.
    click("cmdSalva");
    EXPECT_EQ(fake.lastBoxText(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));

    const QByteArray bytes = archive();
    ASSERT_EQ(bytes.size(), 2 * 3643);
    for (int record : {1, 2}) {
        // 0x1A is 26, the length of the trimmed name, and the explicit 27 adds the length byte.
        // The literal is split after \x1A because the F that follows is a hex digit and would be
        // read as part of the escape.
        EXPECT_EQ(storedField(bytes, record, 0), QByteArray("\x1A"
                                                            "Ferramenta Bruni & Figli \xE8",
                                                            27))
            << record;
        EXPECT_EQ(storedField(bytes, record, 274), QByteArray("\x02"
                                                              "FC"))
            << record;
        EXPECT_EQ(storedField(bytes, record, 328), QByteArray("\x05"
                                                              "AB-12"))
            << record;
        EXPECT_EQ(storedField(bytes, record, 760), QByteArray("\x10"
                                                              "BRNLGU80A01H199X"))
            << record;
        // 0x1F is 31, one byte for each character, with the final ì stored as \xEC.
        EXPECT_EQ(storedField(bytes, record, 1381), QByteArray("\x1F"
                                                               "Ordine via fax entro il marted\xEC"))
            << record;
    }
    // The flag is stored as text: "Sì" in the original and "No" in the copy, whose box was cleared
    // before saving. Length byte and two characters fill offsets 2134 to 2136, and the file name
    // follows at 2137.
    EXPECT_EQ(storedField(bytes, 1, 2134), QByteArray("\x02\x53\xEC"));
    EXPECT_EQ(storedField(bytes, 2, 2134), QByteArray("\x02\x4E\x6F"));
    EXPECT_EQ(storedField(bytes, 1, 2137), QByteArray("\x0D"
                                                      "contratto.pdf"));
    // An empty field has a zero length byte, so storedField returns that single byte.
    EXPECT_EQ(storedField(bytes, 2, 2137), QByteArray(1, '\0'));

    // Going through both records shows that the flag is loaded afresh for each card and not
    // carried over from the one before.
    click("cmdPrimo");
    EXPECT_TRUE(child<QCheckBox>("chkRicontatta")->isChecked());
    click("cmdAvanti");
    EXPECT_FALSE(child<QCheckBox>("chkRicontatta")->isChecked());

    // Leaving and coming back: a blank card with no province selected.
    child<QComboBox>("txtProvRes")->setCurrentIndex(3);
    // Hiding and showing the card is what resets it. A province was selected just before, so that
    // the return to index -1 is a visible change.
    card->hide();
    card->show();
    EXPECT_EQ(position(), "");
    EXPECT_EQ(text("txtDitta"), "");
    EXPECT_EQ(child<QComboBox>("txtProvRes")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>("txtProvRes")->currentText(), "");
}

TEST_F(FornitoriTest, TabVisitsTheCallBackBoxBetweenTheLastTwoNotes)
{
    EXPECT_EQ(card->windowTitle(), " Brindel 3.0 - Archivio Fornitori");
    ASSERT_TRUE(child("txtDitta")->hasFocus());
    // arg pads the number to two digits, so the names run from imgSezione01 to imgSezione05.
    for (int section = 1; section <= 5; ++section)
        Child<QLabel>(*card, QStringLiteral("imgSezione%1").arg(section, 2, 10, QLatin1Char('0')));

    QStringList visited;
    // Starting from txtDitta, the 24th Tab comes back to txtDitta, so the last entries show the
    // end of the chain and its closing step.
    for (int i = 0; i < 24; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // In an editable combo box the inner line edit holds the focus. Its parent is the combo
        // box, whose object name is the one to record.
        if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
        visited << focus->objectName();
    }
    EXPECT_EQ(visited.mid(19),
              QStringList({"txtOrdine", "txtQuestioni", "chkRicontatta", "txtNote", "txtDitta"}));
    EXPECT_EQ(visited.mid(3, 2), QStringList({"txtProvRes", "txtComuneRes"}));
}

TEST_F(FornitoriTest, LaunchersPassTheFieldsOn)
{
    // The mail link is percent-encoded: what the field holds stays the address.
    const std::pair<QString, QString> mails[] = {
        {QStringLiteral(" ordini@bruni.it "), QStringLiteral("mailto:ordini@bruni.it")},
        {QStringLiteral("a b?subject=x#y%z@bruni.it"),
         QStringLiteral("mailto:a%20b%3Fsubject=x%23y%25z@bruni.it")},
        {QString(), QStringLiteral("mailto:")},
    };
    // Outer blanks are trimmed while an inner blank becomes %20. The characters ?, # and % are
    // encoded too, so they cannot start a query or fragment or be taken for an escape. An empty
    // field still opens a bare "mailto:".
    for (const auto& [address, link] : mails) {
        child("txtEmail")->setText(address);
        click("btnEmail");
        ASSERT_FALSE(fake.opened.empty());
        // FullyEncoded keeps the percent escapes in the text; the default form may decode some of
        // them and hide a difference.
        EXPECT_EQ(fake.opened.back().toString(QUrl::FullyEncoded), link);
    }

    // The codice fiscale button sends a field of digits to the partita IVA check.
    struct Check
    {
        QString field;
        bool vatCheck;
    };
    // Digits alone select the partita IVA dialog. Letters mixed in, or an empty field, select the
    // other one, and in each case the dialog must show the field's text.
    for (const Check& check :
         {Check{"01234567890", true}, Check{"BRNLGU80A01H199X", false}, Check{"", false}}) {
        child("txtCodFisc")->setText(check.field);
        QString shown;
        bool vatCheck = false;
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            // The pointer cast gives null for a different dialog and so tells the two apart. The
            // next line relies on both being ValidatorDialog objects, because static_cast does not
            // check it.
            vatCheck = dynamic_cast<TfrmPartitaIva*>(&dialog) != nullptr;
            shown = static_cast<ValidatorDialog&>(dialog).edit()->text();
        });
        click("btnCodFisc");
        EXPECT_EQ(vatCheck, check.vatCheck) << check.field.toStdString();
        EXPECT_EQ(shown, check.field);
    }

    QString title, help;
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        // A cast to a reference throws when another dialog opens, so the test cannot read texts
        // from the wrong window.
        auto& guide = dynamic_cast<TfrmGuida&>(dialog);
        title = guide.lblTitolo->text();
        help = guide.txtGuida->toPlainText();
    });
    click("cmdGuida");
    EXPECT_EQ(title, "App Archivio Fornitori.");
    EXPECT_TRUE(help.startsWith(QStringLiteral("L'archivio dei fornitori")));
    EXPECT_EQ(HelpText(SupplierHelpParagraphs()).split(QStringLiteral("\r\n\r\n")).size(), 10);
}

TEST_F(FornitoriTest, PdfOfTheUnsavedCardHoldsItsValues)
{
    child("txtDitta")->setText(QStringLiteral("Ferramenta Bruni"));
    child("txtPagamento")->setText(QStringLiteral("Bonifico a 30 giorni"));
    child("txtScadeCarta")->setText(QStringLiteral("12/29"));
    child<QComboBox>("txtProvRes")->setEditText(QStringLiteral("RA"));

    const CardPrint print = card->cardPrint();
    // The size is asserted before rows 5 and 22 are read. The rows come from the card as it
    // stands, since nothing has been saved.
    ASSERT_EQ(print.rows.size(), 24u);
    EXPECT_EQ(print.rows[22], std::make_pair(QStringLiteral("Da ricontattare:"), QStringLiteral("No")));
    EXPECT_EQ(print.rows[5], std::make_pair(QStringLiteral("Provincia:"), QStringLiteral("RA")));

    // The no declines to open the finished PDF, so the file must exist while no link is recorded.
    fake.yesNoAnswers = {false};
    click("cmdPDF");
    ASSERT_TRUE(QFile::exists(folder.file("Fornitore.pdf")));
    EXPECT_TRUE(fake.opened.empty());
    // Printing must not save as a side effect: the card gets no position and no archive file
    // appears.
    EXPECT_EQ(position(), "");
    EXPECT_FALSE(QFile::exists(folder.file("Fornitori.pro")));

    const std::optional<QString> text = PdfText(folder.file("Fornitore.pdf"));
    // Without the text extractor the content cannot be read, so the test is skipped here, after
    // the checks above have already run.
    if (!text) GTEST_SKIP() << "pdftotext not installed";
    const QString pdf = *text;
    // Each text is searched for on its own, so the order in which the extractor returns the page
    // does not matter.
    for (const char* expected :
         {"SCHEDA ANAGRAFICA FORNITORE", "Ferramenta Bruni", "Modalità pagamento:", "Bonifico a 30 giorni",
          "Scadenza carta di credito:", "12/29", "Da ricontattare:", "Stampa eseguita in data 12/12/2026"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected;
}
