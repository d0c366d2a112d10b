#include "DesktopWalks.h"
#include "Editors.h"

#include <einvoice/IncomeFixtures.h>
#include <einvoice/Statistiche.h>

#include <QChartView>
#include <QPushButton>

// The statistics chart on the desktop, at the sizes a user drags its window to: each change of
// kind replaces the chart in its view, which repaints at once and again as the window moves on.

namespace {

// Twenty invoices of 2026: January's add up to 123456789477, whose mark takes the whole width of
// a bar; the other months hold small sums.
void ArchiveYear()
{
    for (int i = 0; i < 4; ++i)
        ArchiveInvoice({{"Numero", QByteArray::number(i + 1).constData()},
                        {"Data", "15/01/2026"},
                        {"TotFattura", "30864197369,25"}});
    for (int i = 4; i < 20; ++i) {
        const QByteArray date = QByteArrayLiteral("10/") + QByteArray::number(2 + i % 11).rightJustified(2, '0') +
                                QByteArrayLiteral("/2026");
        ArchiveInvoice({{"Numero", QByteArray::number(i + 1).constData()},
                        {"Data", date.constData()},
                        {"TotFattura", i % 2 ? "1234,50" : "87,10"}});
    }
}

// The chart of 2026 opened as the user does, from its year panel.
TfrmStatistiche* OpenChart()
{
    auto* window = new TfrmStatistiche;
    Forms::add(QStringLiteral("frmStatistiche"), window);
    ShowOnDesktop(*window);
    window->txtAnno->setText(QStringLiteral("2026"));
    window->btnApri->click();
    return window;
}

// A button pressed, and the window painted as the desktop asks after it.
void Press(QPushButton* button)
{
    button->click();
    QTest::qWait(30);
}

} // namespace

// At every size, the maximised one and those a drag leaves (down to the least the window allows),
// the chart goes from each kind to each kind, the same kind twice included, and is printed; the
// window then closes and opens maximised again.
TEST(ChartSizes, KindsPrintAndCloseWorkAtEverySize)
{
    RealDesk desk;
    ArchiveYear();
    TfrmStatistiche* chart = OpenChart();
    ASSERT_TRUE(chart->panContainer->isVisible());
    ASSERT_TRUE(chart->isMaximized());
    const QSize sizes[] = {{1366, 768}, {406, 565}, {331, 214}, {900, 300}, {500, 700}, {1000, 650}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        if (size != sizes[0]) ResizeOnDesktop(*chart, size);
        // Pie after bars, pie after pie, bars after pie, bars after bars.
        for (QPushButton* button : {chart->btnTorta, chart->btnTorta, chart->btnBarre, chart->btnBarre})
            Press(button);
    }
    // A change of kind as the window is being resized, before the layout has caught up.
    for (QPushButton* button : {chart->btnTorta, chart->btnBarre}) {
        chart->resize(chart->size() + QSize(37, 23));
        button->click();
        ResizeOnDesktop(*chart, {406, 565});
    }

    KeyboardAnswers answers; // yes to the print, then the print dialog's Ok
    ModalAction copies([](QWidget&) { PressEnter(); });
    Press(chart->btnStampa);
    EXPECT_TRUE(copies.done());
    EXPECT_TRUE(QFileInfo(desk.desktop.printFile).size() > 0) << "nothing was printed";
    QFile::remove(desk.desktop.printFile);

    RealClick(chart->btnEsci);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chart->isVisible(); }, 3000));
    // Closed at a restored size, it opens maximised again.
    QWidget* mainMenu = Forms::find(QStringLiteral("frmAvvio"));
    WaitActive(*mainMenu);
    ShowInstead(chart, mainMenu);
    WaitActive(*chart);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart->isMaximized(); }, 3000));
    EXPECT_TRUE(FrameOf(*chart).states.contains(QStringLiteral("MAXIMIZED_VERT")));
}
