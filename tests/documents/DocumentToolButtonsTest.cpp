/*
 * Drives the quote and DDT editors through their tool buttons and checks which window opens, what
 * it is handed and what it brings back. A DocumentDesk supplies the editor and the fake platform;
 * each test opens the editor, queues a handler for the next modal dialog and then clicks. The
 * handler has to be queued first, because the dialog comes and goes within the click and the
 * results are read straight after it. The last test also writes its records to the year file
 * before the editor is opened.
 */
#include "DocumentDesk.h"
#include "HelpText.h"

#include <documents/DDT.h>
#include <documents/DdtRecord.h>
#include <documents/MenuDDT.h>
#include <documents/MenuPreventivi.h>
#include <documents/Preventivi.h>
#include <ui/ListWindow.h>

#include <common/YearFile.h>

#include <QLineEdit>
#include <string_view>

namespace {

// One button with the window it must open from each editor. An empty token means that the token is
// not checked for that window.
struct ToolButton
{
    const char* button;
    const char* quoteWindow;
    const char* ddtWindow;
    const char* quoteToken;
    const char* ddtToken;
};

// Each tool button opens its window of the editor's kind, with the token that window routes by.
template <class Desk> void checkToolButtons(Desk& d, bool quote)
{
    // Only the stock import opens the same window from both editors, so its token has to carry the
    // kind as well as the row: "pre_art_07" against "ddt_art_07".
    const ToolButton tools[] = {
        {"cmdTrova", "frmTrovaPreventivi", "frmTrovaDDT", "preventivi", "ddt"},
        {"cmdSospese", "frmSospesi", "frmSospesiDDT", "", ""},
        {"cmdStampa", "frmStampaPrev", "frmStampaDDT", "", ""},
        {"cmdAnteprima", "frmAnteprimaPrev", "frmAnteprimaDDT", "", ""},
        {"cmdPDF", "frmCrea_PDF_Prev", "frmCrea_PDF_DDT", "", ""},
        {"cmdEsporta", "frmExpPreventivi", "frmExpDDT", "", ""},
        {"impMag07", "frmImportaMagazzinoDoc", "frmImportaMagazzinoDoc", "pre_art_07", "ddt_art_07"},
    };
    d.open();
    // Fills the quantity of row 7, the row whose import button is in the table, so that the import
    // window has a value to take over.
    d.set(QStringLiteral("txtQuant07"), QStringLiteral("3"));
    for (const ToolButton& tool : tools) {
        SCOPED_TRACE(tool.button);
        // Fresh for each button, so nothing is carried over from the window before. If no dialog
        // opens, the name stays empty and the comparison fails.
        QString opened, token, quantity;
        d.fake.modalHandlers.push_back([&](QDialog& dialog) {
            opened = dialog.objectName();
            // Not every window needs to have this label or the quantity box; findChild gives null
            // when there is none and the string stays empty.
            if (auto* memory = dialog.findChild<QLabel*>(QStringLiteral("lblMemory"))) token = memory->text();
            if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("txtQuant")))
                quantity = edit->text();
        });
        // A click on a disabled button does nothing, so this gives a clearer failure than a window
        // that never opened.
        ASSERT_TRUE(d.widget(QString::fromLatin1(tool.button))->isEnabled());
        Click(*d.editor, QString::fromLatin1(tool.button));
        EXPECT_EQ(opened, QString::fromLatin1(quote ? tool.quoteWindow : tool.ddtWindow));
        const char* expected = quote ? tool.quoteToken : tool.ddtToken;
        if (*expected) {
            EXPECT_EQ(token, QString::fromLatin1(expected));
        }
        // The import window must start from the quantity already typed in the row it was opened
        // for.
        if (opened == QStringLiteral("frmImportaMagazzinoDoc")) {
            EXPECT_EQ(quantity, QStringLiteral("3"));
        }
    }
    // The pending list and the export buttons show the pictures the help names them by.
    EXPECT_TRUE(ShowsPicture(Child<QAbstractButton>(*d.editor, "cmdSospese"),
                             quote ? Glyph::HandCoin : Glyph::RedTruck));
    // The help test further down relies on the same pictures when it looks for the spreadsheet
    // icon, the hand and coin, and the red vehicle.
    EXPECT_TRUE(ShowsPicture(Child<QAbstractButton>(*d.editor, "cmdEsporta"), Glyph::Spreadsheet));
}

TEST(DocumentToolButtons, QuoteEditorOpensItsTools)
{
    DocumentDesk<TfrmMenuPreventivi, TfrmPreventivi> d("frmMenuPreventivi", "frmPreventivi");
    checkToolButtons(d, true);
}

TEST(DocumentToolButtons, DdtEditorOpensItsTools)
{
    DocumentDesk<TfrmMenuDDT, TfrmDDT> d("frmMenuDDT", "frmDDT");
    checkToolButtons(d, false);
}

// The editors' help opens each paragraph as documented, the spreadsheet program named as "foglio
// di calcolo", and names the buttons by the pictures they show.
TEST(DocumentToolButtons, EditorHelpParagraphsOpenAsDocumented)
{
    // Declared outside the blocks so that the captured texts outlive the desks. Each desk has its
    // own block, so the quote editor is gone before the DDT editor is made.
    ShownHelp quoteHelp, ddtHelp;
    {
        DocumentDesk<TfrmMenuPreventivi, TfrmPreventivi> d("frmMenuPreventivi", "frmPreventivi");
        d.open();
        d.fake.modalHandlers.push_back(CaptureHelp(quoteHelp));
        Click(*d.editor, QStringLiteral("cmdGuida"));
    }
    {
        DocumentDesk<TfrmMenuDDT, TfrmDDT> d("frmMenuDDT", "frmDDT");
        d.open();
        d.fake.modalHandlers.push_back(CaptureHelp(ddtHelp));
        Click(*d.editor, QStringLiteral("cmdGuida"));
    }
    EXPECT_EQ(quoteHelp.title, "App per emissione di preventivi e DDT.");
    // Only the start of each paragraph is given, in the order shown, so wording further on can
    // change without touching this list.
    ExpectOpenings(quoteHelp.paragraphs, {
                                             "Brindel 3.0 dispone di due app",
                                             "I dati degli articoli elencati nel preventivo o nel DDT",
                                             "L'applicazione per l'emissione dei preventivi",
                                             "L'applicazione per l'emissione dei documenti di trasporto",
                                             "E' possibile utilizzare un logo personalizzato",
                                             "Per inserire un nuovo documento in archivio",
                                             "Il calcolo del totale del documento",
                                             "La funzione Trova permette",
                                             "Il pulsante con l'icona del foglio di calcolo",
                                         });
    // Counts from zero, so this is the third paragraph, the one on issuing quotes. value() gives
    // an empty string past the end, so a shorter help fails here without an out-of-range access.
    EXPECT_TRUE(quoteHelp.paragraphs.value(2).contains("mano e della moneta"));
    EXPECT_EQ(ddtHelp.title, "Emissione DDT.");
    ExpectOpenings(
        ddtHelp.paragraphs,
        {
            "L'applicazione Emissione DDT consente la compilazione e la stampa (su carta o su file "
            "PDF) di documenti di trasporto.",
            "L'app fornisce tutto l'occorrente per gestire la documentazione dei beni viaggianti",
            "Dopo aver indicato l'anno solare, per inserire un nuovo documento in archivio",
            "E' possibile utilizzare un logo personalizzato da far apparire nei DDT",
            "E' anche possibile applicare una percentuale di sconto ad ogni articolo",
            "La funzione Trova permette di ottenere riepiloghi dei DDT",
            "Il pulsante con l'icona del foglio di calcolo consente di esportare tutti i DDT in un "
            "file XLS.",
        });
    EXPECT_TRUE(ddtHelp.paragraphs.value(1).contains("Il pulsante con l'icona di un veicolo rosso"));
}

} // namespace

namespace {

// The editor's search and pending list load the very record of the line chosen, also when a
// delivered DDT has the same line as an undelivered one.
TEST(DocumentToolButtons, SearchAndPendingListLoadTheChosenRecordIntoTheEditor)
{
    DocumentDesk<TfrmMenuDDT, TfrmDDT> d("frmMenuDDT", "frmDDT");
    RecordFile file = YearFile(QStringLiteral("2024"), DdtExtension, DdtRecordSize);
    // Both records have number 5 and customer Rossi and differ only in note and delivery flag. The
    // delivered one is appended first, so it is record 1 and the undelivered one record 2.
    for (const char* note : {"consegnato", "da consegnare"}) {
        Record record(DdtLayout());
        record.setText(QStringLiteral("NumFatt"), QStringLiteral("5"));
        record.setText(QStringLiteral("Cliente"), QStringLiteral("Rossi"));
        record.setText(QStringLiteral("Note"), QString::fromUtf8(note));
        // The string_view makes this a comparison of characters; == on two plain char pointers
        // would compare addresses.
        record.setText(QStringLiteral("Saldata"), std::string_view(note) == "consegnato" ? FlagYes : FlagNo);
        file.append(record.bytes());
    }
    d.open();
    const auto choose = [&](const char* button, int position) {
        d.fake.modalHandlers.push_back([position](QDialog& dialog) {
            auto& list = dynamic_cast<ListWindow&>(dialog);
            // The search window has to run its search before there are lines to choose from; a
            // list without that button is used as it opens.
            if (list.btnCerca()) list.btnCercaClick();
            // The position is that of the record in the year file, counted from one, and the
            // editor must show the same number afterwards. A fatal failure here leaves only the
            // handler, not the test.
            ASSERT_TRUE(DoubleClickRecord(list.lstRecords(), position));
        });
        Click(*d.editor, QString::fromLatin1(button));
    };
    // Choosing by number and customer alone could load record 1; the note and the position
    // together show that it was record 2.
    choose("cmdSospese", 2);
    EXPECT_EQ(d.text(QStringLiteral("txtNote")), QStringLiteral("da consegnare"));
    EXPECT_EQ(d.position(), QStringLiteral("2"));
    // Goes back to the delivered twin, so the editor must really replace the record it is already
    // showing.
    choose("cmdTrova", 1);
    EXPECT_EQ(d.text(QStringLiteral("txtNote")), QStringLiteral("consegnato"));
    EXPECT_EQ(d.position(), QStringLiteral("1"));
}

} // namespace
