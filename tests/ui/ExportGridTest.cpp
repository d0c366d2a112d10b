// The grid of the export windows as the user sees it: rows of one line at a fixed height on
// alternating backgrounds, each column at the width of the window's table, widened only where
// its title or one of its values would not show whole.
#include <ui/ExportWindow.h>

#include "FakePlatform.h"
#include "FileBytes.h"
#include "GridCells.h"
#include "ResidentMemory.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <common/AppContext.h>
#include <common/ListLines.h>
#include <common/RecordFile.h>

#include <ui/ExportRowsModel.h>

#include <QFile>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QImage>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTableView>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

const RecordLayout& layout()
{
    static const RecordLayout fields(
        LayoutFields().text("Numero", 20).text("Data", 10).text("Cliente", 80).text("Note", 40).take(), 154);
    return fields;
}

const QString LongCustomer = QStringLiteral("Ragione sociale di cinquanta caratteri WWWWWWWWWWW");
const QString LongNumber = QStringLiteral("2/BIS-ESTERO-2025");
const QString LongTitle = QStringLiteral("Cognome e nome o ragione sociale Cliente");

ExportWindowConfig config()
{
    ExportWindowConfig c;
    c.caption = QStringLiteral(" Prova");
    c.archiveFileName = QStringLiteral("Prova.pro");
    c.layout = &layout();
    c.sheetName = QStringLiteral("Riepilogo");
    c.fileName = QStringLiteral("Riepilogo.xls");
    c.columns = {FieldColumn(QStringLiteral("N. documento"), 160, QStringLiteral("Numero")).onScreen(100),
                 FieldColumn(QStringLiteral("Data"), 120, QStringLiteral("Data")),
                 FieldColumn(QStringLiteral("Cliente"), 250, QStringLiteral("Cliente"), LongTitle),
                 FieldColumn(QStringLiteral("Note"), 350, QStringLiteral("Note"))};
    c.columns[3].editable = true;
    return c;
}

void store(const std::vector<std::array<QString, 4>>& records)
{
    const RecordFile file(AppContext::filePath(QStringLiteral("Prova.pro")), layout().size());
    for (const auto& values : records) {
        Record record(layout());
        const char* fields[] = {"Numero", "Data", "Cliente", "Note"};
        for (size_t i = 0; i < values.size(); ++i)
            record.setText(QString::fromLatin1(fields[i]), values[i]);
        file.append(record.bytes());
    }
}

// The width a cell needs to show `text` whole on one line: the text and the margins the style
// keeps on both sides, and the grid line.
int NeededWidth(const QTableView& grid, const QString& text)
{
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return QFontMetrics(grid.font()).horizontalAdvance(text) + 2 * margin + 1;
}

// The width the grid's rule gives a column, found by measuring every row: the width of the
// window's table, widened to the title and to the cell of the first of the widest values.
int RuleWidth(const QTableView& grid, int column, int tableWidth)
{
    int width = std::max(tableWidth, grid.horizontalHeader()->sectionSizeHint(column));
    const QFontMetrics metrics(grid.font());
    int widest = 0;
    int widestRow = -1;
    for (int row = 0; row < GridRows(&grid); ++row)
        if (const int advance = metrics.horizontalAdvance(CellText(&grid, row, column)); advance > widest) {
            widest = advance;
            widestRow = row;
        }
    if (widestRow >= 0) {
        QStyleOptionViewItem option;
        option.initFrom(grid.viewport());
        option.font = grid.font();
        const QSize cell = grid.itemDelegate()->sizeHint(option, grid.model()->index(widestRow, column));
        width = std::max(width, cell.width() + 1);
    }
    return width;
}

struct GridTest : testing::Test
{
    FakePlatform fake;
    TestFolder folder;

    // The window shown and filled.
    std::unique_ptr<ExportWindow> shown()
    {
        auto window = std::make_unique<ExportWindow>(config());
        window->show();
        QCoreApplication::processEvents();
        return window;
    }
};

} // namespace

// Bytes under the archive's name that hold no record (a file of zeros, the hole a broken copy
// left) are no rows: the export and the list leave them out and count them with the records that
// cannot be read, and reading a hundred thousand of them takes no memory of its own.
TEST_F(GridTest, BytesThatHoldNoRecordAreLeftOutAndCounted)
{
    constexpr int Zeros = 100000;
    store({{QStringLiteral("1"), QStringLiteral("01/02/2025"), QStringLiteral("Rossi"), QString()}});
    {
        QFile archive(AppContext::filePath(QStringLiteral("Prova.pro")));
        ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
        ASSERT_TRUE(archive.resize(archive.size() + qint64(Zeros) * layout().size()));
    }
    store({{QStringLiteral("2"), QStringLiteral("02/02/2025"), QStringLiteral("Bianchi"), QString()}});

    const qint64 before = ResidentBytes();
    const auto window = shown();
    EXPECT_LT(ResidentBytes() - before, qint64(64) << 20);
    ASSERT_EQ(window->rowCount(), 2);
    EXPECT_EQ(window->row(1).value(2), QStringLiteral("Bianchi"));
    EXPECT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(), SkippedExportText(Zeros));

    ListQuery query;
    query.path = AppContext::filePath(QStringLiteral("Prova.pro"));
    query.layout = &layout();
    query.rule = {ListPiece::last({QStringLiteral("Cliente")})};
    const ListResult list = RunListQuery(query);
    EXPECT_EQ(list.lines.size(), 2);
    EXPECT_EQ(list.skipped, Zeros);
}

// Every row, the blank design rows as the archive's, is 21 pixels high, and the rows alternate
// between two backgrounds, as the screen shows them.
TEST_F(GridTest, RowsAreOfOneHeightOnAlternatingBackgrounds)
{
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "archive rows" : "design rows");
        if (filled)
            store({{QStringLiteral("1"), QStringLiteral("01/02/2025"), QStringLiteral("Rossi"), QString()},
                   {LongNumber, QStringLiteral("02/02/2025"), LongCustomer, QString()},
                   {QStringLiteral("3"), QStringLiteral("03/02/2025"), QStringLiteral("Bianchi"), QString()},
                   {QStringLiteral("4"), QStringLiteral("04/02/2025"), QStringLiteral("Verdi"), QString()}});
        const auto window = shown();
        QTableView* grid = window->grdRecords();
        ASSERT_EQ(GridRows(grid), filled ? 4 : 10);
        for (int row = 0; row < GridRows(grid); ++row)
            EXPECT_EQ(grid->rowHeight(row), 21) << row;
        const QImage picture = grid->viewport()->grab().toImage();
        // A spot of each row with no text on it: the first pixel of "N." after the grid line.
        const auto background = [&](int row) {
            return picture.pixel(picture.devicePixelRatio() * 1,
                                 picture.devicePixelRatio() * (grid->rowViewportPosition(row) + 10));
        };
        // Row 0 holds the current cell.
        EXPECT_NE(background(1), background(2));
        EXPECT_EQ(background(1), background(3));
    }
}

// A column is as wide as the window's table says ("N." 60) where its title and values fit; a
// title or a value that would not fit widens its column to show it whole, on its one line,
// neither cut on both sides nor ended in "…". A longer text typed into an editable cell widens
// its column too.
TEST_F(GridTest, ColumnsTakeTheTableWidthsAndShowEveryTitleAndValueWhole)
{
    store({{QStringLiteral("1"), QStringLiteral("01/02/2025"), QStringLiteral("Rossi"), QStringLiteral("ok")},
           {LongNumber, QStringLiteral("02/02/2025"), LongCustomer, QString()}});
    const auto window = shown();
    QTableView* grid = window->grdRecords();
    ASSERT_EQ(GridRows(grid), 2);
    EXPECT_FALSE(grid->wordWrap());
    EXPECT_EQ(grid->textElideMode(), Qt::ElideNone);
    EXPECT_EQ(grid->columnWidth(0), 60);
    EXPECT_EQ(grid->columnWidth(2), 120);
    EXPECT_EQ(grid->columnWidth(4), 350);
    // Wider than the table where the title or a value needs it, and no wider.
    EXPECT_GT(grid->columnWidth(1), 100);
    EXPECT_LE(grid->columnWidth(1), NeededWidth(*grid, LongNumber) + 2);
    EXPECT_GT(grid->columnWidth(3), 250);
    EXPECT_LE(grid->columnWidth(3),
              std::max(NeededWidth(*grid, LongCustomer) + 2, grid->horizontalHeader()->sectionSizeHint(3)));
    for (int column = 0; column < GridColumns(grid); ++column) {
        SCOPED_TRACE(column);
        EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column));
        for (int row = 0; row < GridRows(grid); ++row)
            EXPECT_GE(grid->columnWidth(column), NeededWidth(*grid, CellText(grid, row, column))) << row;
    }

    // Without the long customer the title alone widens its column.
    QFile::remove(AppContext::filePath(QStringLiteral("Prova.pro")));
    store({{QStringLiteral("1"), QStringLiteral("01/02/2025"), QStringLiteral("Rossi"), QString()}});
    const auto shorter = shown();
    EXPECT_EQ(shorter->grdRecords()->columnWidth(1), 100);
    EXPECT_EQ(shorter->grdRecords()->columnWidth(3),
              std::max(250, shorter->grdRecords()->horizontalHeader()->sectionSizeHint(3)));

    const QString typed = QStringLiteral("Una nota scritta nella griglia più lunga della sua colonna, tutta");
    ASSERT_TRUE(SetCellText(grid, 0, 4, typed));
    EXPECT_GE(grid->columnWidth(4), NeededWidth(*grid, typed));
    EXPECT_LE(grid->columnWidth(4), NeededWidth(*grid, typed) + 2);
}

// The user corrects an editable cell as in any grid: a key typed on it (or F2, or a double click)
// opens it with the key typed, Enter leaves the text in it. The cells of other columns take no
// typing. The export writes the cell as it was left, the column grows to show it whole.
TEST_F(GridTest, AKeyTypedOnAnEditableCellCorrectsItForTheExport)
{
    store({{QStringLiteral("1"), QStringLiteral("01/02/2025"), QStringLiteral("Rossi"), QStringLiteral("ok")},
           {QStringLiteral("2"), QStringLiteral("02/02/2025"), QStringLiteral("Bianchi"), QString()}});
    ExportWindow window(config());
    ShowActive(window);
    QCoreApplication::processEvents();
    QTableView* grid = window.grdRecords();
    const QString typed = QStringLiteral("Consegnare entro fine mese, al magazzino di via Roma");
    // Each key goes where the focus is, as the keyboard sends it: the first to the grid.
    const auto typeAtFocus = [](const QString& text) {
        for (const QChar c : text)
            Type(QApplication::focusWidget(), QString(c));
    };
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 4));
    typeAtFocus(typed);
    ASSERT_NE(QApplication::focusWidget(), grid) << "no editor opened";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor leaves its text as it closes
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(CellText(grid, 1, 4), typed);
    EXPECT_GE(grid->columnWidth(4), NeededWidth(*grid, typed));

    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 3));
    typeAtFocus(QStringLiteral("Verdi"));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(CellText(grid, 1, 3), QStringLiteral("Bianchi"));

    fake.yesNoAnswers = {true, false};
    window.cmdEsportaClick();
    const QByteArray sheet = ReadBytes(folder.file("Riepilogo.xls"));
    EXPECT_TRUE(sheet.contains(">" + typed.toLatin1() + "<")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(">Bianchi<"));
    EXPECT_FALSE(sheet.contains("Verdi"));
}

// A grid of a whole archive, the copies of its records mostly in their temporary file: every row
// shows as read and the widest value, however far down, widens its column; the export writes the
// rows read and the cells corrected, byte for byte the sheet of those rows, though the archive
// changed in between.
TEST_F(GridTest, TheExportWritesTheRowsReadThoughTheArchiveChangedAfter)
{
    constexpr int Count = 30000; // over 4 MB of records
    constexpr int Widest = 20000;
    const auto customer = [](int i) {
        return i == Widest ? LongCustomer : QStringLiteral("Cliente numero %1").arg(i);
    };
    {
        QByteArray bytes;
        Record record(layout());
        for (int i = 0; i < Count; ++i) {
            record.setText(QStringLiteral("Numero"), QString::number(i + 1));
            record.setText(QStringLiteral("Data"), QStringLiteral("01/02/2025"));
            record.setText(QStringLiteral("Cliente"), customer(i));
            bytes += record.bytes();
        }
        QFile archive(AppContext::filePath(QStringLiteral("Prova.pro")));
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        ASSERT_EQ(archive.write(bytes), bytes.size());
    }
    const auto window = shown();
    QTableView* grid = window->grdRecords();
    ASSERT_EQ(window->rowCount(), Count);
    ASSERT_EQ(GridRows(grid), Count);
    for (const int row : {Count - 1, 0, Widest, 12345, 1})
        EXPECT_EQ(CellText(grid, row, 3), customer(row)) << row;
    EXPECT_EQ(CellText(grid, Count - 1, 0), QString::number(Count));
    EXPECT_GE(grid->columnWidth(3), NeededWidth(*grid, LongCustomer));
    const int tableWidths[] = {60, 100, 120, 250, 350};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(grid->columnWidth(column), RuleWidth(*grid, column, tableWidths[column])) << column;
    ASSERT_TRUE(SetCellText(grid, 3, 4, QStringLiteral("prima")));
    ASSERT_TRUE(SetCellText(grid, Count - 2, 4, QStringLiteral("ultima")));

    ASSERT_TRUE(QFile::remove(AppContext::filePath(QStringLiteral("Prova.pro"))));
    store({{QStringLiteral("X"), QStringLiteral("01/01/2030"), QStringLiteral("Scritto dopo"), QString()}});

    fake.yesNoAnswers = {true, false};
    window->cmdEsportaClick();
    const SpreadsheetWriter expected =
        MakeExportSheet(QStringLiteral("Riepilogo"), config().columns, Count, [&](int row) {
            const QString note = row == 3           ? QStringLiteral("prima")
                                 : row == Count - 2 ? QStringLiteral("ultima")
                                                    : QString();
            return QStringList{QString::number(row + 1), QStringLiteral("01/02/2025"), customer(row), note};
        });
    EXPECT_TRUE(ReadBytes(folder.file("Riepilogo.xls")) == expected.document());
}

// An archive read slowly, as on a slow share, is read from the window's event loop: the window
// shows how far the read got, and its exit icon, clicked meanwhile, ends the read at once: the
// window closes with no row read and no copy kept, long before the whole archive could be read.
TEST_F(GridTest, TheExitIconEndsAReadThatRuns)
{
    // Some forty runs of 1 MB, each read in a tenth of a second.
    constexpr int Count = 40 * (RecordFile::RunBytes / 154);
    {
        Record record(layout());
        record.setText(QStringLiteral("Numero"), QStringLiteral("1"));
        record.setText(QStringLiteral("Cliente"), QStringLiteral("Rossi"));
        QFile archive(AppContext::filePath(QStringLiteral("Prova.pro")));
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        const QByteArray bytes = record.bytes().repeated(Count);
        ASSERT_EQ(archive.write(bytes), bytes.size());
    }
    struct ReadDelay
    {
        ReadDelay() { RecordFile::setReadDelayForTests(std::chrono::milliseconds(100)); }
        ~ReadDelay() { RecordFile::setReadDelayForTests({}); }
    } delay;

    ExportWindow window(config());
    int progress = -1;
    QElapsedTimer sinceExit;
    QTimer exit;
    exit.setInterval(5);
    QObject::connect(&exit, &QTimer::timeout, [&] {
        QProgressBar* bar = window.prgLettura();
        if (!window.reading() || !bar->isVisible()) return;
        progress = bar->value();
        EXPECT_LT(bar->value(), bar->maximum());
        EXPECT_FALSE(window.cmdEsporta()->isEnabled());
        exit.stop();
        sinceExit.start();
        window.cmdEsporta()->parentWidget()->findChild<QToolButton*>(QStringLiteral("cmdEsci"))->click();
    });
    exit.start();
    QElapsedTimer timer;
    timer.start();
    window.show();
    while (sinceExit.isValid() ? window.reading() : timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();

    ASSERT_GE(progress, 0) << "the read never showed its progress";
    EXPECT_FALSE(window.reading());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    // Every reader stops within its read under way: the rest of the archive is never read.
    EXPECT_LT(sinceExit.elapsed(), 1000);
    EXPECT_EQ(window.rowCount(), 0);
    EXPECT_EQ(static_cast<const ExportRowsModel*>(window.grdRecords()->model())->records().count(), 0);
    EXPECT_TRUE(fake.boxes.empty());
}
