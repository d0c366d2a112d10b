#include <ui/ExportWindow.h>

#include "DatedExport.h"
#include "FakePlatform.h"
#include "FileBytes.h"
#include "GridCells.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <common/AppContext.h>
#include <common/RecordFile.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QStringList names(const ExportWindow& window)
{
    QStringList result;
    for (int row = 0; row < window.rowCount(); ++row)
        result << window.row(row).at(1);
    return result;
}

} // namespace

TEST(ExportInterval, ListsTheRecordsOfTheIntervalInFileOrderWhenAsked)
{
    FakePlatform fake;
    TestFolder folder;
    StoreDated({{"16/01/2025", "dopo"},
           {"15/01/2025", "gennaio"},
           {"20/06/2024", "giugno"},
           {"15/12/2024", "dicembre"},
           {"14/12/2024", "prima"},
           {"31/12/2024", "capodanno"}});
    ExportWindow window(DatedExport());
    window.show();
    QCoreApplication::processEvents();
    // Nothing is read on showing; both dates are today.
    EXPECT_EQ(window.rowCount(), 0);
    EXPECT_EQ(window.txtDataInizio()->text(), QStringLiteral("12/12/2026"));
    EXPECT_EQ(window.txtDataFine()->text(), QStringLiteral("12/12/2026"));
    EXPECT_EQ(GridRows(window.grdRecords()), 10);

    window.txtDataInizio()->setText(QStringLiteral("15/12/2024"));
    window.txtDataFine()->setText(QStringLiteral("15/01/2025"));
    window.btnAvanti()->click();
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(names(window), (QStringList{"gennaio", "dicembre", "capodanno"}));
    EXPECT_EQ(CellText(window.grdRecords(), 2, 0), QStringLiteral("3"));

    // A failed check leaves the grid as it was.
    window.txtDataFine()->setText(QStringLiteral("14/12/2024"));
    window.btnAvanti()->click();
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Plain);
    EXPECT_EQ(names(window).size(), 3);

    // Equal dates list that day's records; an interval without records empties the grid.
    window.txtDataInizio()->setText(QStringLiteral("20/06/2024"));
    window.txtDataFine()->setText(QStringLiteral("20/06/2024"));
    window.btnAvanti()->click();
    EXPECT_EQ(names(window), QStringList{"giugno"});
    window.txtDataInizio()->setText(QStringLiteral("01/01/2020"));
    window.txtDataFine()->setText(QStringLiteral("31/12/2020"));
    window.btnAvanti()->click();
    EXPECT_EQ(window.rowCount(), 0);
    EXPECT_EQ(GridRows(window.grdRecords()), 0); // no blank rows to type into
}

// Only an archive without any record keeps the blank design rows.
TEST(ExportInterval, AnEmptyArchiveKeepsTheDesignRows)
{
    FakePlatform fake;
    TestFolder folder;
    StoreDated({});
    ExportWindow window(DatedExport());
    window.show();
    window.txtDataInizio()->setText(QStringLiteral("01/01/2020"));
    window.btnAvanti()->click();
    EXPECT_EQ(window.rowCount(), 0);
    EXPECT_EQ(GridRows(window.grdRecords()), 10);
}

TEST(ExportInterval, ARecordWithoutAReadableDateIsLeftOutAndTold)
{
    FakePlatform fake;
    TestFolder folder;
    StoreDated({{"10/03/2024", "buona"},
                {"31/02/2024", "impossibile"},
                {"", "senza data"},
                {"05/11/24", "anno di due cifre"}});
    ExportWindow window(DatedExport());
    window.show();
    window.txtDataInizio()->setText(QStringLiteral("01/01/2024"));
    window.txtDataFine()->setText(QStringLiteral("31/12/2024"));
    window.btnAvanti()->click();
    EXPECT_EQ(names(window), QStringList{"buona"});
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(), SkippedExportText(3));
}

TEST(ExportInterval, DateEditsTakeDigitsAndSlashesAndExportWritesOnlyListedRows)
{
    FakePlatform fake;
    TestFolder folder;
    StoreDated({{"10/03/2024", "Rossi & Figli <srl>"}});
    ExportWindow window(DatedExport());
    ShowActive(window);
    window.txtDataInizio()->clear();
    window.txtDataInizio()->setFocus();
    Type(window.txtDataInizio(), QStringLiteral("01a/01 /2024-99"));
    EXPECT_EQ(window.txtDataInizio()->text(), QStringLiteral("01/01/2024"));

    // Before any listing the file has the titles only.
    fake.yesNoAnswers = {true, false};
    window.cmdEsportaClick();
    const QByteArray before = ReadBytes(folder.file("Riepilogo.xls"));
    EXPECT_FALSE(before.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">"));

    window.btnAvanti()->click();
    fake.yesNoAnswers = {true, false};
    window.cmdEsportaClick();
    const QByteArray after = ReadBytes(folder.file("Riepilogo.xls"));
    EXPECT_TRUE(after.contains("Rossi &amp; Figli &lt;srl&gt;")) << after.toStdString();
}

// The dates shown fill their fields, and the filter takes no Ctrl+A: a date the user types at
// once replaces the one proposed, on opening and after a click that gives the field its focus,
// and the one refused after the warning ("01/01/2026" typed over "1/1/2026" is that date, not
// "1/1/202601"). The interval used is the one typed.
TEST(ExportInterval, ADateTypedAtOnceReplacesTheOneProposedOrRefused)
{
    FakePlatform fake;
    TestFolder folder;
    StoreDated({{"10/03/2025", "Rossi"}, {"10/03/2026", "Bianchi"}, {"20/12/2026", "Verdi"}});
    ExportWindow window(DatedExport());
    ShowActive(window);
    QCoreApplication::processEvents(); // the dates are proposed once the window is on screen
    QLineEdit* start = window.txtDataInizio();
    QLineEdit* end = window.txtDataFine();
    ASSERT_EQ(QApplication::focusWidget(), start);
    Type(start, QStringLiteral("1/1/2026"));
    EXPECT_EQ(start->text(), QStringLiteral("1/1/2026"));
    QTest::mouseClick(end, Qt::LeftButton, {}, QPoint(2, end->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), end);
    Type(end, QStringLiteral("31/03/2026"));
    EXPECT_EQ(end->text(), QStringLiteral("31/03/2026"));

    QTest::mouseClick(window.btnAvanti(), Qt::LeftButton);
    ASSERT_EQ(fake.boxes.size(), 1u);
    ASSERT_EQ(QApplication::focusWidget(), start);
    Type(start, QStringLiteral("01/01/2026"));
    EXPECT_EQ(start->text(), QStringLiteral("01/01/2026"));
    QTest::mouseClick(window.btnAvanti(), Qt::LeftButton);
    EXPECT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(names(window), QStringList{QStringLiteral("Bianchi")});
}
