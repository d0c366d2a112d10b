// The grid of every export and view window at the widths of its own table: "N." and each column
// as wide as the window's design gives it, wider only where its title would not show whole.
#include <documents/DocumentExport.h>
#include <einvoice/ExpFattureXML.h>
#include <registries/ExpClienti.h>
#include <registries/ExpFornitori.h>
#include <schedule/ExpImminenti.h>
#include <schedule/ExpScadenzario.h>
#include <stock/MovementExport.h>
#include <warehouse/ExpMagazzino.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>

#include <QHeaderView>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One window's expected grid. The table below pairs a constructor call with its widths, so the
// same checks run over every entry.
struct GridDesign
{
    const char* window;
    // Called once per entry, inside the loop, so each window is built only when its turn comes.
    // The caller owns the pointer returned.
    std::function<ExportWindow*()> make;
    std::vector<int> widths; // columns 1.. on screen; "N." is 60 in every window
};

// 25 widths, shared by the quote and DDT exports, so their models must have 26 columns with "N.".
const std::vector<int> DocumentWidths{160, 120, 250, 250, 150, 150, 250, 250, 100, 250, 50,  150, 150,
                                      250, 250, 250, 250, 150, 100, 150, 150, 150, 150, 350, 100};
const std::vector<int> MovementWidths{160, 150, 250, 200, 150, 160, 200, 200, 300, 150, 150, 150, 350, 150};
const std::vector<int> ScheduleWidths{150, 150, 250, 180, 250, 250, 200, 200, 250, 250,
                                      200, 250, 300, 300, 200, 250, 200, 200, 300};

// The schedule's widths adapted to the view windows: one column replaced and one added at the end,
// 20 in all against the schedule's 19.
std::vector<int> ViewWidths(int mobile)
{
    std::vector<int> widths = ScheduleWidths;
    // Index 6 is column 7 on screen, since "N." takes column 0. The schedule has 200 there, so
    // ViewWidths(200) leaves it alone and only ViewWidths(180) changes it.
    widths[6] = mobile;
    widths.push_back(150); // "Codice univoco"
    return widths;
}

} // namespace

TEST(ExportGridWidths, EveryWindowTakesItsTableWidthsAndWidensOnlyForATitle)
{
    // Declared before the windows so that the folder and the fake platform outlive each of them.
    TestFolder folder;
    FakePlatform fake;
    const QDate day(2026, 3, 7);
    const GridDesign designs[] = {
        {"TfrmExpFattureXML",
         [] { return new TfrmExpFattureXML; },
         {200, 180, 150, 200, 300, 250, 250, 250, 200, 150, 250, 280, 250,
          100, 100, 250, 400, 150, 400, 400, 300, 400, 200, 200, 200}},
        {"TfrmExpPreventivi", [] { return new TfrmExpPreventivi; }, DocumentWidths},
        {"TfrmExpDDT", [] { return new TfrmExpDDT; }, DocumentWidths},
        {"TfrmExpCarichi", [] { return new TfrmExpCarichi; }, MovementWidths},
        {"TfrmExpScarichi", [] { return new TfrmExpScarichi; }, MovementWidths},
        {"TfrmExpScadenzario", [] { return new TfrmExpScadenzario(QStringLiteral("2026.sca")); },
         ScheduleWidths},
        {"TfrmExpImminenti", [] { return new TfrmExpImminenti; }, ViewWidths(200)},
        {"TfrmExpGiornaliere", [day] { return new TfrmExpGiornaliere(day); }, ViewWidths(200)},
        {"TfrmExpMensili", [day] { return new TfrmExpMensili(day); }, ViewWidths(180)},
        // The registry and article exports give one width per column, the sheet's and the grid's.
        {"TfrmExpClienti", [] { return new TfrmExpClienti; }, {250, 250, 150, 250, 300, 250, 180, 250, 250,
                                                               250, 250, 250, 250, 250, 300, 300, 250, 200,
                                                               250, 200, 200, 350, 350, 350, 200}},
        {"TfrmExpFornitori", [] { return new TfrmExpFornitori; }, {250, 250, 250, 300, 250, 150, 250, 250,
                                                                   250, 250, 250, 250, 250, 250, 300, 150,
                                                                   300, 300, 300, 300, 300, 300}},
        {"TfrmExpMagazzino", [] { return new TfrmExpMagazzino; }, {250, 250, 250, 250, 400, 400, 250, 250,
                                                                   200, 350, 350, 200, 200, 200, 200, 150,
                                                                   200, 350, 200, 200, 200, 200, 400}},
    };
    for (const GridDesign& design : designs) {
        SCOPED_TRACE(design.window);
        // Destroyed at the end of each pass, before the next window is built. It is never shown,
        // so the widths read below must already stand after construction.
        const std::unique_ptr<ExportWindow> window(design.make());
        const QTableView* grid = window->grdRecords();
        const QAbstractItemModel* cells = grid->model();
        // Stops the test before a wrong column count could send the index below past the end of
        // the widths.
        ASSERT_EQ(cells->columnCount(), int(design.widths.size()) + 1);
        for (int column = 0; column < cells->columnCount(); ++column) {
            // The list starts at column 1, hence the shift: column 7 of TfrmExpMensili reads
            // widths[6], which is 180.
            const int designed = column == 0 ? 60 : design.widths[size_t(column - 1)];
            const int title = grid->horizontalHeader()->sectionSizeHint(column);
            // An exact match, so a column wider than needed fails too: a design width of 50 under
            // a title needing 70 must give 70, and under one needing 40 must stay 50.
            EXPECT_EQ(grid->columnWidth(column), std::max(designed, title))
                << cells->headerData(column, Qt::Horizontal).toString().toStdString();
        }
        // The test writes no records, yet ten rows are expected. Asserting the count also keeps
        // the height loop from passing over an empty grid.
        ASSERT_EQ(cells->rowCount(), 10);
        for (int row = 0; row < cells->rowCount(); ++row)
            EXPECT_EQ(grid->rowHeight(row), 21);
        EXPECT_TRUE(grid->alternatingRowColors());
    }
}
