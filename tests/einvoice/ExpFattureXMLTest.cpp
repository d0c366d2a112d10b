/*
 * Drives the window that lists the archived invoices of a date interval and exports them to a
 * spreadsheet file. Each test appends invoices to the archive, opens the window, types both dates,
 * loads the grid and exports with answers prepared beforehand. The first test inspects the grid
 * and the markup of the file; the second has a spreadsheet program read the file back.
 */
#include <einvoice/ExpFattureXML.h>
#include <einvoice/InvoiceLists.h>
#include <einvoice/InvoiceRecord.h>

#include <common/AppContext.h>
#include <common/Windows1252.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/GridCells.h>
#include <support/SpreadsheetCells.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Appends a record straight to the archive without any data check, so an invoice may have little
// more than a number and date. The order of the calls is the archive order the tests rely on.
void archive(const char* numero, const char* data,
             std::initializer_list<std::pair<const char*, const char*>> more = {})
{
    Record record(InvoiceLayout());
    record.setText("Numero", QString::fromLatin1(numero));
    record.setText("Data", QString::fromLatin1(data));
    for (const auto& [field, text] : more)
        record.setText(QString::fromLatin1(field), QString::fromUtf8(text));
    record.setFlag(SaldataFlag, false);
    InvoiceFile().append(record.bytes());
}

} // namespace

TEST(InvoiceExport, AnIntervalAcrossTheYearListsItsInvoicesInArchiveOrderAndWritesThem)
{
    TestFolder folder;
    FakePlatform fake;
    archive("9", "10/01/2027",
            {{"DenominazioneCliente", "Rossi & Figli <srl>"},
             {"TipoDocumento", "TD04 - Nota di credito"},
             {"NumeroDDT", "12"},
             {"DataDDT", "09/01/2027"},
             {"TotFattura", "-50,00"}});
    archive("8", "14/12/2026", {{"DenominazioneCliente", "Bianchi"}, {"TotFattura", "122,00"}});
    archive("7", "16/01/2027");
    archive("6", "15/12/2026", {{"Annotazioni", "primo giorno"}});

    TfrmExpFattureXML window;
    ShowActive(window);
    EXPECT_EQ(GridRows(window.grdRecords()), 10); // nothing read until the interval is given
    // One more than the 25 values of an invoice: column 0 holds the row's counter.
    EXPECT_EQ(GridColumns(window.grdRecords()), 26);
    // Invoice 8 is a day before the interval and 7 a day after it, while 6 falls on its first day
    // and is included. Invoice 9 is later than 6 but was stored first, so it stays first.
    window.txtDataInizio()->setText("15/12/2026");
    window.txtDataFine()->setText("15/01/2027");
    window.btnAvantiClick();
    ASSERT_EQ(window.rowCount(), 2);
    const QStringList credit = window.row(0);
    ASSERT_EQ(credit.size(), 25);
    EXPECT_EQ(credit[0], "TD04 - Nota di credito");
    EXPECT_EQ(credit[1], "9");
    EXPECT_EQ(credit[20], "DDT n. 12 del 09/01/2027");
    EXPECT_EQ(credit[24], "-50,00");
    EXPECT_EQ(window.row(1)[1], "6");
    EXPECT_EQ(window.row(1)[20], "DDT n.  del"); // both pieces also without a document
    EXPECT_EQ(CellText(window.grdRecords(), 1, 0), "2");

    // Queued before the click, because the export runs to its end inside it.
    fake.yesNoAnswers = {true, false};
    window.cmdEsportaClick();
    // The .xls file is an HTML table in Windows-1252, so it is decoded before its text is
    // compared.
    const QString sheet = FromWindows1252(ReadBytes(AppContext::filePath("Riepilogo_Fatture.xls")));
    EXPECT_TRUE(sheet.contains("Riepilogo Fatture"));
    EXPECT_TRUE(sheet.contains("Rossi &amp; Figli &lt;srl&gt;"));
    EXPECT_TRUE(sheet.contains("Estremi documento di trasporto"));
    // The sheet takes it trimmed, its two blanks kept as two.
    EXPECT_TRUE(sheet.contains(">DDT n.<span style=\"mso-spacerun:yes\">&#32;&#32;</span>del<"));
    EXPECT_FALSE(sheet.contains(">Bianchi<"));
    EXPECT_EQ(sheet.count("<tr"), 3); // titles and two invoices
    // Three rows of 25 cells: the grid's counter column is not exported.
    EXPECT_EQ(sheet.count("<td"), 75);
}

// A spreadsheet program reads the 25 cells back, when one is installed.
TEST(InvoiceExport, ASpreadsheetProgramReadsTheCells)
{
    SKIP_WITHOUT_SPREADSHEET_PROGRAM();
    TestFolder folder;
    FakePlatform fake;
    // The runs of two and three blanks are deliberate, as HTML would collapse them to one.
    archive("9", "10/01/2027",
            {{"DenominazioneCliente", "Rossi & Figli <srl>"}, {"Annotazioni", "Già  pagata   il 3"}});
    TfrmExpFattureXML window;
    ShowActive(window);
    window.txtDataInizio()->setText("15/12/2026");
    window.txtDataFine()->setText("15/01/2027");
    window.btnAvantiClick();
    fake.yesNoAnswers = {true, false};
    window.cmdEsportaClick();
    const QList<QStringList> rows =
        SpreadsheetCells(AppContext::filePath("Riepilogo_Fatture.xls"), folder.path());
    // The titles and one invoice; the test must stop here otherwise, as rows[1] is read next.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].size(), 25);
    ASSERT_EQ(rows[1].size(), 25);
    EXPECT_TRUE(rows[1].contains("Rossi & Figli <srl>")) << rows[1].join('|').toStdString();
    // Blanks in a row reach the sheet as stored, also the two of an empty DDT reference.
    EXPECT_TRUE(rows[1].contains("Già  pagata   il 3")) << rows[1].join('|').toStdString();
    EXPECT_TRUE(rows[1].contains("DDT n.  del")) << rows[1].join('|').toStdString();
}
