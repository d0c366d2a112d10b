#include "DesktopWalks.h"
#include "Editors.h"

#include <einvoice/IncomeFixtures.h>
#include <einvoice/Statistiche.h>

#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QTextDocument>
#include <QPushButton>
#include <iostream>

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

namespace {

// A text the chart draws: where it stands in the view and what it reads.
struct DrawnText
{
    QString text;
    QRectF rect;
};

// The texts the chart in `view` draws, its marks included: the title, the axes' labels, the
// legend's title and entries.
std::vector<DrawnText> DrawnTexts(const QChartView& view)
{
    std::vector<DrawnText> texts;
    for (const QGraphicsItem* item : view.scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        QRectF rect;
        if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item)) {
            text = rich->toPlainText();
            // The text's own lines, without the document's margin around them.
            const qreal margin = rich->document()->documentMargin();
            rect = rich->mapRectToScene(rich->boundingRect().adjusted(margin, margin, -margin, -margin));
        } else if (const auto* plain = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
            text = plain->text();
            rect = plain->sceneBoundingRect();
        }
        if (!text.trimmed().isEmpty()) texts.push_back({text, rect});
    }
    for (const ChartMark& mark : ChartMarks(view.chart()))
        texts.push_back({mark.text, view.chart()->mapRectToScene(mark.rect)});
    return texts;
}

// The chart as the view shows it: the legend there, every text whole (none cut short with an
// ellipsis, none past the view's edge) and apart from every other. One line per difference.
QStringList ChartDifferences(const QChartView& view)
{
    QStringList seen;
    if (!view.chart()->legend()->isVisible() || view.chart()->legend()->geometry().isEmpty())
        seen << QStringLiteral("no legend");
    const QRectF shown = view.mapToScene(view.viewport()->rect()).boundingRect();
    const std::vector<DrawnText> texts = DrawnTexts(view);
    for (size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& text = texts[i];
        if (text.text.contains(QChar(0x2026)) || text.text.contains(QStringLiteral("...")))
            seen << QStringLiteral("\"%1\" is cut short").arg(text.text);
        if (!shown.contains(text.rect)) seen << QStringLiteral("\"%1\" runs past the view").arg(text.text);
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (text.rect.intersects(texts[j].rect))
                seen << QStringLiteral("\"%1\" overlaps \"%2\"").arg(text.text, texts[j].text);
    }
    return seen;
}

} // namespace

// Every month of 2026 at eleven digits, every other one below zero: the pie's widest marks, and
// the months it leaves out named under the chart.
void ArchiveLongYear()
{
    for (int month = 1; month <= 12; ++month) {
        const QByteArray date = QByteArrayLiteral("10/") + QByteArray::number(month).rightJustified(2, '0') +
                                QByteArrayLiteral("/2026");
        ArchiveInvoice({{"Numero", QByteArray::number(month).constData()},
                        {"Data", date.constData()},
                        {"TotFattura", month % 2 ? "-30864197369,25" : "30864197369,25"}});
    }
}

// Dragged as small as the window lets it, both kinds of chart show every text whole and apart,
// and the window every component whole, whatever the year's figures.
TEST(ChartSizes, EverythingWholeAndApartAtTheLeastSize)
{
    struct Year
    {
        const char* figures;
        void (*archive)();
    };
    for (const Year& year : {Year{"small figures", ArchiveYear}, Year{"long figures", ArchiveLongYear}}) {
        SCOPED_TRACE(year.figures);
        RealDesk desk;
        year.archive();
        TfrmStatistiche* chart = OpenChart();
        ResizeOnDesktop(*chart, {150, 120});
        const QSize least = chart->size();
        std::cout << "The chart's least size with " << year.figures << ": " << least.width() << " x "
                  << least.height() << std::endl;
        for (QPushButton* kind : {chart->btnBarre, chart->btnTorta}) {
            SCOPED_TRACE(kind->objectName().toStdString());
            Press(kind);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_EQ(CutComponents(*chart).join(QStringLiteral("; ")).toStdString(), "");
            EXPECT_EQ(ChartDifferences(*chart->ChartStats).join(QStringLiteral("; ")).toStdString(), "");
        }
    }
}
