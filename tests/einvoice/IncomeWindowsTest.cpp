#include <einvoice/FattureXMLHelp.h>
#include <einvoice/MenuRiepCosti.h>
#include <einvoice/RiepCosti.h>
#include <einvoice/Statistiche.h>

#include "FakePlatform.h"
#include "HelpText.h"
#include "IncomeFixtures.h"
#include "LookChecks.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <common/MonthNames.h>
#include <common/RecordFile.h>
#include <ui/ClickableLabel.h>
#include <ui/DialogFrame.h>
#include <ui/Forms.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QImage>
#include <QPainter>
#include <QPieSlice>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The scripted platform, also noting whether the wait notice was on screen beside each box.
struct NoticePlatform : FakePlatform
{
    QLabel* notice = nullptr;
    std::vector<bool> noticeWithBox;

    void showBox(Box kind, const QString& text) override
    {
        noticeWithBox.push_back(notice && notice->isVisible());
        FakePlatform::showBox(kind, text);
    }
};

// A program folder with a few invoices, the main menu and the two long-lived windows registered
// as at start-up.
struct IncomeWindowsTest : ::testing::Test
{
    TestFolder folder;
    NoticePlatform fake;
    QWidget* mainMenu = new QWidget;
    TfrmMenuRiepCosti* interval = new TfrmMenuRiepCosti;
    TfrmStatistiche* chart = new TfrmStatistiche;

    void SetUp() override
    {
        Forms::add(QStringLiteral("frmAvvio"), mainMenu);
        Forms::add(QStringLiteral("frmMenuRiepCosti"), interval);
        Forms::add(QStringLiteral("frmStatistiche"), chart);
        fake.notice = interval->lblAttendere;
        ArchiveInvoice({{"Numero", "00003"},
                        {"Data", "28/03/2024"},
                        {"DenominazioneCliente", "Rossi & Figli <srl>"},
                        {"CodFiscCliente", "RSSMRA80A01H501U"},
                        {"DescBene01", "Consulenza tecnica"},
                        {"TotFattura", "0,20"}});
        ArchiveInvoice({{"Numero", "00001"},
                        {"Data", "10/03/2024"},
                        {"DenominazioneCliente", "Bianchi"},
                        {"CodFiscCliente", "BNCLRA80A01H501U"},
                        {"DescBene01", "Riparazione"},
                        {"TotFattura", "100,40"}});
        ArchiveInvoice({{"Numero", "00002"},
                        {"TipoDocumento", "TD04 - Nota di credito"},
                        {"Data", "31/03/2024"},
                        {"CodFiscCliente", "RSSMRA80A01H501U"},
                        {"DescBene01", "Storno consulenza"},
                        {"TotFattura", "1234,50"}});
        ArchiveInvoice({{"Numero", "00004"}, {"Data", "01/04/2024"}, {"TotFattura", "5"}});
        ArchiveInvoice({{"Numero", "00005"}, {"Data", "15/03/2024"}, {"TotFattura", "n.d."}}); // unreadable
    }
    void TearDown() override { Forms::clear(); }

    // What the summary showed, read while it was on screen.
    struct Summary
    {
        QStringList numbers, printed;
        QString filter, period, total, leftOut, count;
        bool waitVisible = false;
    };

    // Picks the interval in the window and presses "Visualizza riepilogo".
    std::optional<Summary> view(const char* year, const char* from, const char* fromMonth, const char* to,
                                const char* toMonth, const char* codFisc = "", const char* desc = "")
    {
        std::optional<Summary> summary;
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            auto* list = dynamic_cast<TfrmRiepCosti*>(&dialog);
            ASSERT_NE(list, nullptr);
            Summary shown;
            for (const QString& line : list->lines())
                shown.numbers << line.mid(8, 10).trimmed();
            shown.filter = list->titTipologia->text();
            shown.period = list->lblIntervallo->text();
            shown.total = list->lblTotCosti->text();
            shown.count = list->lblConta->text();
            shown.leftOut = list->lblEsclusi->isVisibleTo(list) ? list->lblEsclusi->text() : QString();
            shown.waitVisible = interval->lblAttendere->isVisible();
            for (const Report::Page& page : list->listReport().layout())
                shown.printed += page.texts();
            summary = shown;
        });
        interval->txtAnno->setText(QString::fromLatin1(year));
        interval->txtCodFiscCliente->setText(QString::fromLatin1(codFisc));
        interval->txtDescBene01->setText(QString::fromLatin1(desc));
        interval->txtGiornoInizio->setEditText(QString::fromLatin1(from));
        interval->txtMeseInizio->setEditText(QString::fromLatin1(fromMonth));
        interval->txtGiornoFine->setEditText(QString::fromLatin1(to));
        interval->txtMeseFine->setEditText(QString::fromLatin1(toMonth));
        QTest::mouseClick(interval->btnVisualizza, Qt::LeftButton);
        if (!summary) fake.modalHandlers.clear();
        return summary;
    }
};

} // namespace

TEST_F(IncomeWindowsTest, IntervalWindowStartsAfreshAndRefusesAWrongInterval)
{
    ShowActive(*interval);
    EXPECT_EQ(interval->windowTitle(), QStringLiteral(" Brindel 3.0 - Riepilogo incassi percepiti"));
    EXPECT_EQ(interval->txtAnno->text(), QStringLiteral("2026")); // the platform's today
    EXPECT_EQ(interval->lblAnnoInizio->text(), QStringLiteral("2026"));
    EXPECT_EQ(interval->focusWidget(), interval->txtCodFiscCliente);
    Type(interval->txtCodFiscCliente, QStringLiteral("rss mra"));
    EXPECT_EQ(interval->txtCodFiscCliente->text(), QStringLiteral("RSSMRA"));
    // Enter leads from the year through the filters and the four lists to the button.
    interval->txtAnno->setFocus();
    for (QWidget* next : std::initializer_list<QWidget*>{interval->txtCodFiscCliente, interval->txtDescBene01,
                                                         interval->txtGiornoInizio, interval->txtMeseInizio,
                                                         interval->txtGiornoFine, interval->txtMeseFine,
                                                         interval->btnVisualizza}) {
        QTest::keyClick(interval->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(interval->focusWidget(), next);
    }
    EXPECT_TRUE(fake.boxes.empty());
    // The year labels follow every key; a year typed replaces the one selected as the field takes
    // the focus.
    interval->txtAnno->setFocus();
    Type(interval->txtAnno, QStringLiteral("2025"));
    EXPECT_EQ(interval->lblAnnoInizio->text(), QStringLiteral("2025"));
    QTest::keyClick(interval->txtAnno, Qt::Key_Backspace);
    EXPECT_EQ(interval->lblAnnoFine->text(), QStringLiteral("202"));

    struct Case
    {
        const char* year;
        const char* from;
        const char* fromMonth;
        const char* to;
        const char* toMonth;
        Platform::Box box;
        QWidget* focus;
        bool noticeWithBox; // the wait notice goes after the box, or before it
    };
    const Case cases[] = {
        {"202", "", "", "", "", Platform::Box::Warning, interval->txtAnno, false},
        {"2024", "01", "Marzo", "", "Marzo", Platform::Box::Warning, interval->txtGiornoFine, false},
        {"2023", "29", "Febbraio", "01", "Marzo", Platform::Box::Plain, interval->txtGiornoInizio, true},
        {"2023", "01", "Marzo", "29", "Febbraio", Platform::Box::Plain, interval->txtGiornoFine, false},
        // The focus stays on the button the mouse pressed.
        {"2024", "11", "Marzo", "10", "Marzo", Platform::Box::Plain, interval->btnVisualizza, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + " " + c.from + " " + c.fromMonth);
        interval->btnEsci->setFocus();
        fake.boxes.clear();
        fake.noticeWithBox.clear();
        EXPECT_FALSE(view(c.year, c.from, c.fromMonth, c.to, c.toMonth));
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.boxes[0].kind, c.box);
        EXPECT_EQ(fake.noticeWithBox[0], c.noticeWithBox);
        EXPECT_EQ(interval->focusWidget(), c.focus);
        EXPECT_FALSE(interval->lblAttendere->isVisible());
    }
    EXPECT_EQ(fake.boxes[0].text,
              QStringLiteral("Attenzione: la data di fine intervallo (10/03/2024) non può essere "
                             "anteriore a quella di inizio intervallo (11/03/2024).") +
                  QStringLiteral("\n\r\n\r") +
                  QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare un "
                                 "intervallo di tempo valido."));
    EXPECT_EQ(interval->lblDataInizio->text(), QStringLiteral("11/03/2024"));

    // Showing it again from the menu forgets the filters and the lists.
    interval->hide();
    interval->show();
    EXPECT_TRUE(interval->txtCodFiscCliente->text().isEmpty());
    EXPECT_TRUE(interval->txtMeseInizio->currentText().isEmpty());
    EXPECT_EQ(interval->txtMeseInizio->currentIndex(), -1);
    EXPECT_EQ(interval->txtAnno->text(), QStringLiteral("2026"));
}

TEST_F(IncomeWindowsTest, SummaryListsThePeriodWithItsExactTotalAndWhatWasLeftOut)
{
    interval->show();
    const auto march = view("2024", "10", "Marzo", "31", "marzo");
    ASSERT_TRUE(march);
    // Sorted by their lines; the credit note counts; the unreadable total is left out and told.
    EXPECT_EQ(march->numbers, QStringList({"00001", "00002", "00003"}));
    EXPECT_EQ(march->total, QStringLiteral("1335,10"));
    EXPECT_EQ(march->period, QStringLiteral("Dal   10/03/2024   al   31/03/2024"));
    EXPECT_EQ(march->filter, QStringLiteral("- - -"));
    EXPECT_EQ(march->count, QStringLiteral("0"));
    EXPECT_EQ(march->leftOut, UnreadableInvoicesText(1, QStringLiteral("nel riepilogo")));
    EXPECT_TRUE(march->waitVisible); // until the summary closes
    EXPECT_FALSE(interval->lblAttendere->isVisible());
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);

    ASSERT_EQ(march->printed.size(), 9);
    EXPECT_EQ(march->printed.first(), QStringLiteral("Riepilogo incassi percepiti"));
    EXPECT_TRUE(
        march->printed[1].startsWith(QStringLiteral("Doc. n. 00001       Data: 10/03/2024  Bianchi   ")));
    EXPECT_EQ(march->printed[1].mid(143), QStringLiteral("100,40"));
    EXPECT_EQ(march->printed.mid(4),
              QStringList({QStringLiteral("- - - - - - - - - - - - - - - -"),
                           QStringLiteral("INTERVALLO SELEZIONATO:    Dal   10/03/2024   al   31/03/2024"),
                           QStringLiteral("TOTALE IMPORTI INCASSATI:  € 1335,10"),
                           UnreadableInvoicesText(1, QStringLiteral("nel riepilogo")),
                           QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore 09:30")}));

    // Both filters, in another case and for part of the field.
    fake.boxes.clear();
    const auto filtered = view("2024", "01", "Marzo", "31", "Marzo", "RSSMRA", "consulenza");
    ASSERT_TRUE(filtered);
    EXPECT_EQ(filtered->numbers, QStringList({"00002", "00003"}));
    EXPECT_EQ(filtered->total, QStringLiteral("1234,70"));
    EXPECT_EQ(filtered->filter, QStringLiteral("RSSMRA"));
    EXPECT_EQ(filtered->count, QStringLiteral("2"));
    EXPECT_TRUE(filtered->leftOut.isEmpty());
    EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(IncomeWindowsTest, SummaryPrintAsksFirstAndRefusesAnEmptyList)
{
    interval->show();
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        auto& list = dynamic_cast<TfrmRiepCosti&>(dialog);
        EXPECT_EQ(list.lblTotCosti->text(), QStringLiteral("0,00"));
        list.btnStampa()->click();
        EXPECT_EQ(
            fake.lastBoxText(),
            QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
        EXPECT_TRUE(fake.questions.isEmpty());
    });
    interval->txtGiornoInizio->setEditText(QStringLiteral("01"));
    interval->txtMeseInizio->setEditText(QStringLiteral("Gennaio"));
    interval->txtGiornoFine->setEditText(QStringLiteral("31"));
    interval->txtMeseFine->setEditText(QStringLiteral("Dicembre"));
    interval->btnVisualizza->click(); // 2026: no invoice

    fake.modalHandlers.push_back([&](QDialog& dialog) {
        auto& list = dynamic_cast<TfrmRiepCosti&>(dialog);
        list.btnStampa()->click(); // No
        EXPECT_TRUE(fake.printCopies.empty());
        fake.yesNoAnswers.push_back(true);
        list.btnStampa()->click();
        EXPECT_EQ(fake.questions.last(), QStringLiteral("Si vuole stampare il presente riepilogo?"));
        EXPECT_EQ(fake.printCopies, std::vector<int>{1});
    });
    interval->txtAnno->setText(QStringLiteral("2024"));
    interval->btnVisualizza->click();
    EXPECT_EQ(fake.questions.size(), 2);
}

TEST_F(IncomeWindowsTest, ChartShowsTheYearsMonthsAndKeepsItsKind)
{
    ShowActive(*chart);
    EXPECT_TRUE(chart->panAvvio->isVisible());
    EXPECT_FALSE(chart->panContainer->isVisible());
    EXPECT_EQ(chart->txtAnno->text(), QStringLiteral("2026"));
    // The year field is as wide as its four digits, not as the maximised window.
    const int digits = chart->txtAnno->fontMetrics().horizontalAdvance(QStringLiteral("2026"));
    EXPECT_GT(chart->txtAnno->width(), digits);
    EXPECT_LT(chart->txtAnno->width(), 3 * digits);

    // The year is checked before anything is read.
    chart->txtAnno->setText(QStringLiteral("24"));
    chart->btnApri->click();
    EXPECT_EQ(fake.lastBoxText(),
              QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
    EXPECT_TRUE(chart->panAvvio->isVisible());
    EXPECT_TRUE(chart->points().empty());

    fake.boxes.clear();
    chart->txtAnno->setText(QStringLiteral("2024"));
    chart->btnApri->click();
    EXPECT_TRUE(chart->panContainer->isVisible());
    EXPECT_FALSE(chart->panAvvio->isVisible());
    EXPECT_EQ(chart->lblTitolo->text(),
              QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno 2024."));
    // March: 100,40 + 0,20 + 1234,50 (a credit note) = 1335,10, shown as 1335; the unreadable
    // total is left out and told beside the chart.
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(), UnreadableInvoicesText(1, QStringLiteral("nel grafico")));
    EXPECT_TRUE(chart->lblEsclusi->isVisible());
    EXPECT_EQ(chart->memMesi[2]->text(), QStringLiteral("1335"));
    EXPECT_EQ(chart->memMesi[3]->text(), QStringLiteral("5"));

    auto* bars = qobject_cast<QBarSeries*>(chart->ChartStats->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 12);
    EXPECT_EQ(bars->barSets()[0]->label(), QStringLiteral("Gennaio"));
    EXPECT_EQ(bars->barSets()[2]->label(), QStringLiteral("Marzo"));
    EXPECT_EQ(bars->barSets()[2]->at(0), 1335.0);
    EXPECT_EQ(bars->barSets()[2]->color(), QColor(0xFF, 0xE4, 0xC4));
    EXPECT_EQ(bars->barSets()[11]->color(), QColor(0x00, 0x80, 0x00));

    // The status line tells what a button does, word for word, and empties over the chart.
    const std::pair<QWidget*, const char*> hints[] = {
        {chart->btnTorta,
         "Visualizza le statistiche degli incassi sotto forma di grafico a torta tridimensionale."},
        {chart->btnBarre,
         "Visualizza le statistiche degli incassi sotto forma di grafico a barre tridimensionali."},
        {chart->btnStampa, "Stampa il grafico corrente."},
        {chart->btnEsci, "Esci da questo ambiente di lavoro."},
        {chart->cmdGuida, "Visualizza la pagina della guida sensibile al contesto."},
    };
    for (const auto& [control, hint] : hints) {
        PointAt(chart->ChartStats);
        EXPECT_TRUE(chart->panInfo->text().isEmpty());
        PointAt(control);
        EXPECT_EQ(chart->panInfo->text(), QString::fromUtf8(hint)) << control->objectName().toStdString();
    }

    chart->btnTorta->click();
    chart->close();
    EXPECT_TRUE(mainMenu->isVisible());
    EXPECT_FALSE(chart->isVisible());

    // Shown again: the year panel, and the pie still chosen.
    chart->show();
    EXPECT_TRUE(chart->panAvvio->isVisible());
    EXPECT_TRUE(chart->points().empty());
    chart->txtAnno->setText(QStringLiteral("2024"));
    chart->btnApri->click();
    EXPECT_EQ(chart->chartKind(), TfrmStatistiche::ChartKind::Pie);
    auto* pie = qobject_cast<QPieSeries*>(chart->ChartStats->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 12);
    EXPECT_EQ(pie->slices()[3]->label(), QStringLiteral("Aprile: 5"));
    EXPECT_EQ(pie->slices()[3]->value(), 5.0);
    EXPECT_EQ(pie->slices()[3]->color(), QColor(0xFF, 0x00, 0xFF));
    chart->btnBarreClick();
    EXPECT_NE(qobject_cast<QBarSeries*>(chart->ChartStats->chart()->series().value(0)), nullptr);
}

// The year panel has its decorative pictures; the chart panel the invoice picture beside the
// title lines on their band, the chart in its framed section and the status strip at the foot,
// each a background that empties the status line.
TEST_F(IncomeWindowsTest, ChartPanelsShowTheirPicturesAndBackgrounds)
{
    ShowActive(*chart);
    for (const char* picture : {"imgTitolo", "imgDecoro"}) {
        auto* shown = Child<QLabel>(*chart->panAvvio, QString::fromLatin1(picture));
        ASSERT_NE(shown, nullptr) << picture;
        EXPECT_TRUE(shown->isVisible()) << picture;
        EXPECT_FALSE(shown->pixmap().isNull()) << picture;
    }
    chart->txtAnno->setText(QStringLiteral("2024"));
    chart->btnApri->click();
    ASSERT_TRUE(chart->panContainer->isVisible());
    auto* band = Child(*chart->panContainer, "bkgSezione01");
    auto* invoice = Child<QLabel>(*chart->panContainer, "imgFattura");
    auto* section = Child(*chart->panContainer, "shpSezione01");
    auto* strip = Child(*chart->panContainer, "shpInfo");
    ASSERT_TRUE(band && invoice && section && strip);
    EXPECT_FALSE(invoice->pixmap().isNull());
    EXPECT_TRUE(band->isAncestorOf(invoice));
    EXPECT_TRUE(band->isAncestorOf(chart->lblTitolo));
    EXPECT_TRUE(section->isAncestorOf(chart->ChartStats));
    EXPECT_TRUE(section->isAncestorOf(chart->btnStampa));
    EXPECT_TRUE(strip->isAncestorOf(chart->panInfo));
    const auto top = [&](QWidget* widget) { return widget->mapTo(chart, QPoint(0, 0)).y(); };
    EXPECT_LE(top(band) + band->height(), top(section));
    EXPECT_LE(top(section) + section->height(), top(strip));
    const auto rightEnd = [&](QWidget* widget) {
        return widget->mapTo(chart, QPoint(widget->width() - 3, widget->height() / 2));
    };
    EXPECT_TRUE(ShowsColour(*chart, rightEnd(band), StatisticsLook().fills.front().fill, 2));
    EXPECT_TRUE(ShowsColour(*chart, rightEnd(strip), static_cast<QRgb>(StripFill::InvoiceBlue) | 0xFF000000u, 2));
    for (QWidget* background : {static_cast<QWidget*>(invoice), band, section, strip}) {
        PointAt(chart->btnStampa);
        ASSERT_FALSE(chart->panInfo->text().isEmpty());
        PointAt(background, chart->btnStampa);
        EXPECT_TRUE(chart->panInfo->text().isEmpty()) << background->objectName().toStdString();
    }
}

TEST_F(IncomeWindowsTest, ChartPrintsOnceWithTheCopiesAsked)
{
    chart->show();
    chart->txtAnno->setText(QStringLiteral("2024"));
    chart->btnApri->click();
    fake.boxes.clear();

    struct Case
    {
        std::optional<QString> answer; // nothing: the question is cancelled
        std::vector<int> printed;      // the copy count each print dialog opened with
        bool warned;
    };
    const Case cases[] = {
        {QStringLiteral("3"), {3}, false},        {QStringLiteral(" 3"), {1}, false},
        {QStringLiteral(""), {1}, false},         {QStringLiteral("tre"), {1}, false},
        {QStringLiteral("0"), {}, false},         {std::nullopt, {}, false},
        {QStringLiteral("4294967296"), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("(cancelled)")).toStdString());
        fake.printCopies.clear();
        fake.boxes.clear();
        fake.yesNoAnswers.push_back(true);
        fake.inputAnswers.push_back(c.answer);
        chart->btnStampa->click();
        EXPECT_EQ(fake.printCopies, c.printed);
        EXPECT_EQ(!fake.boxes.empty(), c.warned);
    }
    EXPECT_EQ(fake.lastBoxText(), QStringLiteral("Attenzione: il numero di copie indicato è troppo grande."));
    // No: neither the copies nor the printer are asked.
    fake.printCopies.clear();
    fake.inputAnswers.push_back(QStringLiteral("2"));
    chart->btnStampa->click();
    EXPECT_TRUE(fake.printCopies.empty());
    EXPECT_EQ(fake.inputAnswers.size(), 1u);

    // The page: wide, the chart as a picture and every month's figure.
    const Report report = chart->chartReport();
    EXPECT_EQ(report.pageLayout().orientation(), QPageLayout::Landscape);
    const std::vector<Report::Page> pages = report.layout();
    ASSERT_EQ(pages.size(), 1u);
    const QStringList texts = pages[0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Marzo      € 1335")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Dicembre   € 0")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Tutti gli importi sono arrotondati all'euro")));
    EXPECT_TRUE(texts.contains(UnreadableInvoicesText(1, QStringLiteral("nel grafico"))));
    bool drawn = false;
    for (const Report::Placed& placed : pages[0].objects)
        if (placed.object.name == QStringLiteral("imgGrafico")) drawn = !placed.object.image.isNull();
    EXPECT_TRUE(drawn);
}

// Both charts title their legend "Incassi mensili:", drawn under the plot and over the entries.
TEST(IncomeChart, BothKindsTitleTheirLegend)
{
    MonthlyIncome income;
    for (int month = 0; month < 12; ++month)
        income.sums[size_t(month)] = Decimal(100 * (month + 1));
    for (const auto kind : {TfrmStatistiche::ChartKind::Bars, TfrmStatistiche::ChartKind::Pie}) {
        SCOPED_TRACE(kind == TfrmStatistiche::ChartKind::Bars ? "bars" : "pie");
        QGraphicsScene scene;
        QChart* chart = NewIncomeChart(income.points(), kind);
        scene.addItem(chart);
        LayOutChart(chart, QSizeF(1000, 600));
        const QGraphicsSimpleTextItem* title = nullptr;
        for (const QGraphicsItem* item : chart->legend()->childItems())
            if (item->data(0) == QStringLiteral("lgdTitolo"))
                title = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Incassi mensili:"));
        const QRectF shown = title->sceneBoundingRect();
        EXPECT_TRUE(chart->legend()->geometry().contains(shown));
        EXPECT_GE(shown.top(), chart->plotArea().bottom());
        // Drawn: dark pixels where the title stands.
        QImage image(1000, 600, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 1000, 600), QRectF(0, 0, 1000, 600));
        painter.end();
        int dark = 0;
        for (int x = int(shown.left()); x < int(shown.right()); ++x)
            for (int y = int(shown.top()); y < int(shown.bottom()); ++y)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 20);
    }
}

// Both kinds are drawn three-dimensional, on screen as on paper: each bar shows a lighter top
// face above its front and a darker side face at its right, in shades of its colour; the pie
// shows a darker rim of the slice's colour under a slice that faces the viewer.
TEST(IncomeChart, BarsAndPieAreDrawnThreeDimensional)
{
    MonthlyIncome income;
    for (Decimal& sum : income.sums)
        sum = Decimal(1000); // every bar as tall, every slice as wide
    const std::vector<MonthPoint> points = income.points();
    const auto shade = [](const QColor& shown, const QColor& colour) {
        // The colour's hue, lighter above zero, darker below it.
        if (std::abs(shown.hsvHue() - colour.hsvHue()) > 4) return 0;
        return shown.value() == colour.value() ? shown.hsvSaturation() < colour.hsvSaturation()
                                               : shown.value() - colour.value();
    };
    for (const auto kind : {TfrmStatistiche::ChartKind::Bars, TfrmStatistiche::ChartKind::Pie}) {
        const bool pie = kind == TfrmStatistiche::ChartKind::Pie;
        SCOPED_TRACE(pie ? "pie" : "bars");
        QChartView view(NewIncomeChart(points, kind));
        view.setRenderHint(QPainter::Antialiasing);
        view.resize(1000, 600);
        view.show();
        QCoreApplication::processEvents();
        QChart* chart = view.chart();
        const QImage shown = view.grab().toImage();
        const auto colourAt = [&](const QPointF& at) {
            return QColor(shown.pixel(view.mapFromScene(chart->mapToScene(at))));
        };
        if (!pie) {
            auto* series = qobject_cast<QBarSeries*>(chart->series().first());
            ASSERT_NE(series, nullptr);
            const double share = series->barWidth() / 12;
            for (int month = 0; month < 12; ++month) {
                const QColor colour = QColor::fromRgba(points[size_t(month)].rgb);
                if (colour.hsvSaturation() < 200 || colour.value() < 100) continue; // no shade to tell
                SCOPED_TRACE(points[size_t(month)].label.toStdString());
                const double left = -series->barWidth() / 2 + month * share;
                const QRectF room = QRectF(chart->mapToPosition({left, 0}, series),
                                           chart->mapToPosition({left + share, 1000}, series))
                                        .normalized();
                const double depth = BarDepth(room.width());
                ASSERT_GT(depth, 6);
                const QRectF front = room.adjusted(0, 0, -depth, 0);
                EXPECT_EQ(colourAt(front.center()), colour);
                EXPECT_GT(shade(colourAt({front.center().x() + depth / 2, front.top() - depth / 2}), colour),
                          0);
                EXPECT_LT(shade(colourAt({front.right() + depth / 2, front.center().y() - depth / 2}), colour),
                          0);
            }
            continue;
        }
        // Just left of the pie's lowest point stands July (the slices run clockwise from the top,
        // a twelfth each): down from the middle, its top face, then its darker rim.
        const QColor july = QColor::fromRgba(points[6].rgb);
        const QRectF plot = chart->plotArea();
        QPointF at(plot.center().x() - 4, plot.center().y());
        while (colourAt(at) == july && at.y() < plot.bottom())
            at.ry() += 1;
        ASSERT_LT(at.y(), plot.bottom());
        int rim = 0;
        for (int step = 0; step < 40; ++step, at.ry() += 1)
            rim += shade(colourAt(at), july) < -40;
        EXPECT_GE(rim, 5);
    }
}

// A year with months below zero: the bars draw them under the line, the pie leaves them out and
// says so under it and on paper, with their figures.
TEST_F(IncomeWindowsTest, APieNamesTheMonthsBelowZeroBesideItAndOnPaper)
{
    ArchiveInvoice({{"Data", "10/01/2025"}, {"TotFattura", "500,00"}});
    ArchiveInvoice({{"Data", "03/03/2025"}, {"TotFattura", "-120,00"}});
    ArchiveInvoice({{"Data", "07/07/2025"}, {"TotFattura", "-35,50"}});
    ArchiveInvoice({{"Data", "12/09/2025"}, {"TotFattura", "60,00"}});
    const QString leftOut = QStringLiteral("Mesi esclusi (saldo negativo): Marzo -120; Luglio -36");
    const auto printed = [this] {
        const std::vector<Report::Page> pages = chart->chartReport().layout();
        return pages.empty() ? QStringList() : pages[0].texts();
    };

    ShowActive(*chart);
    chart->txtAnno->setText(QStringLiteral("2025"));
    chart->btnApri->click();
    ASSERT_TRUE(chart->panContainer->isVisible());
    // Bars leave nothing out.
    EXPECT_FALSE(chart->lblMesiEsclusi->isVisible());
    EXPECT_FALSE(printed().contains(leftOut));

    chart->btnTorta->click();
    auto* pie = qobject_cast<QPieSeries*>(chart->ChartStats->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->slices()[2]->value(), 0.0); // March takes no room in the pie
    EXPECT_EQ(pie->slices()[6]->value(), 0.0);
    EXPECT_EQ(pie->sum(), 560.0);
    EXPECT_TRUE(chart->lblMesiEsclusi->isVisible());
    EXPECT_EQ(chart->lblMesiEsclusi->text(), leftOut);
    // Beside the pie: right under the chart.
    EXPECT_GE(chart->lblMesiEsclusi->y(), chart->ChartStats->geometry().bottom());
    EXPECT_LT(chart->lblMesiEsclusi->y(), chart->ChartStats->geometry().bottom() + 20);
    EXPECT_TRUE(printed().contains(leftOut));

    // Back to the bars, then a year without months below zero as a pie: nothing is said.
    chart->btnBarre->click();
    EXPECT_FALSE(chart->lblMesiEsclusi->isVisible());
    EXPECT_FALSE(printed().contains(leftOut));
    chart->btnTorta->click();
    chart->close();
    chart->show();
    chart->txtAnno->setText(QStringLiteral("2024"));
    chart->btnApri->click();
    EXPECT_EQ(chart->chartKind(), TfrmStatistiche::ChartKind::Pie);
    EXPECT_FALSE(chart->lblMesiEsclusi->isVisible());
    for (const QString& text : printed())
        EXPECT_FALSE(text.startsWith(QStringLiteral("Mesi esclusi"))) << text.toStdString();
}

// The wait notice is for the mouse: the button started from the keyboard opens the summary
// without it. Whatever fails while the summary is made is told, and the notice goes.
TEST_F(IncomeWindowsTest, WaitNoticeOnlyForTheMouseAndAFailureIsTold)
{
    interval->show();
    bool waitShown = true;
    fake.modalHandlers.push_back([&](QDialog&) { waitShown = interval->lblAttendere->isVisible(); });
    interval->txtAnno->setText(QStringLiteral("2024"));
    interval->txtGiornoInizio->setEditText(QStringLiteral("01"));
    interval->txtMeseInizio->setEditText(QStringLiteral("Marzo"));
    interval->txtGiornoFine->setEditText(QStringLiteral("31"));
    interval->txtMeseFine->setEditText(QStringLiteral("Marzo"));
    interval->btnVisualizza->setFocus();
    QTest::keyClick(interval->btnVisualizza, Qt::Key_Space);
    EXPECT_FALSE(waitShown);
    EXPECT_TRUE(fake.modalHandlers.empty()); // the summary was shown

    fake.boxes.clear();
    fake.modalHandlers.push_back([](QDialog&) { throw std::runtime_error("no memory for the list"); });
    QTest::mouseClick(interval->btnVisualizza, Qt::LeftButton);
    ASSERT_FALSE(fake.boxes.empty()); // after the summary's own warning of what it left out
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Plain);
    EXPECT_EQ(fake.lastBoxText(), QStringLiteral("Attenzione: il file di archivio non risulta accessibile."));
    EXPECT_FALSE(interval->lblAttendere->isVisible());
}

// An archive that cannot be opened is told with the window's own message before any summary
// opens, and the wait notice goes first.
TEST_F(IncomeWindowsTest, AnArchiveThatCannotBeOpenedIsToldAndNoSummaryOpens)
{
    interval->show();
    ASSERT_TRUE(QFile::remove(InvoiceFilePath()));
    ASSERT_TRUE(QDir(folder.path()).mkdir(InvoiceFileName));  // neither readable nor creatable
    EXPECT_FALSE(view("2024", "01", "Marzo", "31", "Marzo")); // no summary, empty or not
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Plain);
    EXPECT_EQ(fake.lastBoxText(), QStringLiteral("Attenzione: il file di archivio non risulta accessibile."));
    EXPECT_EQ(fake.noticeWithBox, std::vector<bool>{false});
    EXPECT_FALSE(interval->lblAttendere->isVisible());
}

// The summary and the chart show their own help, which is also the close of the area's help: one
// text, read from any of the three windows.
TEST_F(IncomeWindowsTest, SummaryAndChartHelpOpenAsDocumentedAndCloseTheAreasHelp)
{
    ShownHelp summaryHelp, chartHelp;
    fake.modalHandlers.push_back(CaptureHelp(summaryHelp));
    TfrmRiepCosti summary(IncomeSelection{});
    summary.imgGuidaClick();
    EXPECT_EQ(summaryHelp.title, "Applicazione Riepilogo incassi percepiti.");
    ExpectOpenings(
        summaryHelp.paragraphs,
        {
            "L'applicazione Riepilogo incassi percepiti consente di ottenere un estratto conto delle "
            "fatture emesse in un qualsiasi intervallo di tempo",
            "Per ottenere il riepilogo delle fatture emesse nell'intervallo di tempo desiderato è "
            "sufficiente entrare nell'ambiente di lavoro per la gestione delle fatture XML, fare clic",
            "L'estratto conto che si ottiene mostra l'elenco di tutte le fatture emesse nel periodo "
            "specificato",
            "Per ottenere il riepilogo di tutti gli importi percepiti nell'intervallo selezionato",
        });

    fake.modalHandlers.push_back(CaptureHelp(chartHelp));
    chart->imgGuidaClick();
    EXPECT_EQ(chartHelp.title, "Applicazione Grafici statistici fatturato.");
    // The chart's help word for word: the bars and the pie are drawn three-dimensional.
    EXPECT_EQ(
        chartHelp.paragraphs,
        QStringList({
            "L'applicazione Grafici statistici fatturato consente di visualizzare e stampare grafici "
            "statistici sulle entrate mensili in base alle fatture emesse nell'anno solare selezionato. "
            "L'utente può scegliere se visualizzare i dati sotto forma di grafico a torta oppure di "
            "grafico a barre tridimensionali. Il grafico mostra le entrate al lordo dell'IVA relative a "
            "ciascun mese dell'anno arrotondando i totali all'euro.",
            "La prima operazione da eseguire per visualizzare i grafici statistici è quella di indicare "
            "l'anno solare di interesse. A questo punto, facendo clic sul pulsante Apri, si avrà accesso "
            "ad una nuova finestra in cui compare il grafico statistico degli incassi.",
            "Il grafico che appare è costituito da dodici barre tridimensionali, ognuna corrispondente a "
            "un mese dell'anno solare. Più la barra è alta, più le entrate sono maggiori. L'utente ha la "
            "possibilità di visualizzare le stesse statistiche sotto forma di grafico a torta facendo "
            "clic sull'apposito pulsante posizionato in basso. Per tornare a visualizzare il grafico a "
            "barre, basta premere il pulsante corrispondente.",
            "Il pulsante Stampa grafico consente di ottenere su carta il grafico visualizzato in quel "
            "momento unitamente ai dati relativi alle entrate mensili.",
        }));

    EXPECT_EQ(InvoiceHelpParagraphs().mid(29), summaryHelp.paragraphs + chartHelp.paragraphs);
}

TEST_F(IncomeWindowsTest, IntervalWindowClosesToTheMainMenu)
{
    interval->show();
    interval->btnEsci->click();
    EXPECT_TRUE(mainMenu->isVisible());
    EXPECT_FALSE(interval->isVisible());
}

// However small, crowded, large or alike the months, the marks of the pie and of the bars stand
// apart, clear of the bars and inside the plot, in the window and in the print's picture.
TEST(IncomeChart, MarksNeverOverlapAndStayInsideThePlot)
{
    using Year = std::array<int, 12>;
    const Year years[] = {
        {5000, 3, 2, 1, 4, 10, 1, 0, 2, 1, 3, 100}, // nine small months together, no August
        {12, 8, 15, 20000, 5, 7, 9, 18000, 3, 4, 2, 25000},
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 100000}, // eleven small months on one side
        {100000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0},
        {987654321, 1, 2, 3, 4, 123456789, 0, 0, 1, 1, 1, 987654321},
        // Neighbours alike and wide, at the top of the scale and below zero.
        {1234567, 1234568, 1234566, 1234567, 1234569, 1234565, 1234567, 1234568, 1234566, 1234567, 1234560,
         1234567},
        {1000000, 999999, -1234567, 1234567, 500000, -500000, 1, 2000000, 1999999, 0, -1, 1500000},
        {-1234567, -1234566, -1234568, -1, -2, -3, -4, -5, -6, -7, -8, -9},
    };
    // The maximised window's chart, a small window's, and the print's picture (5 pixels a
    // millimetre over 202 x 156 mm).
    const QSizeF sizes[] = {{1300, 520}, {760, 330}, {1010, 780}};
    for (const auto kind : {TfrmStatistiche::ChartKind::Pie, TfrmStatistiche::ChartKind::Bars}) {
        const bool pie = kind == TfrmStatistiche::ChartKind::Pie;
        for (const Year& year : years) {
            std::vector<MonthPoint> points;
            QStringList expected; // every bar's figure; each slice's month and figure
            for (int month = 1; month <= 12; ++month) {
                const int value = year[size_t(month - 1)];
                points.push_back({MonthName(month), 0xFF808080u, Decimal(value)});
                if (!pie)
                    expected << QString::number(value);
                else if (value > 0)
                    expected << MonthName(month) + QStringLiteral(": ") + QString::number(value);
            }
            for (const QSizeF& size : sizes) {
                SCOPED_TRACE(testing::Message() << (pie ? "pie " : "bars ") << year[0] << "," << year[1]
                                                << "... at " << size.width());
                QGraphicsScene scene;
                QChart* chart = NewIncomeChart(points, kind);
                scene.addItem(chart);
                LayOutChart(chart, size);
                const std::vector<ChartMark> marks = ChartMarks(chart);
                QStringList texts;
                for (const ChartMark& mark : marks)
                    texts << mark.text;
                EXPECT_EQ(texts, expected);
                const QRectF plot = chart->plotArea();
                // Nor does a mark cover a bar: the bars stand side by side over the series' width,
                // each with its top face above it.
                std::vector<QRectF> bars;
                if (auto* series = qobject_cast<QBarSeries*>(chart->series().first())) {
                    const double share = series->barWidth() / 12;
                    for (int month = 0; month < 12; ++month) {
                        const double left = -series->barWidth() / 2 + month * share;
                        const QRectF room =
                            QRectF(chart->mapToPosition({left, 0}, series),
                                   chart->mapToPosition({left + share, double(year[size_t(month)])}, series))
                                .normalized();
                        bars.push_back(room.adjusted(0, -BarDepth(room.width()), 0, 0));
                    }
                }
                for (size_t i = 0; i < marks.size(); ++i) {
                    EXPECT_TRUE(plot.contains(marks[i].rect)) << marks[i].text.toStdString();
                    for (size_t j = i + 1; j < marks.size(); ++j)
                        EXPECT_FALSE(marks[i].rect.intersects(marks[j].rect))
                            << marks[i].text.toStdString() << " / " << marks[j].text.toStdString();
                    for (const QRectF& bar : bars) {
                        // A mark may touch its bar's top face, not cover it.
                        const QRectF covered = marks[i].rect & bar;
                        EXPECT_LT(std::min(covered.width(), covered.height()), 1e-6)
                            << marks[i].text.toStdString();
                    }
                }
            }
        }
    }
}

TEST(IncomeChart, AnArchiveThatCannotBeReadIsToldAndTheYearStays)
{
    TestFolder folder;
    FakePlatform fake;
    ASSERT_TRUE(QDir(folder.path()).mkdir(InvoiceFileName)); // neither readable nor creatable
    TfrmStatistiche chart;
    chart.show();
    chart.txtAnno->setText(QStringLiteral("2024"));
    chart.btnApri->click();
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText(FileFailureKind::NotAFile));
    EXPECT_TRUE(chart.panAvvio->isVisible());
    EXPECT_FALSE(chart.panContainer->isVisible());
}

// A pie of a year whose every month is at or below zero has no slice to draw, and draws nothing
// where the pie would stand: no stray line out of its centre. A year with a month above zero
// draws its pie there.
TEST(IncomeChart, APieWithoutAMonthAboveZeroDrawsNothing)
{
    using Year = std::array<int, 12>;
    const std::pair<Year, bool> years[] = {
        {{-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12}, false},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {{0, -5, 0, -1234567, 0, 0, 0, 0, 0, 0, 0, -1}, false},
        {{0, -5, 0, 0, 0, 0, 0, 40, 0, 0, 0, 0}, true},
    };
    const QSize size(760, 330);
    for (const auto& [year, drawn] : years) {
        SCOPED_TRACE(testing::Message() << year[0] << "," << year[1] << "," << year[3] << "...");
        std::vector<MonthPoint> points;
        for (int month = 1; month <= 12; ++month)
            points.push_back({MonthName(month), 0xFF808080u, Decimal(year[size_t(month - 1)])});
        QGraphicsScene scene;
        QChart* chart = NewIncomeChart(points, TfrmStatistiche::ChartKind::Pie);
        scene.addItem(chart);
        LayOutChart(chart, size);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(), size), QRectF(QPointF(), size));
        painter.end();
        // Where the pie stands: a square around the plot's centre, a little larger than the pie.
        const QRectF plot = chart->plotArea();
        const double radius = std::min(plot.width(), plot.height()) / 2 *
                              qobject_cast<QPieSeries*>(chart->series().first())->pieSize();
        const QRect pie = QRectF(plot.center() - QPointF(radius + 3, radius + 3),
                                 QSizeF(2 * radius + 6, 2 * radius + 6))
                              .toRect();
        const QRgb background = image.pixel(pie.topLeft());
        int marked = 0;
        for (int y = pie.top(); y <= pie.bottom(); ++y)
            for (int x = pie.left(); x <= pie.right(); ++x)
                marked += image.pixel(x, y) != background;
        if (drawn)
            EXPECT_GT(marked, 0);
        else
            EXPECT_EQ(marked, 0);
    }
}

// Placing the bars' marks widens the value axis; when its labels change width, the chart lays
// itself out again at once, inside the axis's setRange, and places the marks again there. For
// these years at these sizes the plot then swung the marks between level and upright without end,
// each placing inside the one before, until the stack ran out.
TEST(IncomeChart, BarsMarksSettleWhenTheAxisMovesThePlot)
{
    using Year = std::array<int, 12>;
    const std::pair<Year, QSizeF> cases[] = {
        {{0, 0, 52317, 93943, 0, 81266, 36661, -47249, -56282, -68103, -72378, 73196}, {858, 211}},
        {{72, 62, 0, -40, 30, 11, 48, 99, 0, 9, 68, 0}, {465, 304}},
    };
    for (const auto& [year, size] : cases) {
        SCOPED_TRACE(testing::Message() << year[2] << "," << year[3] << "... at " << size.width() << "x"
                                        << size.height());
        std::vector<MonthPoint> points;
        for (int month = 1; month <= 12; ++month)
            points.push_back({MonthName(month), 0xFF808080u, Decimal(year[size_t(month - 1)])});
        QGraphicsScene scene;
        QChart* chart = NewIncomeChart(points, TfrmStatistiche::ChartKind::Bars);
        scene.addItem(chart);
        auto* euros = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
        ASSERT_NE(euros, nullptr);
        // Far more settings of the range than a layout that settles needs: the endless one is
        // cut here, so that it fails instead of crashing.
        constexpr int Endless = 400;
        int ranges = 0;
        QObject::connect(euros, &QValueAxis::rangeChanged, [&] {
            if (++ranges == Endless) QObject::disconnect(chart, &QChart::plotAreaChanged, nullptr, nullptr);
        });
        LayOutChart(chart, size);
        ASSERT_LT(ranges, Endless);
        const std::vector<ChartMark> marks = ChartMarks(chart);
        EXPECT_EQ(marks.size(), 12u);
        // Placed on the plot as it stands at the end; a plot lower than a mark leaves it over its bar.
        const QRectF plot = chart->plotArea();
        for (const ChartMark& mark : marks) {
            if (mark.rect.height() <= plot.height()) {
                EXPECT_TRUE(plot.contains(mark.rect)) << mark.text.toStdString();
            }
        }
    }
}

// Each figure along the value axis stands level with a line of the axis and gives that line's
// value, also where the bars' marks widened the axis to a range that is not round.
TEST(IncomeChart, EachValueLabelGivesTheValueOfItsLine)
{
    using Year = std::array<int, 12>;
    const Year years[] = {
        {0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 12, 0, -3, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {72, 62, 0, -40, 30, 11, 48, 99, 0, 9, 68, 0},
        {1000000, 999999, -1234567, 1234567, 500000, -500000, 1, 2000000, 1999999, 0, -1, 1500000},
    };
    // A low chart, where the marks widen the axis most.
    const QSizeF sizes[] = {{1300, 520}, {760, 330}, {760, 240}};
    for (const Year& year : years) {
        std::vector<MonthPoint> points;
        for (int month = 1; month <= 12; ++month)
            points.push_back({MonthName(month), 0xFF808080u, Decimal(year[size_t(month - 1)])});
        for (const QSizeF& size : sizes) {
            SCOPED_TRACE(testing::Message()
                         << year[2] << "," << year[4] << "... at " << size.width() << "x" << size.height());
            QGraphicsScene scene;
            QChart* chart = NewIncomeChart(points, TfrmStatistiche::ChartKind::Bars);
            scene.addItem(chart);
            LayOutChart(chart, size);
            QAbstractSeries* series = chart->series().first();
            const auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
            ASSERT_NE(axis, nullptr);
            // The values the axis draws its lines at: spread evenly from end to end, or at steps
            // from an anchor.
            std::vector<double> lines;
            if (axis->tickType() == QValueAxis::TicksDynamic) {
                const double step = axis->tickInterval();
                for (double at =
                         axis->tickAnchor() + std::ceil((axis->min() - axis->tickAnchor()) / step) * step;
                     at <= axis->max() + 1e-9; at += step)
                    lines.push_back(at);
            } else {
                for (int tick = 0; tick < axis->tickCount(); ++tick)
                    lines.push_back(axis->min() +
                                    (axis->max() - axis->min()) * tick / (axis->tickCount() - 1));
            }
            const QRectF plot = chart->plotArea();
            int labels = 0;
            for (QGraphicsItem* item : scene.items()) {
                const auto* label = dynamic_cast<QGraphicsTextItem*>(item);
                if (!label || !label->isVisible()) continue;
                const QString text = label->toPlainText();
                const auto value = Decimal::fromText(text);
                const QRectF drawn = label->sceneBoundingRect();
                if (!value || drawn.right() > plot.left()) continue; // not on the axis
                ++labels;
                const auto pixel = [&](double value) { return chart->mapToPosition({0, value}, series).y(); };
                const double line = *std::min_element(lines.begin(), lines.end(), [&](double a, double b) {
                    return std::abs(pixel(a) - drawn.center().y()) < std::abs(pixel(b) - drawn.center().y());
                });
                EXPECT_NEAR(drawn.center().y(), pixel(line), 1.5) << text.toStdString();
                EXPECT_NEAR(value->value().get_d(), line, 1e-9) << text.toStdString();
            }
            EXPECT_GE(labels, 2);
        }
    }
}

// A year with a month below zero: the bars' value axis reaches below zero and gives figures there,
// so that the bar under the line is read against the axis as the others are. The axis's steps
// could leave the first line under zero beyond the axis's end, and the figures stopped at zero.
TEST(IncomeChart, AMonthBelowZeroHasValueFiguresBelowZero)
{
    using Year = std::array<int, 12>;
    const Year years[] = {
        {500, -30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 12, 0, -3, 0, 0, 0, 0, 0, 0, 0},
        {72, 62, 0, -40, 30, 11, 48, 99, 0, 9, 68, 0},
        {1000000, 999999, -1234567, 1234567, 500000, -500000, 1, 2000000, 1999999, 0, -1, 1500000},
        {0, -250, 0, -10, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    const QSizeF sizes[] = {{1300, 520}, {760, 330}, {760, 240}};
    for (const Year& year : years) {
        std::vector<MonthPoint> points;
        for (int month = 1; month <= 12; ++month)
            points.push_back({MonthName(month), 0xFF808080u, Decimal(year[size_t(month - 1)])});
        const int lowest = *std::min_element(year.begin(), year.end());
        for (const QSizeF& size : sizes) {
            SCOPED_TRACE(testing::Message()
                         << year[0] << "," << year[1] << "... at " << size.width() << "x" << size.height());
            QGraphicsScene scene;
            QChart* chart = NewIncomeChart(points, TfrmStatistiche::ChartKind::Bars);
            scene.addItem(chart);
            LayOutChart(chart, size);
            const auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
            ASSERT_NE(axis, nullptr);
            EXPECT_LE(axis->min(), lowest);
            // The figures along the value axis, left of the plot.
            std::vector<double> figures;
            for (QGraphicsItem* item : scene.items()) {
                const auto* label = dynamic_cast<QGraphicsTextItem*>(item);
                if (!label || !label->isVisible()) continue;
                const auto value = Decimal::fromText(label->toPlainText());
                if (value && label->sceneBoundingRect().right() <= chart->plotArea().left())
                    figures.push_back(value->value().get_d());
            }
            ASSERT_FALSE(figures.empty());
            EXPECT_LT(*std::min_element(figures.begin(), figures.end()), 0);
            EXPECT_GE(*std::min_element(figures.begin(), figures.end()), axis->min());
        }
    }
}
