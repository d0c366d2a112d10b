// The grid of the export windows as the user sees it: rows of one line at a fixed height on
// alternating backgrounds, each column at the width of the window's table, widened only where
// its title or one of its values would not show whole.
#include <ui/ExportWindow.h>

#include "FakePlatform.h"
#include "ResidentMemory.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <common/AppContext.h>
#include <common/ListLines.h>
#include <common/RecordFile.h>

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QStyle>
#include <QTableWidget>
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
int NeededWidth(const QTableWidget& grid, const QString& text)
{
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return QFontMetrics(grid.font()).horizontalAdvance(text) + 2 * margin + 1;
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
    ASSERT_EQ(window->rows().size(), 2u);
    EXPECT_EQ(window->rows()[1].value(2), QStringLiteral("Bianchi"));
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
        QTableWidget* grid = window->grdRecords();
        ASSERT_EQ(grid->rowCount(), filled ? 4 : 10);
        for (int row = 0; row < grid->rowCount(); ++row)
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
    QTableWidget* grid = window->grdRecords();
    ASSERT_EQ(grid->rowCount(), 2);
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
    for (int column = 0; column < grid->columnCount(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column));
        for (int row = 0; row < grid->rowCount(); ++row)
            EXPECT_GE(grid->columnWidth(column), NeededWidth(*grid, grid->item(row, column)->text())) << row;
    }

    // Without the long customer the title alone widens its column.
    QFile::remove(AppContext::filePath(QStringLiteral("Prova.pro")));
    store({{QStringLiteral("1"), QStringLiteral("01/02/2025"), QStringLiteral("Rossi"), QString()}});
    const auto shorter = shown();
    EXPECT_EQ(shorter->grdRecords()->columnWidth(1), 100);
    EXPECT_EQ(shorter->grdRecords()->columnWidth(3),
              std::max(250, shorter->grdRecords()->horizontalHeader()->sectionSizeHint(3)));

    const QString typed = QStringLiteral("Una nota scritta nella griglia più lunga della sua colonna, tutta");
    grid->item(0, 4)->setText(typed);
    EXPECT_GE(grid->columnWidth(4), NeededWidth(*grid, typed));
    EXPECT_LE(grid->columnWidth(4), NeededWidth(*grid, typed) + 2);
}
