/*
 * Checks the export of a year's quotes or DDTs, from the grid the window shows to the bytes of the
 * spreadsheet it writes. A test first sets up what it needs on the desk (editor, records, queued
 * answers), then calls run(), which opens the window and drives it while it is modal; the sheet is
 * read back after run() returns. KindSetup supplies the names and titles that differ between the
 * two kinds, so the same test bodies serve both.
 */
#include "ToolsDesk.h"

#include <documents/DocumentExport.h>

#include <common/AppContext.h>

#include "FileBytes.h"
#include "GridCells.h"
#include "HelpText.h"
#include "SpreadsheetCells.h"
#include "UiTest.h"

#include <QTableView>
#include <QToolButton>

namespace {

struct DocumentExportTest : ::testing::TestWithParam<DocumentKind>, ToolsDesk
{
    DocumentKind kind() const { return GetParam(); }
    QString sheetPath() const { return AppContext::filePath(KindSetup(kind()).exportFileName); }
    // The window as the editor's button opens it; `act` drives it while it is shown.
    void run(const std::function<void(DocumentExportWindow&)>& act)
    {
        // The handler is queued before the window opens, because it has to act while the window is
        // shown. It holds `act` by reference, so it must run before run() returns. The cast is to
        // a reference: a dialog of another type throws std::bad_cast.
        fake.modalHandlers.push_back(
            [&](QDialog& dialog) { act(dynamic_cast<DocumentExportWindow&>(dialog)); });
        ShowDocumentExport(Forms::find(KindSetup(kind()).editorForm), kind());
    }
    static int count(const QByteArray& text, const QByteArray& part) { return text.count(part); }
};

TEST_P(DocumentExportTest, WritesTheRecordsOfTheEditorsYearFile)
{
    editor(kind());
    // The first record carries the characters HTML reserves; the second leaves most fields out, so
    // cells without a value are covered too.
    store(kind(), {{{"NumFatt", "1"},
                    {"Cliente", "Rossi <b> & Figli"},
                    {"CapCliente", "20100"},
                    {"TotFattura", "10,00"},
                    {"Saldata", "No"}},
                   {{"NumFatt", "2"}, {"Cliente", "Bianchi"}, {"PercIva", "22"}, {"Saldata", "Sì"}}});
    fake.yesNoAnswers = {true, false};
    run([&](DocumentExportWindow& window) {
        QTableView* grid = window.grdRecords();
        // A failed ASSERT leaves only this lambda: the export is then not clicked, and the test
        // goes on after run().
        ASSERT_EQ(GridRows(grid), 2);
        // The grid has one column more than the 25 of the sheet, so positions shift by one: the
        // client's name is column 7 here and cell 6 in the sheet read back below.
        ASSERT_EQ(GridColumns(grid), 26);
        EXPECT_EQ(TitleText(grid, 7), QStringLiteral("Cognome e nome o ragione sociale Cliente"));
        EXPECT_EQ(TitleText(grid, 23), KindSetup(kind()).exportTotalGridTitle);
        EXPECT_EQ(CellText(grid, 0, 7), QStringLiteral("Rossi <b> & Figli"));
        // No cell takes a change, so nothing changes what is written.
        EXPECT_FALSE(CellEditable(grid, 1, 7));
        EXPECT_FALSE(SetCellText(grid, 1, 7, QStringLiteral("cambiato")));
        EXPECT_EQ(CellText(grid, 1, 7), QStringLiteral("Bianchi"));
        window.cmdEsportaClick();
    });

    const QByteArray sheet = ReadBytes(sheetPath());
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(sheet.contains("<x:Name>" + KindSetup(kind()).exportSheet.toUtf8() + "</x:Name>"));
    // The start shared by the title cells, cut before the width so that it can be completed with
    // one width and text, or counted alone to get the number of columns.
    const QByteArray title = "<td style=\"text-align: left; font-weight: bold;\" width=";
    EXPECT_TRUE(
        sheet.contains("<tr>" + title + "160>" + KindSetup(kind()).exportNumberTitle.toUtf8() + "</td>"));
    // The sheet's title is shorter than the grid's for the same column, which also says "o ragione
    // sociale".
    EXPECT_TRUE(sheet.contains(title + "250>Cognome e nome Cliente</td>"));
    EXPECT_TRUE(sheet.contains(title + "70>CAP</td>"));
    EXPECT_TRUE(sheet.contains(title + "150>" + KindSetup(kind()).exportTotalTitle.toUtf8() + "</td>"));
    EXPECT_EQ(count(sheet, title), 25);
    // One row of titles and two of records.
    EXPECT_EQ(count(sheet, "<tr>"), 3);
    // Six amount columns a row are right-aligned.
    EXPECT_EQ(count(sheet, "<td style=\"text-align: right;\" sdnum=\"1040;0;@\">"), 12);
    // The markup in the name must arrive escaped, or the <b> would be read as a tag of the sheet.
    EXPECT_TRUE(sheet.contains(
        "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">Rossi &lt;b&gt; &amp; Figli</td>"));
    EXPECT_TRUE(sheet.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">Bianchi</td>"));
    EXPECT_FALSE(sheet.contains("cambiato"));
    // The accented letter is written as the single byte EC, not as the two bytes of UTF-8. The
    // closing tags in the same text pin this cell as the last one of the last row.
    EXPECT_TRUE(sheet.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">S\xEC</td></tr></table>"));
}

// A spreadsheet program reads the 25 cells of each document back, when one is installed; codes
// with leading zeros stay texts.
TEST_P(DocumentExportTest, ASpreadsheetProgramReadsTheCells)
{
    SKIP_WITHOUT_SPREADSHEET_PROGRAM();
    editor(kind());
    store(kind(), {{{"NumFatt", "1"},
                    {"Cliente", "Rossi & Figli <srl>"},
                    {"CapCliente", "00185"},
                    {"IvaCliente", "01234567890"},
                    {"Note", "Consegna in città, piano terra"},
                    {"Saldata", "Sì"}}});
    fake.yesNoAnswers = {true, false};
    run([](DocumentExportWindow& window) { window.cmdEsportaClick(); });
    const QList<QStringList> rows = SpreadsheetCells(sheetPath(), folder.path());
    // Row 0 holds the titles and row 1 the document; both sizes are asserted before the cells are
    // indexed.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].size(), 25);
    ASSERT_EQ(rows[1].size(), 25);
    EXPECT_EQ(rows[1][6], QStringLiteral("Rossi & Figli <srl>"));
    // Read as a number, this would come back as 185.
    EXPECT_EQ(rows[1][8], QStringLiteral("00185"));
    EXPECT_EQ(rows[1][11], QStringLiteral("01234567890"));
    EXPECT_EQ(rows[1][23], QStringLiteral("Consegna in città, piano terra"));
    EXPECT_EQ(rows[1][24], QStringLiteral("Sì"));
}

TEST_P(DocumentExportTest, AnEmptyYearExportsTheTitlesOnly)
{
    // The editor is registered but nothing is stored, so its year has no records.
    editor(kind());
    fake.yesNoAnswers = {true, false};
    run([](DocumentExportWindow& window) { window.cmdEsportaClick(); });
    const QByteArray sheet = ReadBytes(sheetPath());
    EXPECT_EQ(count(sheet, "<tr>"), 1);
    // Exporting an empty year must not leave a year file behind.
    EXPECT_FALSE(QFile::exists(YearFilePath(QStringLiteral("2024"), KindSetup(kind()).extension)));
}

TEST_P(DocumentExportTest, WithoutItsEditorsYearFileNothingIsWritten)
{
    // No editor: no year file to read, which is told, and the export refuses.
    run([](DocumentExportWindow& window) {
        EXPECT_FALSE(window.cmdEsporta()->isEnabled());
        // Called directly, since a click on a disabled button would not get as far as the export's
        // own refusal.
        window.cmdEsportaClick();
    });
    EXPECT_FALSE(fake.boxes.empty());
    EXPECT_FALSE(QFile::exists(sheetPath()));
}

// The help opens with the words the export's documentation gives, a spreadsheet program named
// as "foglio di calcolo"; its button shows the spreadsheet the help tells the user to click.
TEST_P(DocumentExportTest, HelpParagraphsOpenAsDocumented)
{
    editor(kind());
    ShownHelp help;
    run([&](DocumentExportWindow& window) {
        // The help is a second dialog opened from inside the first one's handler, so its own
        // handler is queued just before the click that shows it. `help` lives outside run() to be
        // checked once both are closed.
        fake.modalHandlers.push_back(CaptureHelp(help));
        window.cmdGuidaClick();
        EXPECT_FALSE(window.cmdEsporta()->icon().isNull());
    });
    const bool quote = kind() == DocumentKind::Quote;
    EXPECT_EQ(help.title, quote ? "Esportazione archivio preventivi in un foglio di calcolo."
                                : "Esportazione archivio Documenti di Trasporto in un foglio di calcolo.");
    ExpectOpenings(
        help.paragraphs,
        {
            QStringLiteral("Il pulsante Esporta archivio consente di esportare tutti i %1 emessi in un "
                           "anno solare in un foglio di calcolo, che potrà essere aperto con qualsiasi "
                           "software in grado di gestire i file in formato XLS.")
                .arg(quote ? "preventivi" : "Documenti di Trasporto"),
            "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
            "sull'icona del foglio di calcolo. Questa operazione crea in tempo reale un file in "
            "formato XLS contenente le schede in archivio",
            "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un "
            "nome qualsiasi.",
        });
}

// The five tests run once for each kind, ten cases in all.
INSTANTIATE_TEST_SUITE_P(BothKinds, DocumentExportTest,
                         ::testing::Values(DocumentKind::Quote, DocumentKind::Ddt));

} // namespace
