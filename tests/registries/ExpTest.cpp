/*
 * Checks the export of the customer and supplier archives to an .xls file whose content is an HTML
 * table. Where a test needs records it writes them first, then shows the export window and
 * processes events before looking at the grid or exporting. Yes/no answers are queued in the fake
 * platform in the order of the questions: whether to export, then whether to open the result.
 * Customer sheets are compared byte for byte with a page built from Head, titleRow and dataRow,
 * while the supplier sheet is checked by fragments and counts.
 */
#include "ClientiFixtures.h"
#include "GridCells.h"
#include "SpreadsheetCells.h"

#include <registries/ExpClienti.h>
#include <registries/ExpFornitori.h>
#include <registries/SupplierRecord.h>

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

using ExportTest = CustomerCardTest;

// The page declares windows-1252, so accented letters in the expected cells are single bytes such
// as \xEC, not UTF-8 pairs. The whole file is compared, so a changed space in here fails the
// customer tests.
const QByteArray Head =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>Riepilogo "
    "Clienti</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head>"
    "<body><table x:str>";

// The order of the titles fixes the cell indexes used with dataRow: index 0 is Cliente, 5 Comune
// di residenza, 23 Note and 24 Codice Destinatario.
QByteArray titleRow()
{
    const std::pair<const char*, int> titles[] = {
        {"Cliente", 250},
        {"Denominazione Ditta", 250},
        {"Sesso", 150},
        {"Telefono preferenziale", 250},
        {"Indirizzo di residenza", 300},
        {"Comune di residenza", 250},
        {"CAP", 180},
        {"Tel. casa", 250},
        {"Tel. ufficio", 250},
        {"Tel. cellulare", 250},
        {"Indirizzo PEC", 250},
        {"E-mail", 250},
        {"Codice fiscale", 250},
        {"Partita IVA", 250},
        {"Carta di credito n.", 300},
        {"IBAN", 300},
        {"Tipo documento", 250},
        {"Numero documento", 200},
        {"Ente rilascio", 250},
        {"Data rilascio", 200},
        {"Data scadenza", 200},
        {"Prodotti e servizi di interesse", 350},
        {"Questioni in sospeso", 350},
        {"Note", 350},
        {"Codice Destinatario", 200},
    };
    QByteArray row = "<tr>";
    for (const auto& [title, width] : titles)
        row += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">" +
               title + "</td>";
    return row + "</tr>";
}

// Cells must arrive already escaped and in Windows-1252, since they are inserted as they are.
// value(i) gives an empty array past the end of the list, so a short list still makes a row of 25
// cells.
QByteArray dataRow(const QList<QByteArray>& cells)
{
    QByteArray row = "<tr>";
    for (int i = 0; i < 25; ++i)
        row += "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + cells.value(i) + "</td>";
    return row + "</tr>";
}

} // namespace

TEST_F(ExportTest, CustomersAreWrittenEscapedInFileOrder)
{
    // DataNasc is filled although no column shows it: if the export wrote it, the comparison of
    // the whole file would fail.
    Append(CustomerFileName, Customer({{"Cognome", "Rossi"},
                                       {"Ditta", "Rossi & Figli <srl>"},
                                       {"ComuneRes", "Forlì"},
                                       {"ProvRes", "FC"},
                                       {"CodiceDest", "ABC1234"},
                                       {"DataNasc", "non esportata"}}));
    Append(CustomerFileName, Customer({{"Nome", "Anna"}, {"Sesso", "F"}, {"Note", "\"vip\""}}));

    TfrmExpClienti window;
    EXPECT_EQ(window.windowTitle(), " Esporta archivio clienti in un foglio di calcolo");
    window.show();
    QCoreApplication::processEvents();
    QTableView* grid = window.grdRecords();
    ASSERT_EQ(GridRows(grid), 2);
    EXPECT_EQ(TitleText(grid, 0), "N.");
    EXPECT_EQ(CellText(grid, 1, 0), "2");
    // Grid column 0 holds the row number, so the company name is in grid column 2 but in sheet
    // cell 1. The grid shows the plain text; only the file has it escaped.
    EXPECT_EQ(CellText(grid, 0, 2), "Rossi & Figli <srl>");

    // The first yes starts the export and the second opens the file, which is why exactly one link
    // is recorded.
    fake.yesNoAnswers = {true, true};
    window.cmdEsportaClick();
    EXPECT_EQ(fake.questions, QStringList({ExportQuestionText(), ExportDoneText()}));
    ASSERT_EQ(fake.opened.size(), 1u);
    EXPECT_EQ(fake.opened[0].toLocalFile(), folder.file("Clienti.xls"));

    QList<QByteArray> rossi(25);
    rossi[0] = "Rossi"; // no trailing space for the missing name
    rossi[1] = "Rossi &amp; Figli &lt;srl&gt;";
    // Town and province share one cell, joined by a space: "Forlì" and "FC" become "Forl\xEC FC".
    rossi[5] = "Forl\xEC FC";
    rossi[24] = "ABC1234";
    QList<QByteArray> anna(25);
    anna[0] = "Anna";
    anna[2] = "F";
    anna[23] = "&quot;vip&quot;";
    const QByteArray expected = Head + titleRow() + dataRow(rossi) + dataRow(anna) + "</table></body></html>";
    EXPECT_EQ(ReadBytes(folder.file("Clienti.xls")), expected);
}

TEST_F(ExportTest, AnEmptyArchiveExportsTheTitlesOnly)
{
    TfrmExpClienti window;
    window.show();
    QCoreApplication::processEvents();
    // The grid shows ten blank rows here, yet the expected file has no data row: the export must
    // go by the records, not by the rows on screen.
    EXPECT_EQ(GridRows(window.grdRecords()), 10); // the empty design rows
    PointAt(Child(window, "cmdEsci"));
    EXPECT_EQ(window.panInfo()->text(), "Esci da questo ambiente di lavoro.");
    // Moving to the grid, which has no hint of its own, must clear the hint left by the button.
    PointAt(window.grdRecords()->viewport());
    EXPECT_EQ(window.panInfo()->text(), "");
    fake.yesNoAnswers = {true, false};
    window.cmdEsportaClick();
    EXPECT_EQ(ReadBytes(folder.file("Clienti.xls")), Head + titleRow() + "</table></body></html>");
    EXPECT_TRUE(fake.opened.empty());
}

// A folder takes the place of each file, so opening it fails without depending on access rights.
TEST_F(ExportTest, FailuresAreToldAndNeverFollowedBySuccess)
{
    // The file cannot be written: the failure, not the success question.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Clienti.xls"));
    {
        TfrmExpClienti window;
        window.show();
        QCoreApplication::processEvents();
        // Two answers are queued though one question is expected. A wrong success question would
        // then get its answer and show up in the list of questions.
        fake.yesNoAnswers = {true, true};
        window.cmdEsportaClick();
        EXPECT_EQ(fake.lastBoxText(), ExportFailureText(FileFailureKind::NotAFile, QStringLiteral("Clienti.xls")));
        EXPECT_EQ(fake.questions, QStringList{ExportQuestionText()});
    }

    // The archive cannot be read: told when the window shows, and the export writes nothing.
    fake.boxes.clear();
    // Both lists start again from empty, so the counts below cover the supplier window alone.
    fake.questions.clear();
    ASSERT_TRUE(QDir(folder.path()).mkdir("Fornitori.pro"));
    TfrmExpFornitori window;
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText(FileFailureKind::NotAFile));
    fake.yesNoAnswers = {true, true};
    window.cmdEsportaClick();
    // Two boxes in all and no question: the export stops before it even asks whether to go ahead.
    EXPECT_EQ(fake.boxes.size(), 2u);
    EXPECT_TRUE(fake.questions.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.file("Fornitori.xls")));
}

TEST_F(ExportTest, SuppliersHaveTheirOwnSheetAndColumns)
{
    // Built by hand because the Customer helper uses the customer layout.
    Record record(SupplierLayout());
    record.setText("Ditta", "Legnami & C.");
    record.setText("ComuneRes", "Cesena");
    record.setText("ProvRes", "FC");
    record.setText("Ricontatta", FlagYes);
    RecordFile(AppContext::filePath(SupplierFileName), SupplierLayout().size()).append(record.bytes());

    TfrmExpFornitori window;
    EXPECT_EQ(window.windowTitle(), " Esporta archivio fornitori in un foglio di calcolo");
    window.show();
    QCoreApplication::processEvents();
    fake.yesNoAnswers = {true, false};
    window.cmdEsportaClick();
    const QByteArray file = ReadBytes(folder.file("Fornitori.xls"));
    EXPECT_TRUE(file.contains("<x:Name>Riepilogo Fornitori</x:Name>"));
    EXPECT_TRUE(file.contains("width=250>Citt\xE0</td>"));
    // Matching two titles in one string also proves that these columns are neighbours, in this
    // order.
    EXPECT_TRUE(
        file.contains("width=300>Modalit\xE0 di ordine merce</td><td style=\"text-align: left; font-weight: "
                      "bold;\" width=300>Questioni in sospeso</td>"));
    // One record gives one title row and one data row, so 22 columns mean 22 bold cells here and
    // 22 text cells below.
    EXPECT_EQ(file.count("font-weight: bold;"), 22);
    EXPECT_EQ(file.count("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">"), 22);
    EXPECT_TRUE(file.contains(">Legnami &amp; C.</td>"));
    EXPECT_TRUE(file.contains(">Cesena FC</td>"));

    // The help tells of the suppliers.
    QString title, help;
    // The handler is queued before the click because the dialog is modal. It copies the texts out
    // while the dialog exists, so they can be checked afterwards.
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        title = Child<QLabel>(dialog, "lblTitolo")->text();
        help = Child<QPlainTextEdit>(dialog, "txtGuida")->toPlainText();
    });
    Click(window, "cmdGuida");
    EXPECT_EQ(title, "Esportazione archivio fornitori in un foglio di calcolo.");
    EXPECT_EQ(help.split("\n\n").size(), 3);
    EXPECT_TRUE(help.contains("di tutti i fornitori in un foglio di calcolo"));
}

// A spreadsheet program reads the 25 cells back, when one is installed.
TEST_F(ExportTest, ASpreadsheetProgramReadsTheCells)
{
    SKIP_WITHOUT_SPREADSHEET_PROGRAM();
    // The ampersand, angle brackets, comma, quotes and accented letter are the characters that
    // escaping, encoding or splitting into cells could damage.
    Append(CustomerFileName,
           Customer({{"Cognome", "Rossi"}, {"Ditta", "Rossi & Figli <srl>"}, {"Note", "Città, \"centro\""}}));
    TfrmExpClienti window;
    window.show();
    QCoreApplication::processEvents();
    fake.yesNoAnswers = {true, false};
    window.cmdEsportaClick();
    const QList<QStringList> rows = SpreadsheetCells(folder.file("Clienti.xls"), folder.path());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].size(), 25);
    // Row 0 holds the titles, so the customer is row 1. The size is asserted first because the
    // next lines index up to cell 23.
    ASSERT_EQ(rows[1].size(), 25);
    EXPECT_EQ(rows[1][1], "Rossi & Figli <srl>");
    EXPECT_EQ(rows[1][23], "Città, \"centro\"");
}
