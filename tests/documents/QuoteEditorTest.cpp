/*
 * Drives the quote editor the way a user does, by clicks, keys and field texts, and compares what
 * it shows and what it leaves on disk with worked figures. A desk holds the main menu, the editor
 * and a fake platform that records the message boxes and answers the modal windows. A test puts
 * the settings file and the year's archive in place, opens the editor, acts, then reads fields,
 * boxes, focus and file bytes. Order matters throughout: files the editor reads at opening must
 * exist before open(), modal handlers are queued before the click that needs them, and the
 * recorded boxes are cleared before the action whose box is checked.
 */
#include <documents/DocumentSettings.h>
#include <documents/DocumentsHelp.h>
#include <documents/ImportaMagazzinoDoc.h>
#include <documents/MenuPreventivi.h>
#include <documents/Preventivi.h>
#include <documents/QuoteRecord.h>
#include <registries/CustomerRecord.h>
#include <registries/TrovaClienti.h>
#include <ui/EditText.h>
#include <ui/LineList.h>
#include <warehouse/ArticleRecord.h>

#include <common/RecordFile.h>

#include "DocumentDesk.h"
#include "FileBytes.h"
#include "OtherWorkstation.h"
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>

namespace {

// A desk is one session with its own files. Tables of cases build a new one in each pass, so an
// archive stored by one case cannot change the count or the proposed number of the next.
struct QuoteDesk : DocumentDesk<TfrmMenuPreventivi, TfrmPreventivi>
{
    QuoteDesk() : DocumentDesk("frmMenuPreventivi", "frmPreventivi") {}
    // Call this before open(), which is when the editor reads the issuer data. The blanks around
    // the name show whether the screen trims it, and the lower-case province shows whether closing
    // rewrites a key the user left alone.
    void writeIssuer()
    {
        IniFile::update(AppContext::filePath(QStringLiteral("Numerazione.ini")), [](IniFile& ini) {
            ini.setValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome"),
                         QStringLiteral(" Officina Rossi "));
            ini.setValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Provincia"),
                         QStringLiteral("mi"));
            ini.setValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Aliquota Iva"),
                         QStringLiteral("22"));
            return true;
        });
    }
    // QFileInfo gives size 0 for a file that does not exist, so a check against 0 holds both when
    // no archive was created and when it is empty.
    qint64 fileSize() const { return QFileInfo(yearFile(".pre")).size(); }
    // A stored quote holding these texts (record field, text), every other field empty.
    static Record storedQuote(std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        // Field names are plain ASCII, but the texts go through UTF-8 because some, such as the
        // flag "Sì", hold accented letters.
        Record record(QuoteLayout());
        for (const auto& [field, text] : texts)
            record.setText(QString::fromLatin1(field), QString::fromUtf8(text));
        return record;
    }
};

} // namespace

// One long session in which each step builds on the files and the screen left by the one before:
// first save, rewrite, new number, browsing, closing and reopening. Moving a block changes the
// positions and numbers expected further down.
TEST(QuoteEditor, ANewUserWritesSavesAndBrowsesAQuote)
{
    QuoteDesk d;
    d.writeIssuer();
    d.open("2024");
    EXPECT_EQ(d.editor->windowTitle(), QStringLiteral(" Brindel 3.0 - Emissione preventivi anno 2024"));
    EXPECT_EQ(d.editor->lblFile()->text(), d.yearFile(".pre"));
    // The settings hold this name with a blank on each side; the screen shows it trimmed.
    EXPECT_EQ(d.text("txtDitta"), QStringLiteral("Officina Rossi"));
    EXPECT_EQ(d.text("txtPercIva"), QStringLiteral("22"));
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtCliente"));

    Click(*d.editor, QStringLiteral("cmdNuovo"));
    // With no first number in the settings and no stored quote, numbering starts from 1.
    EXPECT_EQ(d.text("txtNumFatt"), QStringLiteral("1"));
    EXPECT_EQ(d.text("txtData"), QStringLiteral("07/03/2024"));
    d.set("txtCliente", QStringLiteral("Bianchi Anna"));
    d.set("txtQuant01", QStringLiteral("2"));
    d.set("txtPrezzo01", QStringLiteral("10,50"));
    d.set("txtPercSconto01", QStringLiteral("10"));
    d.set("txtDesc17", QStringLiteral("Revisione"));
    // Row 17 gets a price but no quantity, so that the calculation has to supply the quantity 1
    // itself.
    d.set("txtPrezzo17", QStringLiteral("50,00"));
    d.tick("chkEs17");
    d.tick("chkSaldata");
    // The handler is queued first because the window is modal: the click on cmdDatiComputer
    // returns after the handler has filled the window and pressed Apply.
    d.fake.modalHandlers.push_back([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Altre informazioni"));
        SetEditText(Child<QWidget>(dialog, QStringLiteral("txtMarca")),
                    QStringLiteral("  Corriere Espresso "));
        SetEditText(Child<QWidget>(dialog, QStringLiteral("txtTarga")), QStringLiteral("3"));
        Click(dialog, QStringLiteral("btnApplica"));
    });
    Click(*d.editor, QStringLiteral("cmdDatiComputer"));
    EXPECT_EQ(d.text("memMarca"), QStringLiteral("Corriere Espresso"));

    Click(*d.editor, QStringLiteral("cmdCalcola"));
    // Row 1 is 2 x 10,50 = 21,00 less 10%, so 18,90. VAT at 22% is 4,158, rounded to 4,16, which
    // gives 23,06. The exempt 50,00 of row 17 bears no VAT and joins at the end: 73,06.
    EXPECT_EQ(d.text("txtImporto01"), QStringLiteral("18,90"));
    EXPECT_EQ(d.text("txtQuant17"), QStringLiteral("1"));
    EXPECT_EQ((QStringList{d.text("txtTotImponibile"), d.text("txtTotImposta"), d.text("txtTotIva"),
                           d.text("txtTotEsente"), d.text("txtTotFattura")}),
              (QStringList{"18,90", "4,16", "23,06", "50,00", "73,06"}));

    d.fake.boxes.clear();
    // The focus is put in a field with a value before Save, so the checks below can tell that
    // saving neither reformats the price nor moves the focus away.
    d.widget("txtPrezzo17")->setFocus();
    Click(*d.editor, QStringLiteral("cmdSalva"));
    EXPECT_EQ(d.fake.lastBoxText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    EXPECT_EQ(d.text("txtPrezzo17"), QStringLiteral("50,00"));
    EXPECT_EQ(d.editor->focusWidget(), d.editor->editor().focusHolder())
        << "Save took the focus from the field";
    // One saved quote is one whole record of fixed size, however few fields are filled in. The
    // second save below must therefore leave the same length.
    EXPECT_EQ(d.fileSize(), 4886);
    EXPECT_EQ(d.position(), QStringLiteral("1"));
    const QByteArray bytes = ReadBytes(d.yearFile(".pre"));
    // A stored text starts with a byte giving its length, here 9 for "Revisione", followed by its
    // characters. The explicit size passed to QByteArray counts that byte too, hence 10.
    EXPECT_EQ(bytes.mid(2822, 10), QByteArray("\x09Revisione", 10)) << "row 17's description";
    // The last three bytes of the record hold the flag "Sì": length 2, then S and the single byte
    // EC for the accented i.
    EXPECT_EQ(bytes.mid(4883, 3), QByteArray("\x02S\xEC", 3)) << "pending";
    // The exemption flags lie side by side, three bytes per row, so row 17 is found 16 flags after
    // the first one.
    EXPECT_EQ(bytes.mid(4476 + 3 * 16, 3), QByteArray("\x02S\xEC", 3)) << "row 17 exempt";
    EXPECT_EQ(bytes.mid(52, 15), QByteArray("\x0eOfficina Rossi", 15)) << "stored trimmed";

    d.set("txtNote", QStringLiteral("seconda versione"));
    // The first save gave the quote position 1, so this one updates that record and shows the text
    // for a changed quote instead of the one for an added quote.
    Click(*d.editor, QStringLiteral("cmdSalva"));
    EXPECT_EQ(d.fake.lastBoxText(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    EXPECT_EQ(d.fileSize(), 4886) << "rewritten, not appended";

    // The first number counts from the settings; New asks nothing.
    IniFile::write(AppContext::filePath(QStringLiteral("Numerazione.ini")),
                   QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio"), QStringLiteral("100"));
    // The first number 100 plus the one quote stored gives 101.
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    EXPECT_EQ(d.text("txtNumFatt"), QStringLiteral("101"));
    EXPECT_TRUE(d.text("memMarca").isEmpty());
    // An empty position marks a quote that is not in the archive yet; Save appends such a quote
    // instead of rewriting a record.
    EXPECT_TRUE(d.position().isEmpty());
    EXPECT_EQ(d.text("txtPercIva"), QStringLiteral("22")) << "issuer data survive New";

    // New has emptied the screen, so the values checked from here on come from the file.
    Click(*d.editor, QStringLiteral("cmdUltimo"));
    EXPECT_EQ(d.position(), QStringLiteral("1"));
    EXPECT_EQ(d.text("memMarca"), QStringLiteral("Corriere Espresso"));
    EXPECT_EQ(d.text("memTarga"), QStringLiteral("3"));
    EXPECT_TRUE(Child<QCheckBox>(*d.editor, QStringLiteral("chkSaldata"))->isChecked());
    EXPECT_EQ(d.text("txtNote"), QStringLiteral("seconda versione"));
    EXPECT_EQ(d.text("txtTotFattura"), QStringLiteral("73,06"));

    // Closing keeps the issuer data the user typed, trimmed, and goes back to the main menu.
    d.typeOver("txtBanca", QStringLiteral(" Banca Uno "));
    d.editor->close();
    EXPECT_TRUE(d.mainMenu->isVisible());
    EXPECT_FALSE(d.editor->isVisible());
    EXPECT_EQ(d.issuer("Nome"), QStringLiteral("Officina Rossi"));
    EXPECT_EQ(d.issuer("Banca Appoggio"), QStringLiteral("Banca Uno"));
    // The province was shown but not edited, so it keeps the exact text it had in the settings.
    EXPECT_EQ(d.issuer("Provincia"), QStringLiteral("mi"));

    d.open("2024");
    EXPECT_TRUE(d.text("txtCliente").isEmpty()) << "every showing starts a blank quote";
    EXPECT_EQ(d.text("txtBanca"), QStringLiteral("Banca Uno"));
}

// The checks run in a fixed order: customer, number, date present, date valid. The first row fails
// three of them and must be told about the customer alone. A refused save leaves the calculated
// figures on screen and creates no file.
TEST(QuoteEditor, SaveChecksInOrderAndWritesNothingWhenOneFails)
{
    struct Case
    {
        const char* customer;
        const char* number;
        const char* date;
        // A part of the box text, matched with contains(), so a row may quote as little as it
        // needs.
        const char* warning;
        // The field that must hold the focus after the refusal, which is the one the user has to
        // correct.
        const char* focus;
    };
    // A text of blanks counts as empty for both the customer and the number. For the date, an
    // empty text and one that is no real day, such as 31/02/2023 or "domani", get different
    // warnings.
    const Case cases[] = {
        {"", "", "",
         "Attenzione: per salvare la scheda è necessario indicare il nome o la ragione sociale del cliente.",
         "txtCliente"},
        {"  ", "1", "07/03/2024", "il nome o la ragione sociale del cliente.", "txtCliente"},
        {"Rossi", " ", "",
         "Attenzione: per salvare la scheda è necessario indicare il numero del preventivo.", "txtNumFatt"},
        {"Rossi", "1", "", "Attenzione: per salvare la scheda è necessario indicare la data del preventivo.",
         "txtData"},
        {"Rossi", "1", "31/02/2023",
         "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda", "txtData"},
        {"Rossi", "1", "domani", "Attenzione: la data indicata non esiste.", "txtData"},
    };
    for (const Case& c : cases) {
        QuoteDesk d;
        d.open();
        d.set("txtCliente", QString::fromUtf8(c.customer));
        d.set("txtNumFatt", QString::fromUtf8(c.number));
        d.set("txtData", QString::fromUtf8(c.date));
        // A price without a quantity counts as one unit. No issuer data was written, so no VAT is
        // added and the total is a bare 5,00, which shows that the calculation came before the
        // failed check.
        d.set("txtPrezzo02", QStringLiteral("5"));
        Click(*d.editor, QStringLiteral("cmdSalva"));
        ASSERT_EQ(d.fake.boxes.size(), 1u) << c.warning;
        EXPECT_EQ(d.fake.boxes[0].kind, Platform::Box::Warning);
        EXPECT_TRUE(d.fake.lastBoxText().contains(QString::fromUtf8(c.warning))) << c.warning;
        EXPECT_EQ(QApplication::focusWidget(), d.widget(QString::fromLatin1(c.focus))) << c.warning;
        EXPECT_FALSE(QFile::exists(d.yearFile(".pre")));
        EXPECT_EQ(d.text("txtTotFattura"), QStringLiteral("5,00")) << "the calculation ran and stays";
    }
}

// An unreadable number stops the save at its own field. Rows that can be computed still get their
// amount, while the totals stay empty because they would leave out a row.
TEST(QuoteEditor, ANumberThatCannotBeReadOrStoredStopsSave)
{
    QuoteDesk d;
    d.open();
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    d.set("txtCliente", QStringLiteral("Rossi"));
    d.set("txtQuant01", QStringLiteral("1"));
    d.set("txtPrezzo01", QStringLiteral("2"));
    d.set("txtQuant18", QStringLiteral("1,2,3")); // not typeable; a record edited elsewhere
    d.set("txtPrezzo18", QStringLiteral("4"));
    // An old amount is left in the row whose quantity cannot be read, so a total built from
    // amounts already on screen would show up in the empty-total checks below.
    d.set("txtImporto18", QStringLiteral("7,00"));
    Click(*d.editor, QStringLiteral("cmdSalva"));
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    EXPECT_TRUE(d.fake.lastBoxText().contains(QStringLiteral("Quant. della riga 18")));
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtQuant18"));
    // A page shows five rows, so row 18 is on page 4, with rows 16 to 20.
    EXPECT_EQ(d.editor->rows().currentPage(), 4) << "the field is brought into view";
    // Row 1 is computed as 1 x 2 although the calculation fails on row 18.
    EXPECT_EQ(d.text("txtImporto01"), QStringLiteral("2,00"));
    EXPECT_TRUE(d.text("txtTotImponibile").isEmpty()) << "never 0,00 as if computed";
    EXPECT_TRUE(d.text("txtTotFattura").isEmpty());
    EXPECT_EQ(d.fileSize(), 0);

    // Too long for its field: refused, never cut.
    d.fake.boxes.clear();
    d.set("txtQuant18", QStringLiteral("2"));
    // 2 x 9999999,99 = 19999999,98 takes eleven characters, one more than the amount field holds,
    // although the quantity and the price each fit theirs.
    d.set("txtPrezzo18", QStringLiteral("9999999,99"));
    Click(*d.editor, QStringLiteral("cmdSalva"));
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    EXPECT_TRUE(
        d.fake.lastBoxText().contains(QStringLiteral("19999999,98 del campo Importo tot. della riga 18")))
        << d.fake.lastBoxText().toStdString();
    EXPECT_EQ(d.fileSize(), 0);
}

// An amount computed too long for its field takes no typing: Save leads to the row it comes from
// (for a total, the row that weighs most in it), on its page, with its price when one unit of the
// row is already too long, else its quantity; a total with VAT only the rate takes past its field
// leads to the rate. A figure typed at once replaces it, and Save stores.
TEST(QuoteEditor, AnAmountTooLongIsRefusedOnThePriceOrQuantityOfItsRow)
{
    // For a total, "one unit" is judged together with the other rows. With 3 x 3000000,01 beside
    // another 3000000,01 the sum is 12000000,04, but one unit would give 6000000,02, which fits:
    // the quantity is named. With 1 x 9000000,01 beside 3000000,01 even one unit gives
    // 12000000,02: the price is named.
    struct Case
    {
        const char* quantity18;
        const char* price18;
        const char* discount18;
        const char* price2; // row 2, quantity 1; empty: not in use
        const char* told;
        const char* focus;
        // The default lets a row that does not care about VAT leave this member out. The two rows
        // that set it give 13500000,02 at 50% and 10980000,01 at 22%, both eleven characters long,
        // from a taxable amount that fits.
        const char* rate = "";
    } const cases[] = {
        {"2", "9999999,99", "", "", "Importo tot. della riga 18", "txtQuant18"},
        // 89999999,91: its one decimal that fits would lose a cent
        {"1", "99999999,9", "10", "", "Importo tot. della riga 18", "txtPrezzo18"},
        {"3", "3000000,01", "", "3000000,01", "Tot. imponibile", "txtQuant18"},
        {"1", "9000000,01", "", "3000000,01", "Tot. imponibile", "txtPrezzo18"},
        // the rows fit every total; a rate outside the configured ones takes the total with VAT
        // past its field
        {"1", "9000000,01", "", "", "Tot. IVA inclusa", "txtPercIva", "50"},
        // a configured rate is never the value to correct
        {"1", "9000000,01", "", "", "Tot. IVA inclusa", "txtPrezzo18", "22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.told) + " " + c.focus);
        QuoteDesk d;
        d.open();
        Click(*d.editor, QStringLiteral("cmdNuovo"));
        d.set("txtCliente", QStringLiteral("Rossi"));
        d.set("txtQuant18", QString::fromLatin1(c.quantity18));
        d.set("txtPrezzo18", QString::fromLatin1(c.price18));
        d.set("txtPercSconto18", QString::fromLatin1(c.discount18));
        if (*c.price2) {
            d.set("txtQuant02", QStringLiteral("1"));
            d.set("txtPrezzo02", QString::fromLatin1(c.price2));
        }
        // An empty rate in the case means the field is left as the editor opened it.
        if (*c.rate) d.set("txtPercIva", QString::fromLatin1(c.rate));
        // Starting from page 1 makes the page check below meaningful: page 4 can then be showing
        // only because Save turned to row 18.
        d.editor->rows().showPage(1);
        Click(*d.editor, QStringLiteral("cmdSalva"));
        ASSERT_EQ(d.fake.boxes.size(), 1u);
        EXPECT_TRUE(d.fake.lastBoxText().contains(QStringLiteral("del campo %1 supera").arg(c.told)))
            << d.fake.lastBoxText().toStdString();
        // The rate lies outside the numbered rows, so leading the user to it turns no page.
        const bool rate = QString::fromLatin1(c.focus) == u"txtPercIva";
        EXPECT_EQ(d.editor->rows().currentPage(), rate ? 1 : 4);
        ASSERT_EQ(QApplication::focusWidget(), d.widget(QString::fromLatin1(c.focus)));
        EXPECT_EQ(d.fileSize(), 0);

        // The key goes to the focused field with no selecting beforehand. The field then holds
        // just "1", which requires Save to have left its whole text selected.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        EXPECT_EQ(d.text(QString::fromLatin1(c.focus)), QStringLiteral("1"));
        d.fake.boxes.clear();
        Click(*d.editor, QStringLiteral("cmdSalva"));
        ASSERT_EQ(d.fake.boxes.size(), 1u);
        EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Information) << d.fake.lastBoxText().toStdString();
        // Each corrected case now fits. The third, for example, becomes 1 x 3000000,01 plus
        // 3000000,01 = 6000000,02, and exactly one record is written.
        EXPECT_EQ(d.fileSize(), QuoteLayout().size());
    }
}

// An amount with more decimals than its field holds is stored rounded to those that fit, where that
// moves it by less than a cent: 1,2345 x 99999,99 = 123449,9877 in ten characters.
TEST(QuoteEditor, AnAmountOneDecimalTooLongIsStoredRoundedByLessThanACent)
{
    QuoteDesk d;
    d.open();
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    d.set("txtCliente", QStringLiteral("Rossi"));
    d.set("txtQuant01", QStringLiteral("1,2345"));
    d.set("txtPrezzo01", QStringLiteral("99999,99"));
    d.fake.boxes.clear();
    Click(*d.editor, QStringLiteral("cmdSalva"));
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Information) << d.fake.lastBoxText().toStdString();
    // The file must hold exactly one record before its whole content is read as a quote below.
    ASSERT_EQ(d.fileSize(), QuoteLayout().size());
    const Record stored(QuoteLayout(), ReadBytes(d.yearFile(".pre")));
    // The product has four decimals and takes eleven characters. Dropping one decimal by rounding
    // moves it by about 0,0003 and makes it fit the ten of the field.
    EXPECT_EQ(stored.text(QStringLiteral("Importo01")), QStringLiteral("123449,988"));
    // The quantity keeps its four decimals: the rounding concerns the computed amount and not what
    // the user typed.
    EXPECT_EQ(stored.text(QStringLiteral("Quant01")), QStringLiteral("1,2345"));
}

// Save pressed while a quantity holds a typed text that is no number: one box, Save's, with the
// focus on the quantity; the field's own refusal on leaving does not open over it.
TEST(QuoteEditor, SaveOverAnUnreadableQuantityShowsOneBox)
{
    QuoteDesk d;
    d.open();
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    d.set("txtCliente", QStringLiteral("Rossi"));
    d.set("txtQuant18", QStringLiteral("1,2,3")); // a record edited elsewhere
    d.set("txtPrezzo18", QStringLiteral("4"));
    // Row 18 is on page 4, and a field on a hidden page cannot take the focus and the keys.
    d.editor->rows().showPage(4);
    auto* quantity = Child<QLineEdit>(*d.editor, QStringLiteral("txtQuant18"));
    quantity->setFocus();
    // The cursor goes to the end without selecting, so the key typed next extends the bad text to
    // "1,2,34" instead of replacing it. Typing also makes the field one the user is editing, which
    // a text set by the program would not.
    quantity->end(false);
    Type(quantity, "4");
    Click(*d.editor, QStringLiteral("cmdSalva"));
    // A refusal posted for later would open only once events are processed. Without this call a
    // second box could be missed and the count would pass wrongly.
    QCoreApplication::processEvents();
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    EXPECT_TRUE(d.fake.lastBoxText().contains(QStringLiteral("Quant. della riga 18")))
        << d.fake.lastBoxText().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), quantity);

    QTest::keyClicks(quantity, QStringLiteral("5"));
    EXPECT_EQ(quantity->text(), QStringLiteral("5"));
    d.fake.boxes.clear();
    Click(*d.editor, QStringLiteral("cmdSalva"));
    QCoreApplication::processEvents();
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Information) << d.fake.lastBoxText().toStdString();
    // The typed 5 replaced the bad quantity, and 5 x 4 = 20,00.
    EXPECT_EQ(d.text("txtImporto18"), QStringLiteral("20,00"));
}

// The proposed number is the first number plus the count of whole records, as long as no stored
// quote has it: 100 and four records give 104.
TEST(QuoteEditor, NewNumbersFromTheFirstNumberAndTheStoredQuotes)
{
    struct Case
    {
        const char* first; // nullptr: no settings file
        // Whole records in the archive, filled with zero bytes: they are counted but hold no
        // number that could be taken.
        int records;
        // Bytes of an unfinished record after the whole ones.
        int partialBytes;
        // The number expected on screen; empty where New must fail.
        const char* number;
    };
    // In the fifth row two whole records and 100 loose bytes give 3, so the tail is not counted as
    // a quote. "007" is read as the number 7, and "1,5" is refused because a first number must be
    // whole.
    const Case cases[] = {{nullptr, 0, 0, "1"}, {"007", 0, 0, "7"}, {"0", 0, 0, "0"},
                          {"100", 4, 0, "104"}, {"", 2, 100, "3"},  {"1,5", 0, 0, ""}};
    for (const Case& c : cases) {
        QuoteDesk d;
        if (c.first)
            IniFile::write(AppContext::filePath(QStringLiteral("Numerazione.ini")),
                           QStringLiteral("Numerazione Preventivi"), QStringLiteral("Inizio"),
                           QString::fromLatin1(c.first));
        if (c.records || c.partialBytes)
            WriteBytes(d.yearFile(".pre"), QByteArray(c.records * QuoteRecordSize + c.partialBytes, '\0'));
        d.open();
        Click(*d.editor, QStringLiteral("cmdNuovo"));
        // GoogleTest prints a null char pointer as "(null)", so the first case can stream c.first;
        // building a std::string from it would not be allowed.
        EXPECT_EQ(d.text("txtNumFatt"), QString::fromLatin1(c.number)) << c.first;
        if (*c.number) {
            EXPECT_TRUE(d.fake.boxes.empty()) << c.first;
            EXPECT_EQ(d.text("txtData"), QStringLiteral("07/03/2024"));
        } else {
            EXPECT_EQ(d.fake.lastBoxText(), FirstNumberFailureText(QStringLiteral("Numerazione.ini")));
            // A New that cannot number fills in no date either, so no half-prepared quote appears.
            EXPECT_TRUE(d.text("txtData").isEmpty());
        }
    }
}

// Runs two programs against one archive. A proposed number is not reserved: it is checked again
// when the quote is saved, and a proposal taken in the meantime is replaced by the next free one.
// A number the user typed is refused instead of being replaced.
TEST(QuoteEditor, TwoWorkstationsSavingNewQuotesNeverShareANumberAndATypedTakenOneIsRefused)
{
    QuoteDesk d;
    const RecordFile file(AppContext::filePath(QStringLiteral("2026.pre")), QuoteRecordSize);
    // Seven quotes numbered 1 to 7, so New proposes 1 + 7 = 8.
    for (int n = 1; n <= 7; ++n)
        file.append(
            QuoteDesk::storedQuote({{"NumFatt", QByteArray::number(n).constData()}, {"Cliente", "Neri"}})
                .bytes());
    d.open("2026");
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    ASSERT_EQ(d.text("txtNumFatt"), QStringLiteral("8"));

    // Both programs have pressed New and proposed 8; each types a customer and saves at once.
    const auto save = [&](const char* customer) {
        d.set("txtCliente", QString::fromLatin1(customer));
        d.fake.boxes.clear();
        Click(*d.editor, QStringLiteral("cmdSalva"));
        // The number left on screen and the box text are joined in one string, so that the outcome
        // of a whole save can be sent between programs and compared at once.
        return d.text("txtNumFatt") + u'|' + d.fake.lastBoxText();
    };
    OtherWorkstation other([&] { return save("Verdi"); });
    ASSERT_TRUE(other.started());
    // The other program is released just before this one saves, so the two saves overlap and
    // either may come first.
    other.go();
    const QString mine = save("Bianchi");
    const std::optional<QString> theirs = other.report();
    ASSERT_TRUE(theirs);
    const QString told =
        CardTexts::RenumberedText(CardTexts::Appended, QStringLiteral("8"), QStringLiteral("9"));
    // A set is compared because the winner is not known in advance. One save keeps 8 with the
    // plain text, the other gets 9 and is told so; two equal results would shrink the set to one
    // element and fail.
    EXPECT_EQ((std::set<QString>{mine, *theirs}),
              (std::set<QString>{QStringLiteral("8|") + CardTexts::Appended, QStringLiteral("9|") + told}));

    // Seven stored quotes and the two new ones: neither save overwrote the other.
    ASSERT_EQ(file.count(), 9);
    std::set<QString> numbers, customers;
    file.forEachRecord([&](int, QByteArrayView bytes) {
        const Record quote(QuoteLayout(), bytes.toByteArray());
        numbers.insert(quote.text(QStringLiteral("NumFatt")));
        customers.insert(quote.text(QStringLiteral("Cliente")));
    });
    // Repeated numbers collapse in a set, so nine different values out of nine records prove there
    // is no duplicate.
    EXPECT_EQ(numbers.size(), 9u) << "two quotes share a number";
    EXPECT_EQ(customers, (std::set<QString>{"Neri", "Bianchi", "Verdi"}));

    // A number typed over the proposed one that is taken is refused, naming it.
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    // Nine quotes are now stored, and 1 + 9 gives 10.
    EXPECT_EQ(d.text("txtNumFatt"), QStringLiteral("10"));
    // "08" is compared as a number, so it clashes with the stored 8 even though the texts differ.
    // The refusal quotes it as typed.
    d.set("txtNumFatt", QStringLiteral("08"));
    const QByteArray before = ReadBytes(file.path());
    EXPECT_EQ(save("Gialli"), QStringLiteral("08|") + CardTexts::NumberTakenText(QStringLiteral("08")));
    EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Warning);
    // The refusal comes before any write, and the empty position checked below shows that the
    // quote is still a new one.
    EXPECT_EQ(ReadBytes(file.path()), before);
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtNumFatt"));
    EXPECT_TRUE(d.position().isEmpty());
    d.set("txtNumFatt", QStringLiteral("10"));
    EXPECT_EQ(save("Gialli"), QStringLiteral("10|") + CardTexts::Appended)
        << "a free number is kept as typed";
}

// When the first number plus the count is already taken, New walks up to the first gap and does
// not continue from the highest number.
TEST(QuoteEditor, NewProposesTheFirstFreeNumberWhenTheFirstNumberIsBelowTheStoredOnes)
{
    QuoteDesk d;
    const RecordFile file(AppContext::filePath(QStringLiteral("2026.pre")), QuoteRecordSize);
    for (const char* number : {"5", "06", "7", "8", "10"})
        file.append(QuoteDesk::storedQuote({{"NumFatt", number}, {"Cliente", "Neri"}}).bytes());
    d.open("2026");
    // The first number (none stored: 1) and five quotes give 6, taken as are 7 and 8.
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    // The stored "06" counts as 6. The walk stops at 9, below the stored 10.
    EXPECT_EQ(d.text("txtNumFatt"), QStringLiteral("9"));
    d.set("txtCliente", QStringLiteral("Bianchi"));
    d.fake.boxes.clear();
    Click(*d.editor, QStringLiteral("cmdSalva"));
    EXPECT_EQ(d.fake.lastBoxText(), CardTexts::Appended) << "no other workstation took a number";
    // Positions count from 1, so the quote added after the five stored ones is record 6.
    EXPECT_EQ(Record(QuoteLayout(), file.read(6)).text(QStringLiteral("NumFatt")), QStringLiteral("9"));
}

// The rule of unique numbers holds for rewriting a stored quote as well. Here a taken number is
// refused and not replaced, because the quote already has a number of its own.
TEST(QuoteEditor, AStoredQuoteTakesOnlyAFreeNumberAlsoWhenTwoWorkstationsRenumberAtOnce)
{
    QuoteDesk d;
    const RecordFile file(AppContext::filePath(QStringLiteral("2026.pre")), QuoteRecordSize);
    for (const char* customer : {"Neri", "Verdi", "Gialli"})
        file.append(QuoteDesk::storedQuote({{"NumFatt", QByteArray::number(file.count() + 1).constData()},
                                            {"Data", "02/02/2026"},
                                            {"Cliente", customer}})
                        .bytes());
    d.open("2026");
    // Quote `position` loaded, given `number` and saved: the number shown and the box.
    const auto renumber = [&](int position, const char* number) {
        // Loading first gives the editor the record as it is stored now and sets the position, so
        // the save that follows is a rewrite of that record and not an append.
        d.editor->editor().loadRecord(position);
        d.set("txtNumFatt", QString::fromLatin1(number));
        d.fake.boxes.clear();
        Click(*d.editor, QStringLiteral("cmdSalva"));
        return d.text("txtNumFatt") + u'|' + d.fake.lastBoxText();
    };
    const QByteArray before = ReadBytes(file.path());
    // Quote 2 holds number 2, which "02" equals.
    EXPECT_EQ(renumber(1, "02"), QStringLiteral("02|") + CardTexts::NumberTakenText(QStringLiteral("02")));
    EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(ReadBytes(file.path()), before);
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtNumFatt"));
    // After the refusal quote 1 is still the one on screen, ready for another number.
    EXPECT_EQ(d.position(), QStringLiteral("1"));
    // Its own number, written another way, is its own.
    EXPECT_EQ(renumber(1, "001"), QStringLiteral("001|") + CardTexts::Saved);

    // Two workstations give quotes 1 and 2 number 7 at once: one is saved, the other refused.
    OtherWorkstation other([&] { return renumber(2, "7"); });
    ASSERT_TRUE(other.started());
    other.go();
    const QString mine = renumber(1, "7");
    const std::optional<QString> theirs = other.report();
    ASSERT_TRUE(theirs);
    EXPECT_EQ((std::set<QString>{mine, *theirs}),
              (std::set<QString>{QStringLiteral("7|") + CardTexts::Saved,
                                 QStringLiteral("7|") + CardTexts::NumberTakenText(QStringLiteral("7"))}));
    // A multiset keeps duplicates. With a plain set, two quotes numbered 7 would look like one.
    std::multiset<QString> numbers;
    for (int position = 1; position <= file.count(); ++position)
        numbers.insert(Record(QuoteLayout(), file.read(position)).text(QStringLiteral("NumFatt")));
    EXPECT_EQ(numbers.count(QStringLiteral("7")), 1u);
    // Three quotes remain, so the contest changed one number and lost no record.
    EXPECT_EQ(numbers.size(), 3u);
}

// New works out the number before it clears the screen. If numbering fails, the quote being
// written stays as it was and one error box says why.
TEST(QuoteEditor, NewThatCannotNumberKeepsTheUnsavedQuoteAndNamesTheNumbering)
{
    const QString ini = QStringLiteral("Numerazione.ini");
    // Each case pairs an action that breaks the numbering with the text New must then show.
    const std::pair<std::function<void()>, QString> cases[] = {
        {[] {
             IniFile::write(NumberingFilePath(), QuoteNumberingSection, FirstNumberKey,
                            QStringLiteral("cento"));
         },
         FirstNumberFailureText(ini)},
        {[] { QDir().mkpath(NumberingFilePath()); }, // a settings file that cannot be read
         UnreadableSettingsText(ini, QStringLiteral("Il nuovo documento non è stato predisposto."))},
    };
    for (const auto& [breakNumbering, message] : cases) {
        QuoteDesk d;
        d.open();
        d.set("txtCliente", QStringLiteral("Rossi"));
        d.set("txtDesc01", QStringLiteral("Tagliando"));
        // The break comes after open(), so the opening itself finds nothing wrong and the box
        // checked below belongs to New.
        breakNumbering();
        d.fake.boxes.clear();
        Click(*d.editor, QStringLiteral("cmdNuovo"));
        ASSERT_EQ(d.fake.boxes.size(), 1u);
        EXPECT_EQ(d.fake.lastBoxText(), message);
        EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Error);
        EXPECT_EQ(d.text("txtCliente"), QStringLiteral("Rossi"));
        EXPECT_EQ(d.text("txtDesc01"), QStringLiteral("Tagliando"));
    }
}

// Follows a settings file that is unreadable at opening and comes back while the editor is open.
// Each place that needs the file tells what it does without it: the issuer stays blank, and the
// numbering window proposes 1.
TEST(QuoteEditor, AnUnreadableNumberingFileIsToldAtOpeningAndInTheNumberingWindow)
{
    QuoteDesk d;
    ASSERT_TRUE(QDir().mkpath(NumberingFilePath())); // a folder in the settings file's place
    d.open();
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    EXPECT_EQ(d.fake.lastBoxText(),
              UnreadableSettingsText(QStringLiteral("Numerazione.ini"),
                                     QStringLiteral("I dati della Ditta emittente restano vuoti.")));
    // The numbering window opens in spite of the failure. It is cancelled here so that it stores
    // nothing.
    d.fake.modalHandlers.push_back([](QDialog& dialog) {
        EXPECT_EQ(EditText(Child<QWidget>(dialog, QStringLiteral("txtInizio"))), QStringLiteral("1"));
        Click(dialog, QStringLiteral("btnAnnulla"));
    });
    Click(*d.editor, QStringLiteral("cmdNumerazione"));
    ASSERT_EQ(d.fake.boxes.size(), 2u);
    EXPECT_EQ(d.fake.lastBoxText(),
              UnreadableSettingsText(QStringLiteral("Numerazione.ini"),
                                     QStringLiteral("Il numero iniziale proposto è 1.")));

    // The file is readable again before the editor closes: the blank issuer shown beside the
    // warning is not the user's and overwrites nothing. Only a field the user changed since is
    // written; every other key stays byte for byte.
    QByteArray stored = "[Ditta Emittente]\r\n";
    // Every value has a blank on each side. Rewriting a key trims its value, so even a rewrite
    // with the same text would show in the bytes.
    for (const IssuerSetting& setting : IssuerSettings())
        stored += setting.key.toLatin1() + "= " + setting.component.toLatin1() + " \r\n";
    stored += "\r\n[Numerazione Preventivi]\r\nInizio=7\r\n";
    const auto readableAgain = [&] {
        ASSERT_TRUE(QDir(NumberingFilePath()).removeRecursively());
        WriteBytes(NumberingFilePath(), stored);
    };
    readableAgain();
    d.editor->close();
    // No issuer field was edited, so closing must leave the restored file exactly as it was
    // written.
    EXPECT_EQ(ReadBytes(NumberingFilePath()), stored);

    // A folder cannot be made while a file of that name exists, so the file is removed first.
    ASSERT_TRUE(QFile::remove(NumberingFilePath()));
    ASSERT_TRUE(QDir().mkpath(NumberingFilePath()));
    d.open();
    d.widget("txtLibero01")->setFocus();
    // The text is typed with keys because the editor keeps apart what the user changed and what it
    // filled in itself.
    Type(d.widget("txtLibero01"), "Tel. 0543 21");
    // The file is put back after the typing and before the close, which is the moment the edited
    // field is written.
    readableAgain();
    d.fake.boxes.clear();
    d.editor->close();
    EXPECT_TRUE(d.fake.boxes.empty());
    // The replacement is made on a copy of the stored bytes. Just one key differs: its value is
    // the typed text, without the blanks the old one had around it.
    EXPECT_EQ(ReadBytes(NumberingFilePath()), QByteArray(stored).replace("= txtLibero01 ", "=Tel. 0543 21"));
}

// A line break inside a setting would start new lines in the file: this name, written as it is,
// would add a second numbering section with Inizio=99. The close refuses the value, names the key
// and writes nothing.
TEST(QuoteEditor, AnIssuerWithALineBreakFromTheArchiveNeverReachesTheSettings)
{
    QuoteDesk d;
    const QByteArray stored =
        "[Ditta Emittente]\r\nNome=Officina Rossi\r\n\r\n[Numerazione Preventivi]\r\nInizio=7\r\n";
    WriteBytes(NumberingFilePath(), stored);
    // The name comes from a stored quote because a one-line field offers no way to type a line
    // break.
    Record quote(QuoteLayout());
    quote.setText(QStringLiteral("NumFatt"), QStringLiteral("1"));
    quote.setText(QStringLiteral("Ditta"), QStringLiteral("Rossi\n[Numerazione Preventivi]\nInizio=99"));
    RecordFile(d.yearFile(".pre"), QuoteRecordSize).append(quote.bytes());
    d.open();
    Click(*d.editor, QStringLiteral("cmdPrimo"));
    // The user adds to the name shown: the whole name is theirs to write.
    QLineEdit* name = Child<QLineEdit>(*d.editor, QStringLiteral("txtDitta"));
    name->setFocus();
    name->end(false);
    // The added letter makes the name an edit of the user. An issuer merely shown from a browsed
    // quote is not written on closing, so the refusal would not be reached.
    Type(name, QStringLiteral("s"));
    d.fake.boxes.clear();
    d.editor->close();
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    EXPECT_EQ(d.fake.lastBoxText(),
              RefusedSettingText(QStringLiteral("Numerazione.ini"), QStringLiteral("Nome"),
                                 QStringLiteral("I dati della Ditta emittente non sono stati salvati.")));
    // Not one byte changes: the refused key is not written in part, and the numbering section
    // keeps its 7.
    EXPECT_EQ(ReadBytes(NumberingFilePath()), stored);
}

TEST(QuoteEditor, AnUnreachableYearFileKeepsTheQuoteOnScreen)
{
    QuoteDesk d;
    d.open();
    d.set("txtCliente", QStringLiteral("Rossi"));
    // The folder is made after open(), so the editor starts normally and it is the commands that
    // meet the failure.
    ASSERT_TRUE(QDir().mkpath(d.yearFile(".pre"))); // a folder where the file should be
    // New has to count the stored quotes to propose a number, so it needs the archive too. It
    // fails before clearing the screen.
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_EQ(d.text("txtCliente"), QStringLiteral("Rossi"));
    // The text is the same for all the commands, but the kind of box is not: Save and First warn,
    // while the others report an error.
    const std::pair<const char*, Platform::Box> commands[] = {{"cmdSalva", Platform::Box::Warning},
                                                              {"cmdPrimo", Platform::Box::Warning},
                                                              {"cmdIndietro", Platform::Box::Error},
                                                              {"cmdAvanti", Platform::Box::Error},
                                                              {"cmdUltimo", Platform::Box::Error}};
    // The failed New filled in neither number nor date. Both are set here so that Save passes its
    // own checks and gets as far as the file.
    d.set("txtNumFatt", QStringLiteral("1"));
    d.set("txtData", QStringLiteral("07/03/2024"));
    for (const auto& [command, box] : commands) {
        d.fake.boxes.clear();
        Click(*d.editor, QString::fromLatin1(command));
        ASSERT_EQ(d.fake.boxes.size(), 1u) << command;
        EXPECT_EQ(d.fake.lastBoxKind(), box) << command;
        EXPECT_EQ(d.fake.lastBoxText(), ArchiveFailureText(FileFailureKind::NotAFile));
    }
}

TEST(QuoteEditor, ClosingInAReadOnlyFolderIsToldAndStillLeaves)
{
    QuoteDesk d;
    d.open();
    // The edit is needed: with an unchanged issuer the close writes nothing and there would be no
    // failure to tell.
    d.typeOver("txtDitta", QStringLiteral("Rossi"));
    ReadOnlyFolder readOnly(d.folder.path());
    // Some accounts, such as an administrator's, can write in spite of the permissions. The test
    // proves nothing there and is skipped.
    if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
    Click(*d.editor, QStringLiteral("cmdEsci"));
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_TRUE(
        d.fake.lastBoxText().startsWith(QStringLiteral("Attenzione: non è stato possibile salvare i dati")));
    // A failed save of the issuer data does not hold the user in the editor: after the box, the
    // main menu is back.
    EXPECT_TRUE(d.mainMenu->isVisible());
    EXPECT_FALSE(d.editor->isVisible());
}

// A key that changes a value empties the figures computed from it, and no others. A price empties
// its row's amount and the totals, the rate empties the totals, and a refused key or a cursor key
// empties nothing.
TEST(QuoteEditor, KeysEmptyTheAmountsTheyMakeStaleAndEnterFollowsTheChains)
{
    QuoteDesk d;
    d.open();
    d.set("txtQuant04", QStringLiteral("2"));
    d.set("txtPrezzo03", QStringLiteral("1"));
    d.set("txtPrezzo04", QStringLiteral("3"));
    d.set("txtPercIva", QStringLiteral("10"));
    Click(*d.editor, QStringLiteral("cmdCalcola"));
    // Row 3 counts as one unit at 1,00 and row 4 is 2 x 3 = 6,00. The sum 7,00 with 10% VAT is
    // 7,70.
    ASSERT_EQ(d.text("txtTotFattura"), QStringLiteral("7,70"));
    d.widget("txtPrezzo04")->setFocus();
    // The 5 lands after the 3, so the price becomes 35. That explains the 70,00 expected for row 4
    // further down.
    Type(d.widget("txtPrezzo04"), QStringLiteral("5"));
    EXPECT_TRUE(d.text("txtImporto04").isEmpty());
    EXPECT_EQ(d.text("txtImporto03"), QStringLiteral("1,00"));
    EXPECT_TRUE(d.text("txtTotImponibile").isEmpty());
    Click(*d.editor, QStringLiteral("cmdCalcola"));
    d.widget("txtPercIva")->setFocus();
    const QString total = d.text("txtTotFattura");
    // The order of the keys matters: End comes last and leaves the cursor after the final digit,
    // so the Backspace below has something to delete.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_Left, Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(d.widget("txtPercIva"), key);
    EXPECT_EQ(d.text("txtPercIva"), QStringLiteral("10")) << "a letter is refused";
    EXPECT_EQ(d.text("txtTotFattura"), total) << "a key that changes nothing makes nothing stale";
    QTest::keyClick(d.widget("txtPercIva"), Qt::Key_Backspace);
    EXPECT_TRUE(d.text("txtTotFattura").isEmpty()) << "a change makes the totals stale";
    EXPECT_EQ(d.text("txtImporto04"), QStringLiteral("70,00")) << "the rate leaves the rows alone";

    // Where Return leads from a field. The chains are not the plain order of the screen: from a
    // quantity it goes to the code of the same row, and from the last discount field to the
    // exemption box.
    struct Hop
    {
        const char* from;
        const char* to;
    };
    const Hop hops[] = {{"txtNote", "txtDitta"},          {"txtLibero02", "txtCliente"},
                        {"txtRiferimenti", "txtNumFatt"}, {"txtIban", "txtNote"},
                        {"txtQuant05", "txtCodice05"},    {"txtCodice30", "txtDesc30"},
                        {"txtDesc30", "txtPrezzo30"},     {"txtPrezzo07", "txtPercSconto07"},
                        {"txtPercSconto12", "chkEs12"},   {"txtPercIva", "txtNote"}};
    for (const Hop& hop : hops) {
        QWidget* from = d.widget(QString::fromLatin1(hop.from));
        d.editor->rows().showPage(1);
        // locate() gives a row above 0 for a field of the numbered rows. Its page must be showing,
        // or the field could not take the focus; the other fields need no page.
        if (const auto [stem, row] = d.editor->rows().locate(from); row > 0)
            d.editor->rows().showPage(d.editor->rows().pageOfRow(row));
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.widget(QString::fromLatin1(hop.to))) << hop.from;
    }
    // Return passed through this price on its way to the discount, and leaving an empty field must
    // not turn it into 0,00.
    EXPECT_EQ(d.text("txtPrezzo07"), QString()) << "an empty price stays empty";

    // Upper case while typing; partita IVA takes digits only; descriptions drop the filtered characters.
    d.widget("txtIban")->setFocus();
    Type(d.widget("txtIban"), QStringLiteral("it60x "));
    EXPECT_EQ(d.text("txtIban"), QStringLiteral("IT60X"));
    d.widget("txtIvaCliente")->setFocus();
    Type(d.widget("txtIvaCliente"), QStringLiteral("12A 3."));
    EXPECT_EQ(d.text("txtIvaCliente"), QStringLiteral("123"));
    d.widget("txtDesc01")->setFocus();
    Type(d.widget("txtDesc01"), QStringLiteral("è&/<>£°ß'"));
    // The filter does not simply keep letters and drop signs: è goes together with & / < > £,
    // while °, ß and the apostrophe stay.
    EXPECT_EQ(d.text("txtDesc01"), QStringLiteral("°ß'"));
}

// The province lists forget their choice on every focus: the first Up or Down after it gives AG,
// whatever code the field held, from the keyboard as the user presses it.
TEST(QuoteEditor, UpOrDownInAProvinceListJustFocusedGivesAG)
{
    QuoteDesk d;
    d.open();
    for (const char* field : {"txtProvCliente", "txtProvDitta"})
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            SCOPED_TRACE(std::string(field) + (key == Qt::Key_Up ? " Up" : " Down"));
            // The focus is first moved elsewhere, because setFocus() on a field that already has
            // it raises no focus event and the list would not forget its choice.
            d.widget("txtCliente")->setFocus();
            // From MI an ordinary Up or Down would step to a neighbour of MI, so AG can only come
            // from a list that starts afresh.
            d.set(field, QStringLiteral("MI"));
            d.widget(field)->setFocus(Qt::TabFocusReason); // the user moving in
            // The key goes to whichever widget really holds the focus, as a pressed key would, and
            // not straight to the list.
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(d.text(field), QStringLiteral("AG"));
        }
}

// The amount of a row without quantity and price belongs to no total, so the calculation empties
// it. Loading alone does not: the quote is first shown exactly as stored.
TEST(QuoteEditor, ARowNotInUseHasNoAmountOnScreenOrInTheArchive)
{
    QuoteDesk d;
    // A stored quote whose row 6 has lost its quantity and price but kept its amount.
    const Record stored = QuoteDesk::storedQuote({
        {"NumFatt", "1"},
        {"Data", "07/03/2024"},
        {"Cliente", "Bianchi Anna"},
        {"Quant01", "1"},
        {"Prezzo01", "5,00"},
        {"Importo01", "5,00"},
        {"Desc06", "Nota"},
        {"Importo06", "99,00"},
        {"PercIva", "0"},
        {"TotFattura", "5,00"},
    });
    RecordFile(d.yearFile(".pre"), QuoteRecordSize).append(stored.bytes());
    d.open();
    Click(*d.editor, QStringLiteral("cmdPrimo"));
    ASSERT_EQ(d.text("txtImporto06"), QStringLiteral("99,00"));

    Click(*d.editor, QStringLiteral("cmdCalcola"));
    EXPECT_EQ(d.text("txtImporto06"), QString());
    EXPECT_EQ(d.text("txtDesc06"), QStringLiteral("Nota"));
    EXPECT_EQ(d.text("txtTotFattura"), QStringLiteral("5,00"));

    // The stray amount is put back by hand, so that Save, with no separate calculation before it,
    // has to remove it again.
    d.set("txtImporto06", QStringLiteral("99,00"));
    Click(*d.editor, QStringLiteral("cmdSalva"));
    EXPECT_EQ(d.text("txtImporto06"), QString()) << "Save calculates first";
    EXPECT_EQ(Record(QuoteLayout(), ReadBytes(d.yearFile(".pre"))).text(QStringLiteral("Importo06")),
              QString());
}

TEST(QuoteEditor, SideButtonsOpenTheirWindowsWithTheFieldsTheyCheck)
{
    QuoteDesk d;
    d.open();
    // The length of the code decides which window opens: these eleven digits, trimmed of their
    // blanks, open the VAT number check, while the sixteen characters of the customer's code open
    // the tax code check.
    d.set("txtCodFiscDitta", QStringLiteral(" 01234567890 "));
    d.set("txtCodFiscCliente", QStringLiteral("RSSMRA80A01H501U"));
    d.set("txtIvaCliente", QString());
    struct Launch
    {
        const char* button;
        const char* title;  // of the window opened
        const char* preset; // its edit or token
    };
    const Launch launches[] = {
        {"btnCodFiscDitta", " Controllo partita IVA", "01234567890"},
        {"btnCodFiscCliente", " Controllo codice fiscale", "RSSMRA80A01H501U"},
        {"btnIvaCliente", " Controllo partita IVA", ""},
        {"impCliente", "", "preventivi"},
        {"cmdGuida", " Guida all'utilizzo del software", "App per emissione di preventivi e DDT."},
    };
    for (const Launch& launch : launches) {
        QString title;
        QString preset;
        d.fake.modalHandlers.push_back([&](QDialog& dialog) {
            title = dialog.windowTitle();
            // Each kind of window shows its preset in a different place: a check window in its
            // edit, the help in its heading, the customer search in the hidden token. The
            // assignments run in this order, and a later one replaces an earlier one.
            if (auto* edit = dialog.findChild<QLineEdit*>();
                edit && dialog.findChild<QLabel*>("lblMemory") && !dialog.findChild<QLabel*>("lblTitolo"))
                preset = edit->text();
            if (auto* heading = dialog.findChild<QLabel*>("lblTitolo")) preset = heading->text();
            // The string_view makes this a comparison of characters; comparing the two char
            // pointers would compare addresses.
            if (std::string_view(launch.button) == "impCliente")
                preset = dialog.findChild<QLabel*>("lblMemory")->text();
        });
        Click(*d.editor, QString::fromLatin1(launch.button));
        // An empty title in the table means that the window's title is not checked.
        if (*launch.title) {
            EXPECT_EQ(title, QString::fromUtf8(launch.title)) << launch.button;
        }
        EXPECT_EQ(preset, QString::fromUtf8(launch.preset)) << launch.button;
    }
    EXPECT_EQ(QuoteHelpParagraphs().size(), 9);
    EXPECT_TRUE(QuoteHelpParagraphs().last().contains(QStringLiteral("foglio di calcolo")));

    d.set("txtPagamento", QStringLiteral("Bonifico"));
    Click(*d.editor, QStringLiteral("btnCancDitta"));
    EXPECT_TRUE(d.text("txtCodFiscDitta").isEmpty());
    // The clear button empties the issuer block. The payment terms lie beside it and stay.
    EXPECT_EQ(d.text("txtPagamento"), QStringLiteral("Bonifico"));
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtDitta"));
    for (const char* tool :
         {"cmdTrova", "cmdSospese", "cmdAnteprima", "cmdStampa", "cmdPDF", "cmdEsporta", "impMag01"})
        EXPECT_TRUE(d.widget(QString::fromLatin1(tool))->isEnabled()) << tool;
}

// Each page has its own pair of arrows, lettered A to F for pages 1 to 6. Turning a page puts the
// focus in its first quantity: page 2 starts at row (2 - 1) x 5 + 1 = 6.
TEST(QuoteEditor, PageArrowsTurnTheRowPagesAndNewShowsTheFirst)
{
    QuoteDesk d;
    d.open();
    const NumberedRows& rows = d.editor->rows();
    d.widget("txtCliente")->setFocus();
    Click(*d.editor, QStringLiteral("imgAvanti_A"));
    EXPECT_EQ(rows.currentPage(), 2);
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtQuant06"));
    Click(*d.editor, QStringLiteral("imgAvanti_B"));
    Click(*d.editor, QStringLiteral("imgAvanti_C"));
    Click(*d.editor, QStringLiteral("imgAvanti_D"));
    Click(*d.editor, QStringLiteral("imgAvanti_E"));
    // B to E lead through pages 3, 4 and 5 to page 6, whose first row is 26.
    EXPECT_EQ(rows.currentPage(), 6);
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtQuant26"));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(d.widget("imgAvanti_F")), nullptr) << "a plain picture";
    // Page 1 has nothing before it and page 6 nothing after it, so these two arrows are not
    // buttons and cannot be clicked.
    EXPECT_EQ(qobject_cast<QAbstractButton*>(d.widget("imgIndietro_A")), nullptr);
    Click(*d.editor, QStringLiteral("imgIndietro_F"));
    EXPECT_EQ(rows.currentPage(), 5);
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtQuant21"));
    Click(*d.editor, QStringLiteral("cmdPrimo")); // an empty file: the page stays
    EXPECT_EQ(rows.currentPage(), 5);
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    EXPECT_EQ(rows.currentPage(), 1);
    EXPECT_EQ(Child<QLabel>(*d.editor, QStringLiteral("lblNum17"))->text(), QStringLiteral("17."));
}

// The ten-character limit applies to typing. Values written by the program, whether by the rule on
// leaving a field or by a picker, are shown whole even when longer, and it is Save that refuses
// those that cannot be stored.
TEST(QuoteEditor, NumbersLongerThanTheirFieldsAreShownWholeAndRefusedBySave)
{
    QuoteDesk d;
    d.open();
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    d.set("txtCliente", QStringLiteral("Rossi"));
    QWidget* price = d.widget("txtPrezzo01");
    price->setFocus();
    // Eleven digits are typed and the last one is not accepted.
    Type(price, QStringLiteral("99999999991"));
    EXPECT_EQ(d.text("txtPrezzo01"), QStringLiteral("9999999999")) << "typing stops at ten characters";
    // Moving to the discount field makes the price leave the focus, which runs the rule that adds
    // the two decimals: thirteen characters now stand in a field that takes ten by typing.
    d.widget("txtPercSconto01")->setFocus();
    EXPECT_EQ(d.text("txtPrezzo01"), QStringLiteral("9999999999,00")) << "the exit rule's result stays whole";
    // Without its decimal zeros it keeps its value in ten characters; row 2's price does not fit.
    d.set("txtPrezzo02", QStringLiteral("123456789012,50")); // as a picker writes it
    EXPECT_EQ(d.text("txtPrezzo02"), QStringLiteral("123456789012,50"));
    Click(*d.editor, QStringLiteral("cmdSalva"));
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    // The sum of the two rows would be too long as well, but the box names the price the user can
    // correct.
    EXPECT_TRUE(
        d.fake.lastBoxText().contains(QStringLiteral("123456789012,50 del campo Prezzo della riga 2")))
        << d.fake.lastBoxText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtPrezzo02"));
    EXPECT_EQ(d.fileSize(), 0) << "nothing is cut and stored";
}

// Next and Previous stop at the ends of the archive and do not wrap round, and a command that
// cannot move shows the same quote again.
TEST(QuoteEditor, BrowsingFollowsThePositionAndAMissingFileIsEmpty)
{
    QuoteDesk d;
    d.open();
    Click(*d.editor, QStringLiteral("cmdPrimo"));
    EXPECT_EQ(d.fake.lastBoxText(), QStringLiteral("L'archivio non contiene nessuna scheda."));
    EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Information);
    EXPECT_FALSE(QFile::exists(d.yearFile(".pre"))) << "a read creates no archive";
    EXPECT_TRUE(d.position().isEmpty());

    for (const char* customer : {"Uno", "Due", "Tre"}) {
        Click(*d.editor, QStringLiteral("cmdNuovo"));
        d.set("txtCliente", QString::fromLatin1(customer));
        Click(*d.editor, QStringLiteral("cmdSalva"));
    }
    // A blank quote has no position, so the first step below starts from outside the archive.
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    struct Step
    {
        const char* command;
        const char* position;
        const char* customer;
    };
    // From no position Next loads quote 1. The second Previous in a row stays on 1, and Next after
    // Last stays on 3.
    const Step steps[] = {{"cmdAvanti", "1", "Uno"},   {"cmdAvanti", "2", "Due"}, {"cmdIndietro", "1", "Uno"},
                          {"cmdIndietro", "1", "Uno"}, {"cmdUltimo", "3", "Tre"}, {"cmdAvanti", "3", "Tre"},
                          {"cmdIndietro", "2", "Due"}, {"cmdPrimo", "1", "Uno"}};
    for (const Step& step : steps) {
        Click(*d.editor, QString::fromLatin1(step.command));
        EXPECT_EQ(d.position(), QString::fromLatin1(step.position)) << step.command;
        EXPECT_EQ(d.text("txtCliente"), QString::fromLatin1(step.customer)) << step.command;
    }
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    Click(*d.editor, QStringLiteral("cmdIndietro"));
    EXPECT_EQ(d.position(), QStringLiteral("1")) << "previous from a new quote loads the first";
}

TEST(QuoteEditor, TextsLongerThanTheirFieldsShowWhatSaveStoresAndTheSettingsStayWhole)
{
    QuoteDesk d;
    const QString numbering = AppContext::filePath(QStringLiteral("Numerazione.ini"));
    // "Officina" has eight letters and replaces eight, so the name stays 66 characters long, 16
    // more than the quote field holds.
    const QString issuer = QString(66, u'I').replace(0, 8, QStringLiteral("Officina"));
    IniFile::write(numbering, QStringLiteral("Ditta Emittente"), QStringLiteral("Nome"), issuer);
    const QByteArray settings = ReadBytes(numbering);
    d.open();
    EXPECT_EQ(d.text("txtDitta"), issuer.left(50)) << "shown as the quote stores it";
    d.editor->close();
    // Closing does not take the shortened name on screen for an edit: writing it back would cost
    // the settings the last 16 characters.
    EXPECT_EQ(ReadBytes(numbering), settings) << "the settings keep it whole";

    // A customer of 61 characters, an article code of 27 and a description of 87, written by
    // their pickers, are cut where they enter.
    d.open();
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    Record customer(CustomerLayout());
    customer.setText(QStringLiteral("Cognome"), QString(30, u'C'));
    customer.setText(QStringLiteral("Nome"), QString(30, u'N'));
    // The search window hands its record to the editor through this token, the same one the
    // customer button puts in the window it opens.
    ASSERT_TRUE(CustomerSearchRoutes().deliver(QStringLiteral("preventivi"), PickedRecord{1, customer}));
    const QString name = QString(30, u'C') + u' ' + QString(30, u'N');
    EXPECT_EQ(d.text("txtCliente"), name.left(50));

    Record article(ArticleLayout());
    const QString code = QStringLiteral("ART-") + QString(23, u'c');
    // One letter of the 87 becomes a blank, so the length is unchanged; the cut at 55 is a plain
    // count of characters.
    const QString description = QString(87, u'd').replace(20, 1, u' ');
    article.setText(QStringLiteral("Codice"), code);
    article.setText(QStringLiteral("Descrizione"), description);
    article.setText(QStringLiteral("Prezzo"), QStringLiteral("10"));
    article.setText(QStringLiteral("Giacenza"), QStringLiteral("5"));
    ArticleFile().append(article.bytes());
    // The article archive holds all 27 characters of the code, so the 20 seen further down are cut
    // by the quote editor and not by the archive.
    ASSERT_EQ(Record(ArticleLayout(), ReadBytes(ArticleFilePath())).text(QStringLiteral("Codice")), code);
    TfrmImportaMagazzinoDoc picker(d.editor);
    // The token says where the picked article goes: its last part is the row, here row 1.
    picker.setRoutingToken(QStringLiteral("pre_art_01"));
    // Queued before showModal(), which does not return until the window is done. The handler
    // searches, picks the first record and confirms with the button that leaves the stock alone.
    d.fake.modalHandlers.push_back([&](QDialog&) {
        picker.btnCercaClick();
        ClickRecord(picker.lstRecords(), 1);
        picker.btnNonAggiornare()->click();
    });
    picker.showModal();
    EXPECT_EQ(d.text("txtCodice01"), code.left(20));
    EXPECT_EQ(d.text("txtDesc01"), description.left(55));

    // Save stores what the screen shows.
    d.set("txtQuant01", QStringLiteral("1"));
    Click(*d.editor, QStringLiteral("cmdSalva"));
    EXPECT_EQ(d.fake.lastBoxText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    const Record stored(QuoteLayout(), ReadBytes(d.yearFile(".pre")));
    // A field on screen bears the name of its record field with "txt" in front, which lets one
    // loop compare both sides.
    for (const char* field : {"Ditta", "Cliente", "Codice01", "Desc01"})
        EXPECT_EQ(stored.text(QString::fromLatin1(field)), d.text(QStringLiteral("txt") + field)) << field;
}

TEST(QuoteEditor, AStoredQuoteLoadsAndStoresAsItsDocument)
{
    QuoteDesk d;
    // A quote whose pending flag and row 3's exemption hold neither "Sì" nor "No", whose row 6
    // kept an amount without quantity or price, followed by a record cut short.
    const Record stored = QuoteDesk::storedQuote({
        {"NumFatt", "1"},
        {"Data", "07/03/2024"},
        {"Cliente", "Bianchi Anna"},
        {"Quant01", "2"},
        {"Prezzo01", "5,00"},
        {"Importo01", "10,00"},
        {"Importo06", "99,00"},
        {"PercIva", "0"},
        {"Es02", "Sì"},
        {"Es03", "Fo"},
        {"Saldata", "Bo"},
        {"Veicolo", "Blu"},
    });
    const QString file = d.yearFile(".pre");
    // The 100 loose bytes stand for a record whose writing was interrupted. They must be neither
    // counted nor overwritten.
    WriteBytes(file, stored.bytes() + QByteArray(100, 'x'));
    d.open();

    // Such a flag shows an empty box, whatever the box showed before the load.
    d.tick("chkSaldata");
    d.tick("chkEs03");
    Click(*d.editor, QStringLiteral("cmdPrimo"));
    ASSERT_EQ(d.position(), QStringLiteral("1"));
    // The expected document is built from the record alone, without the editor, so the comparison
    // covers all that the model holds and not a few chosen fields.
    const DocumentModel expected(DocumentKind::Quote, stored);
    EXPECT_FALSE(expected.flag.isOn());
    EXPECT_FALSE(expected.row(3).exempt.isOn());
    EXPECT_EQ(d.editor->documentShown(), expected);
    // Loading shows the stray amount; it is the save below that drops it.
    EXPECT_EQ(d.text("txtImporto06"), QStringLiteral("99,00"));

    // Save calculates, writes every flag back as it was stored over the same record and leaves
    // the cut-short record where it was.
    Click(*d.editor, QStringLiteral("cmdSalva"));
    EXPECT_EQ(d.fake.lastBoxText(), CardTexts::Saved);
    const QByteArray bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), QuoteRecordSize + 100);
    const Record saved(QuoteLayout(), bytes.left(QuoteRecordSize));
    // A flag the user has not touched goes back with its stored text, even one that is neither yes
    // nor no. Writing what the empty box means would turn "Bo" into "No".
    EXPECT_EQ(saved.text(QStringLiteral("Saldata")), QStringLiteral("Bo"));
    EXPECT_EQ(saved.text(QStringLiteral("Es02")), QStringLiteral("Sì"));
    EXPECT_EQ(saved.text(QStringLiteral("Es03")), QStringLiteral("Fo"));
    // The same holds for an empty flag, which stays empty.
    EXPECT_EQ(saved.text(QStringLiteral("Es04")), QString());
    EXPECT_EQ(saved.text(QStringLiteral("Importo06")), QString()) << "no amount that no total includes";
    EXPECT_EQ(saved.text(QStringLiteral("Veicolo")), QStringLiteral("Blu"));
    EXPECT_EQ(bytes.mid(QuoteRecordSize), QByteArray(100, 'x'));

    // What was stored is what the editor shows again, whatever it showed before.
    const DocumentModel savedDocument = d.editor->documentShown();
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    d.tick("chkSaldata", false);
    Click(*d.editor, QStringLiteral("cmdPrimo"));
    EXPECT_EQ(d.editor->documentShown(), savedDocument);
    EXPECT_EQ(DocumentModel(DocumentKind::Quote, saved), savedDocument);

    // A box the user ticks is stored "Sì" and counts; unticked after that save, it is "No".
    const auto savedFlag = [&] {
        Click(*d.editor, QStringLiteral("cmdSalva"));
        // The cut-short record still follows, so the first record is taken out by its length.
        const Record record(QuoteLayout(), ReadBytes(file).left(QuoteRecordSize));
        return record.text(QStringLiteral("Es01")) + u'|' + record.text(QStringLiteral("TotEsente"));
    };
    d.tick("chkEs01");
    // Row 1 is worth 2 x 5,00, and the tick moves its 10,00 to the exempt total.
    EXPECT_EQ(savedFlag(), QStringLiteral("Sì|10,00"));
    d.tick("chkEs01", false);
    // Row 1's flag was empty at first. Once the user has ticked the box and saved, unticking it
    // stores "No" and does not bring the empty text back.
    EXPECT_EQ(savedFlag(), QStringLiteral("No|0,00"));
}

// Save compares the stored record with the one it showed. If they differ it asks before writing,
// and the answers tested here either leave the file alone or add the quote as a second record.
TEST(QuoteEditor, AQuoteSavedElsewhereSinceItWasShownIsAskedAboutAndStoredAsNewUnderTheNumberNewGives)
{
    QuoteDesk d;
    d.open();
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    d.set("txtCliente", QStringLiteral("Bianchi Anna"));
    d.set("txtDesc01", QStringLiteral("Revisione"));
    d.set("txtPrezzo01", QStringLiteral("50,00"));
    Click(*d.editor, QStringLiteral("cmdSalva"));
    ASSERT_EQ(d.position(), QStringLiteral("1"));
    // Another workstation adds a note and saves; this one changes the customer.
    const QString file = d.yearFile(".pre");
    // The change is made by a separate program directly in the file, so this editor still holds
    // the version it saved itself.
    ASSERT_TRUE(FromAnotherWorkstation([&] {
        RecordFile(file, QuoteRecordSize).update(1, [](const QByteArray& bytes) -> std::optional<QByteArray> {
            Record record(QuoteLayout(), bytes);
            record.setText(QStringLiteral("Note"), QStringLiteral("consegna urgente"));
            return record.bytes();
        });
    }));
    const QByteArray theirs = ReadBytes(file);
    d.set("txtCliente", QStringLiteral("Verdi Carlo"));
    d.fake.boxes.clear();
    // The answer given by pressing Enter is the cautious one: nothing is stored, and the user's
    // text stays on screen for another try.
    d.fake.choiceAnswers = {FakePlatform::EnterAnswer};
    Click(*d.editor, QStringLiteral("cmdSalva"));
    ASSERT_EQ(d.fake.questions.size(), 1);
    // The question shows what the other workstation changed, so the user can decide without
    // reloading the quote and losing the edits.
    EXPECT_TRUE(d.fake.questions[0].contains(QStringLiteral("Note: \"consegna urgente\"")));
    // Its number is taken by the quote there: as new, it is a second quote under the number New
    // gives now, said before.
    EXPECT_TRUE(d.fake.questions[0].contains(
        QStringLiteral("come un secondo documento, con il numero 2 (quello che Nuovo proporrebbe ora)")));
    EXPECT_TRUE(d.fake.boxes.empty());
    EXPECT_EQ(ReadBytes(file), theirs);
    EXPECT_EQ(d.text("txtCliente"), QStringLiteral("Verdi Carlo"));

    const QString number = d.text("txtNumFatt");
    // The same conflict is met again, since the file still differs from what was shown. This time
    // the quote is stored as new: one quote is there, so 1 + 1 gives number 2.
    d.fake.choiceAnswers = {CardTexts::AsNewAnswer};
    Click(*d.editor, QStringLiteral("cmdSalva"));
    EXPECT_EQ(d.fake.lastBoxText(), CardTexts::AsNewRenumberedText(CardTexts::Appended, number, "2"));
    EXPECT_EQ(d.position(), QStringLiteral("2"));
    EXPECT_EQ(d.text("txtNumFatt"), QStringLiteral("2"));
    const QByteArray now = ReadBytes(file);
    ASSERT_EQ(now.size(), 2 * QuoteRecordSize);
    // The other workstation's version is kept byte for byte as the first record, and the user's
    // quote follows it as the second.
    EXPECT_EQ(now.left(QuoteRecordSize), theirs);
    EXPECT_EQ(Record(QuoteLayout(), now.mid(QuoteRecordSize)).text(QStringLiteral("Cliente")),
              QStringLiteral("Verdi Carlo"));
}
