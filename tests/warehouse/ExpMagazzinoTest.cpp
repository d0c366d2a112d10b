/*
 * Checks the export of the article archive to Magazzino.xls, an HTML table in Windows-1252 that
 * spreadsheet programs open. Articles are appended first, then runExport opens the dialog and lets
 * a callback inspect the grid and press the export button. The first two tests compare the whole
 * decoded file with text built from Header, titleRow and dataRow, so a change in markup, column
 * order or widths shows up there. The last one has a spreadsheet program read the cells back.
 * Questions, message boxes and opened files are recorded by the fake platform, and within one test
 * these records add up across exports.
 */
#include <warehouse/ExpMagazzino.h>

#include "FakePlatform.h"
#include "FileBytes.h"
#include "GridCells.h"
#include "SpreadsheetCells.h"
#include "TestFolder.h"
#include "TrovaMagazzinoCard.h"
#include "UiTest.h"

#include <common/SpreadsheetWriter.h>
#include <common/Windows1252.h>

#include <QDir>
#include <QFile>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString Header = QStringLiteral(
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>Magazzino</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head>"
    "<body><table x:str>");

// The 23 titles stand in the same order as the cells of dataRow, so a column added or moved must
// change in both. They are the file's own titles and may differ from the grid's: the file has
// "Estremi documento acquisto", the grid "Estremi documento di acquisto".
QString titleRow()
{
    const std::pair<const char*, int> titles[] = {
        {"Codice articolo", 250},
        {"Tipologia", 250},
        {"Marca", 250},
        {"Modello", 250},
        {"Descrizione", 400},
        {"Accessori", 400},
        {"Fornitore", 250},
        {"Recapito preferenziale", 250},
        {"Data acquisto", 200},
        {"Estremi documento acquisto", 350},
        {"Modalità ordine merce", 350},
        {"Giacenza", 200},
        {"Costo", 200},
        {"Valore", 200},
        {"Prezzo senza IVA", 200},
        {"Perc. IVA", 150},
        {"Prezzo con IVA", 200},
        {"Collocazione in magazzino", 350},
        {"Altezza", 200},
        {"Larghezza", 200},
        {"Lunghezza", 200},
        {"Scadenza", 200},
        {"Note", 400},
    };
    QString row = "<tr>";
    for (const auto& [title, width] : titles)
        row += QStringLiteral("<td style=\"text-align: left; font-weight: bold;\" width=%1>%2</td>")
                   .arg(width)
                   .arg(QString::fromUtf8(title));
    return row + "</tr>";
}

// Takes cells already escaped as HTML. QStringList::value gives an empty string past the end of
// the list, so a short list is padded to 23 cells: {"SOLO-CODICE"} yields the code and 22 empty
// cells.
QString dataRow(const QStringList& cells)
{
    QString row = "<tr>";
    for (int i = 0; i < 23; ++i)
        row += "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + cells.value(i) + "</td>";
    return row + "</tr>";
}

// Decodes the bytes with the charset the header declares, so that characters such as "€", which
// Latin-1 lacks, can be compared as ordinary text.
QString fileText(const QString& path)
{
    return FromWindows1252(ReadBytes(path));
}

struct ExpMagazzinoTest : ::testing::Test
{
    TestFolder folder;
    FakePlatform fake;

    // Opens the export as the card's button does; `act` drives it while it is shown.
    void runExport(const std::function<void(TfrmExpMagazzino&)>& act)
    {
        // The handler holds `act` by reference, so it has to run before runExport returns. A
        // failed ASSERT inside it, or inside `act`, leaves only that function: the rest of the
        // test still runs.
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            auto* exporter = dynamic_cast<TfrmExpMagazzino*>(&dialog);
            ASSERT_NE(exporter, nullptr);
            act(*exporter);
        });
        ShowArticleExport(nullptr);
    }
};

} // namespace

TEST_F(ExpMagazzinoTest, WritesTheGridEscapedInTheExportFormat)
{
    // Each field is followed to its column: "Consumo" comes out under "Altezza" and "Onde" under
    // "Scadenza". "Sottoscorta" and "File01" are filled although the expected row has no cell for
    // them, which proves that they stay out of the file. Accessori, among others, is left unset to
    // show that an empty field still keeps its cell.
    AppendArticle({{"Codice", "A&B-1"},
                   {"Tipologia", "Viteria"},
                   {"Marca", "Fix<it>"},
                   {"Modello", "M6"},
                   {"Descrizione", "Viti \"a testa\" <esagonale>"},
                   {"Fornitore", "Rossi & Figli"},
                   {"Data", "01/02/2026"},
                   {"Documento", "DDT 5"},
                   {"Giacenza", "2,5"},
                   {"Costo", "0,10"},
                   {"Valore", "0,25"},
                   {"Prezzo", "0,20"},
                   {"PercIva", "22,00"},
                   {"Prezzo_con_Iva", "0,24"},
                   {"Collocazione", "Scaffale 3"},
                   {"Consumo", "10 cm"},
                   {"Onde", "12/2027"},
                   {"Note", QStringLiteral("prezzo in € è ok")},
                   {"Sottoscorta", "7"},
                   {"File01", "scheda.pdf"}});
    AppendArticle({{"Codice", "SOLO-CODICE"}});

    runExport([&](TfrmExpMagazzino& exporter) {
        EXPECT_EQ(exporter.windowTitle(), " Esporta archivio prodotti e servizi in un foglio di calcolo");
        QTableView* grid = exporter.grdRecords();
        ASSERT_EQ(GridRows(grid), 2);
        // The grid has one column more than the file, the row number "N." in front. Grid column 12
        // is therefore cell 11 of the file, the stock "2,5".
        ASSERT_EQ(GridColumns(grid), 24);
        EXPECT_EQ(TitleText(grid, 0), "N.");
        EXPECT_EQ(TitleText(grid, 10), "Estremi documento di acquisto");
        EXPECT_EQ(CellText(grid, 1, 0), "2");
        EXPECT_EQ(CellText(grid, 0, 12), "2,5");

        // The answers are used in order: the first confirms the export, the second accepts the
        // offer made when it is done, upon which the file is opened.
        fake.yesNoAnswers = {true, true};
        exporter.cmdEsporta()->click();
    });

    const QString path = folder.file("Magazzino.xls");
    EXPECT_EQ(fileText(path), Header + titleRow() +
                                  dataRow({"A&amp;B-1",
                                           "Viteria",
                                           "Fix&lt;it&gt;",
                                           "M6",
                                           "Viti &quot;a testa&quot; &lt;esagonale&gt;",
                                           "",
                                           "Rossi &amp; Figli",
                                           "",
                                           "01/02/2026",
                                           "DDT 5",
                                           "",
                                           "2,5",
                                           "0,10",
                                           "0,25",
                                           "0,20",
                                           "22,00",
                                           "0,24",
                                           "Scaffale 3",
                                           "10 cm",
                                           "",
                                           "",
                                           "12/2027",
                                           QStringLiteral("prezzo in € è ok")}) +
                                  dataRow({"SOLO-CODICE"}) + "</table></body></html>");
    // Both questions, in this order, show that the end was announced only after the export had
    // been confirmed.
    EXPECT_EQ(fake.questions, QStringList({ExportQuestionText(), ExportDoneText()}));
    ASSERT_EQ(fake.opened.size(), 1u);
    EXPECT_EQ(fake.opened[0].toLocalFile(), path);
    EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(ExpMagazzinoTest, AnEmptyArchiveWritesNoDataRowsAndFailuresAreReported)
{
    runExport([&](TfrmExpMagazzino& exporter) {
        // The grid keeps its ten empty rows on screen, the file gets none of them.
        EXPECT_EQ(GridRows(exporter.grdRecords()), 10);
        // The export is confirmed but the closing offer declined, so the file is written and
        // nothing is opened.
        fake.yesNoAnswers = {true, false};
        exporter.cmdEsporta()->click();
    });
    EXPECT_EQ(fileText(folder.file("Magazzino.xls")), Header + titleRow() + "</table></body></html>");
    EXPECT_TRUE(fake.opened.empty());

    // The file is taken by a folder of that name: reported, and not announced as done.
    ASSERT_TRUE(QFile::remove(folder.file("Magazzino.xls")));
    // The file of the first export had to be removed before this, since mkdir fails while the name
    // is taken.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Magazzino.xls"));
    // Drops the two questions of the first export, so that the list below holds only those of the
    // failed one.
    fake.questions.clear();
    runExport([&](TfrmExpMagazzino& exporter) {
        fake.yesNoAnswers = {true, true};
        exporter.cmdEsporta()->click();
    });
    // The second answer is never asked for: after a failed write the closing question does not
    // appear, and a message box gives the reason instead.
    EXPECT_EQ(fake.questions, QStringList{ExportQuestionText()});
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(), ExportFailureText(FileFailureKind::NotAFile, QStringLiteral("Magazzino.xls")));

    // An archive that cannot be read leaves nothing to export: told, and the button is off.
    // (never created: reading it created nothing)
    ASSERT_FALSE(QFile::exists(folder.file("Magazzino.pro")));
    // A folder in place of the archive makes the read fail, unlike the absent archive above, which
    // simply counted as empty and could be exported.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Magazzino.pro"));
    runExport([&](TfrmExpMagazzino& exporter) { EXPECT_FALSE(exporter.cmdEsporta()->isEnabled()); });
    // The count includes the box of the failed write, as the boxes were not cleared; the
    // unreadable archive adds exactly one.
    ASSERT_EQ(fake.boxes.size(), 2u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Plain); // as in the registry exports
    EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText(FileFailureKind::NotAFile));
}

// A spreadsheet program reads the 23 cells of each article back, when one is installed; a code
// with leading zeros stays a text.
TEST_F(ExpMagazzinoTest, ASpreadsheetProgramReadsTheCells)
{
    SKIP_WITHOUT_SPREADSHEET_PROGRAM();
    // The values are ones a spreadsheet could alter: leading zeros, markup characters, a decimal
    // comma and accented letters.
    AppendArticle({{"Codice", "0012"},
                   {"Fornitore", "Rossi & Figli <srl>"},
                   {"Giacenza", "2,5"},
                   {"Note", QStringLiteral("Più lungo, però più caro")}});
    runExport([&](TfrmExpMagazzino& exporter) {
        fake.yesNoAnswers = {true, false};
        exporter.cmdEsporta()->click();
    });
    const QList<QStringList> rows = SpreadsheetCells(folder.file("Magazzino.xls"), folder.path());
    // One row of titles and one article. The row count and the second row's size are asserted
    // because the checks below index up to rows[1][22]; of the title row only the size is checked.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].size(), 23);
    ASSERT_EQ(rows[1].size(), 23);
    EXPECT_EQ(rows[1][0], "0012");
    // The program has turned the entities back into characters, so the text equals the one in the
    // archive and not its escaped form in the file.
    EXPECT_EQ(rows[1][6], "Rossi & Figli <srl>");
    EXPECT_EQ(rows[1][11], "2,5");
    EXPECT_EQ(rows[1][22], QStringLiteral("Più lungo, però più caro"));
}
