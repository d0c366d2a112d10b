#include "Statistiche.h"

#include "FattureXMLHelp.h"
#include "InvoiceRecord.h"

#include <shell/Guida.h>
#include <ui/ClickableLabel.h>
#include <ui/DialogFrame.h>
#include <ui/Forms.h>
#include <ui/HintLine.h>
#include <ui/Platform.h>
#include <ui/YearField.h>

#include <common/ListLines.h>
#include <common/MonthNames.h>
#include <common/RecordFile.h>
#include <common/TextHelpers.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QFontMetricsF>
#include <QtMath>

#include <cmath>
#include <limits>

namespace {

const QString Caption = QStringLiteral(" Brindel 3.0 - Grafici statistici fatturato");
const QString ChartTitle = QStringLiteral("Grafici statistici fatturato");
const QString FootText = QStringLiteral("Tutti gli importi sono arrotondati all'euro");
const QString ChartPlace = QStringLiteral("nel grafico");
const QColor TitleColour(0xD0, 0x44, 0x98);
const QColor FootColour(0x72, 0x94, 0xF9);
// Lengths a pie mark's arm may take, as parts of the radius: from the chart's own, in small steps.
constexpr double PieArmShortest = 0.15;
constexpr double PieArmStep = 0.02;
constexpr int PieArmSteps = 66;

// "Marzo: 101", a slice's mark: the month and its figure exactly.
QString markText(const MonthPoint& point)
{
    return point.label + QStringLiteral(": ") + point.text();
}

// The size a point is drawn with; the figures shown are always the exact texts.
double drawnValue(const MonthPoint& point)
{
    return point.value.value().get_d();
}

QAbstractSeries* barSeries(const std::vector<MonthPoint>& points)
{
    auto* series = new QBarSeries;
    for (const MonthPoint& point : points) {
        auto* set = new QBarSet(point.label); // each bar's mark gives its figure
        set->append(drawnValue(point));
        set->setColor(QColor::fromRgba(point.rgb));
        set->setBorderColor(Qt::black);
        set->setLabelColor(Qt::black);
        series->append(set);
    }
    series->setLabelsVisible(true);
    series->setLabelsPrecision(15);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    return series;
}

QAbstractSeries* pieSeries(const std::vector<MonthPoint>& points)
{
    auto* series = new QPieSeries;
    for (const MonthPoint& point : points) {
        // A slice cannot be smaller than nothing: a month whose credit notes outweigh its
        // invoices keeps its figure in the legend and takes no room in the pie.
        QPieSlice* slice = series->append(markText(point), std::max(0.0, drawnValue(point)));
        slice->setColor(QColor::fromRgba(point.rgb));
        slice->setBorderColor(Qt::black);
        slice->setLabelVisible(slice->value() > 0);
        slice->setLabelPosition(QPieSlice::LabelOutside);
    }
    // A smaller pie leaves room around it for the marks of small months to spread out.
    series->setPieSize(0.6);
    return series;
}

// A slice's mark as the chart lays it out: at the end of an arm drawn out from the middle of the
// slice's edge, standing on the arm's short horizontal stroke, on the side the slice faces.
QRectF pieLabelRect(QPointF centre, double radius, const QPieSlice* slice, double armFactor)
{
    double angle = std::fmod(slice->startAngle() + slice->angleSpan() / 2, 360.0);
    if (angle < 0) angle += 360;
    // The chart never lets an arm point straight down.
    if (angle > 170 && angle < 180) angle = 170;
    if (angle > 180 && angle < 190) angle = 190;
    const double radians = qDegreesToRadians(angle);
    const QPointF armEnd = centre + radius * (1 + armFactor) * QPointF(std::sin(radians), -std::cos(radians));
    const QFontMetricsF metrics(slice->labelFont());
    QRectF rect(QPointF(), QSizeF(metrics.horizontalAdvance(slice->label()), metrics.height()));
    if (angle < 180)
        rect.moveBottomLeft(armEnd);
    else
        rect.moveBottomRight(armEnd);
    return rect;
}

// The marks of small neighbouring months would sit on one another: each mark's arm is drawn out,
// a step at a time, until the mark clears those already placed and stays inside the plot area.
void spreadPieLabels(QChart* chart, QPieSeries* series)
{
    const QRectF plot = chart->plotArea();
    if (plot.isEmpty()) return;
    const QPointF centre(plot.left() + plot.width() * series->horizontalPosition(),
                         plot.top() + plot.height() * series->verticalPosition());
    const double radius = std::min(plot.width(), plot.height()) / 2 * series->pieSize();
    // The chart shows no mark that leaves the plot area.
    const QRectF& bounds = plot;
    std::vector<QRectF> placed;
    for (QPieSlice* slice : series->slices()) {
        if (!slice->isLabelVisible()) continue;
        double chosen = PieArmShortest;
        double leastOverlap = std::numeric_limits<double>::max();
        for (int step = 0; step < PieArmSteps; ++step) {
            const double arm = PieArmShortest + step * PieArmStep;
            const QRectF rect = pieLabelRect(centre, radius, slice, arm).adjusted(-2, -2, 2, 2);
            double overlap = bounds.contains(rect) ? 0 : 1e12; // a hidden mark is the worst
            for (const QRectF& other : placed) {
                const QRectF common = rect.intersected(other);
                overlap += common.width() * common.height();
            }
            if (overlap < leastOverlap) {
                leastOverlap = overlap;
                chosen = arm;
            }
            if (overlap == 0) break;
        }
        slice->setLabelArmLengthFactor(chosen);
        placed.push_back(pieLabelRect(centre, radius, slice, chosen).adjusted(-2, -2, 2, 2));
    }
}

// Draws a chart off screen into an image of `size` pixels (the print's picture).
QImage chartImage(const std::vector<MonthPoint>& points, TfrmStatistiche::ChartKind kind, const QSize& size)
{
    QGraphicsScene scene;
    QChart* chart = NewIncomeChart(points, kind);
    scene.addItem(chart); // the scene owns and deletes it
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    chart->layout()->activate();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

} // namespace

QChart* NewIncomeChart(const std::vector<MonthPoint>& points, TfrmStatistiche::ChartKind kind)
{
    auto* chart = new QChart;
    chart->setTitle(ChartTitle);
    QFont titleFont(QStringLiteral("Verdana"), 20, QFont::Bold);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(TitleColour);
    chart->setBackgroundBrush(QColor(0xF3, 0xF7, 0xFB));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setVisible(true);
    QFont legendFont = chart->legend()->font();
    legendFont.setPointSizeF(8); // twelve entries with their figures on one line
    chart->legend()->setFont(legendFont);
    if (points.empty()) return chart;
    QAbstractSeries* series =
        kind == TfrmStatistiche::ChartKind::Bars ? barSeries(points) : pieSeries(points);
    series->setName(QStringLiteral("Series1"));
    chart->addSeries(series);
    if (auto* pie = qobject_cast<QPieSeries*>(series))
        QObject::connect(chart, &QChart::plotAreaChanged, pie, [chart, pie] { spreadPieLabels(chart, pie); });
    // The legend names the months; the marks give the figures.
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && i < qsizetype(points.size()); ++i)
        markers[i]->setLabel(points[size_t(i)].label);
    if (kind == TfrmStatistiche::ChartKind::Bars) {
        auto* months = new QBarCategoryAxis;
        months->append(QStringLiteral("Incassi mensili"));
        auto* euros = new QValueAxis;
        euros->setLabelFormat(QStringLiteral("%.0f"));
        chart->addAxis(months, Qt::AlignBottom);
        chart->addAxis(euros, Qt::AlignLeft);
        series->attachAxis(months);
        series->attachAxis(euros);
        // Zero always shows, and a year without invoices still gets a scale.
        double low = 0;
        double high = 0;
        for (const MonthPoint& point : points) {
            low = std::min(low, drawnValue(point));
            high = std::max(high, drawnValue(point));
        }
        euros->setRange(low, low == high ? 10 : high);
        euros->applyNiceNumbers();
    }
    return chart;
}

TfrmStatistiche::TfrmStatistiche(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(Caption);
    setWindowState(Qt::WindowMaximized);

    // The year panel.
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    QLabel* lblApri = NewNamedLabel(panAvvio, QStringLiteral("lblApri"),
                                    QStringLiteral("Indicare l'anno solare e premere Apri."));
    txtAnno = new QLineEdit(panAvvio);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    btnApri = NewButton(panAvvio, QStringLiteral("btnApri"), QStringLiteral("Apri"));
    SetupYearEdit(txtAnno, btnApri);
    txtAnno->setFixedWidth(txtAnno->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    imgGuida =
        NewIconButton(panAvvio, QStringLiteral("imgGuida"), Glyph::Help, 40, [this] { imgGuidaClick(); });
    imgEsci = NewIconButton(panAvvio, QStringLiteral("imgEsci"), Glyph::Exit, 40, [this] { imgEsciClick(); });
    lblFile = NewNamedLabel(panAvvio, QStringLiteral("lblFile"), QString());
    lblFile->hide();
    for (int month = 1; month <= 12; ++month) {
        QLabel*& label = memMesi[static_cast<size_t>(month - 1)];
        label = NewNamedLabel(panAvvio, QStringLiteral("mem") + MonthName(month), QStringLiteral("0"));
        label->hide();
    }
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("Anno:"), panAvvio));
    yearRow->addWidget(txtAnno);
    yearRow->addWidget(btnApri);
    yearRow->addStretch();
    auto* yearIcons = new QHBoxLayout;
    yearIcons->addWidget(imgGuida);
    yearIcons->addStretch();
    yearIcons->addWidget(imgEsci);
    auto* yearLayout = new QVBoxLayout(panAvvio);
    yearLayout->addStretch();
    yearLayout->addWidget(lblApri);
    yearLayout->addLayout(yearRow);
    yearLayout->addStretch();
    yearLayout->addLayout(yearIcons);

    // The chart panel.
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    lblTitolo =
        NewNamedLabel(panContainer, QStringLiteral("lblTitolo"),
                      QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno solare."));
    QLabel* rigo04 =
        NewNamedLabel(panContainer, QStringLiteral("lblRigo04"),
                      QStringLiteral("Il presente grafico statistico mostra gli incassi al lordo dell'IVA "
                                     "relativi a ciascun mese dell'anno in base alle fatture emesse."),
                      true);
    QLabel* rigo05 =
        NewNamedLabel(panContainer, QStringLiteral("lblRigo05"),
                      QStringLiteral("Servirsi dei pulsanti in calce per visualizzare il tipo di grafico "
                                     "desiderato e per mandarlo in stampa."),
                      true);
    ChartStats = new QChartView(NewIncomeChart({}, m_kind), panContainer);
    ChartStats->setObjectName(QStringLiteral("ChartStats"));
    ChartStats->setRenderHint(QPainter::Antialiasing);
    QLabel* foot = NewNamedLabel(panContainer, QStringLiteral("lblPiede"), FootText);
    foot->setStyleSheet(QStringLiteral("color: #7294F9; font-family: Verdana; font-weight: bold;"));
    foot->setAlignment(Qt::AlignCenter);
    lblEsclusi = NewNamedLabel(panContainer, QStringLiteral("lblEsclusi"), QString(), true);
    lblEsclusi->hide();
    btnTorta =
        NewButton(panContainer, QStringLiteral("btnTorta"), QStringLiteral("Visualizza grafico a torta"));
    btnBarre =
        NewButton(panContainer, QStringLiteral("btnBarre"), QStringLiteral("Visualizza grafico a barre"));
    btnStampa = NewButton(panContainer, QStringLiteral("btnStampa"), QStringLiteral("Stampa grafico"));
    btnEsci = NewButton(panContainer, QStringLiteral("btnEsci"), QStringLiteral("Esci"));
    cmdGuida =
        NewIconButton(panContainer, QStringLiteral("cmdGuida"), Glyph::Help, 32, [this] { imgGuidaClick(); });
    panInfo = NewNamedLabel(panContainer, QStringLiteral("panInfo"),
                            QStringLiteral("Grafico statistico delle vendite annuali."));
    auto* buttons = new QHBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(btnBarre), static_cast<QWidget*>(btnTorta),
                            static_cast<QWidget*>(btnStampa), static_cast<QWidget*>(btnEsci)})
        buttons->addWidget(widget);
    buttons->addStretch();
    buttons->addWidget(cmdGuida);
    auto* chartLayout = new QVBoxLayout(panContainer);
    chartLayout->addWidget(lblTitolo);
    chartLayout->addWidget(rigo04);
    chartLayout->addWidget(rigo05);
    chartLayout->addWidget(ChartStats, 1);
    chartLayout->addWidget(foot);
    chartLayout->addWidget(lblEsclusi);
    chartLayout->addLayout(buttons);
    chartLayout->addWidget(panInfo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panAvvio);
    layout->addWidget(panContainer);
    panContainer->hide();

    m_hints = new HintLine(panInfo);
    m_hints->setHint(btnTorta,
                     QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a "
                                    "torta."));
    m_hints->setHint(btnBarre,
                     QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a "
                                    "barre."));
    m_hints->setHint(btnStampa, QStringLiteral("Stampa il grafico corrente."));
    m_hints->setHint(btnEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    m_hints->setHint(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    for (QWidget* background : {static_cast<QWidget*>(this), panContainer, static_cast<QWidget*>(ChartStats)})
        m_hints->addBackground(background);

    connect(btnApri, &QPushButton::clicked, this, [this] { btnApriClick(); });
    connect(btnBarre, &QPushButton::clicked, this, [this] { btnBarreClick(); });
    connect(btnTorta, &QPushButton::clicked, this, [this] { btnTortaClick(); });
    connect(btnStampa, &QPushButton::clicked, this, [this] { btnStampaClick(); });
    connect(btnEsci, &QPushButton::clicked, this, [this] { btnEsciClick(); });
}

void TfrmStatistiche::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmStatistiche::FormShow()
{
    txtAnno->setText(CurrentYearText());
    m_points.clear();
    drawChart();
    panContainer->hide();
    panAvvio->show();
    txtAnno->setFocus();
}

void TfrmStatistiche::btnApriClick()
{
    if (!CheckYearEdit(txtAnno)) return;
    lblFile->setText(InvoiceFilePath());
    lblTitolo->setText(QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno ") +
                       TrimText(txtAnno->text()) + u'.');
    MonthlyIncome income;
    try {
        income = ReadMonthlyIncome(TrimText(lblFile->text()), txtAnno->text());
    } catch (const ArchiveError&) {
        // The year panel stays; the chart drawn before is not touched.
        ShowMessage(ArchiveFailureText());
        return;
    }
    m_points = income.points();
    m_skipped = income.skipped;
    for (size_t month = 0; month < m_points.size(); ++month)
        memMesi[month]->setText(m_points[month].text());
    lblEsclusi->setText(UnreadableInvoicesText(m_skipped, ChartPlace));
    lblEsclusi->setVisible(m_skipped > 0);
    drawChart();
    panAvvio->hide();
    panContainer->show();
    if (m_skipped > 0) ShowWarningBox(UnreadableInvoicesText(m_skipped, ChartPlace));
}

void TfrmStatistiche::btnBarreClick()
{
    setKind(ChartKind::Bars);
}

void TfrmStatistiche::btnTortaClick()
{
    setKind(ChartKind::Pie);
}

void TfrmStatistiche::setKind(ChartKind kind)
{
    if (kind == m_kind) return;
    m_kind = kind;
    drawChart();
}

void TfrmStatistiche::drawChart()
{
    QChart* old = ChartStats->chart();
    ChartStats->setChart(NewIncomeChart(m_points, m_kind));
    delete old; // the view gives up the chart it showed without deleting it
}

Report TfrmStatistiche::chartReport() const
{
    Report report;
    report.setPage(QPageSize::A4, QPageLayout::Landscape, 10);
    report.setTitle(ChartTitle);
    ReportBand& page = report.addFixedPage();
    const QRectF area = report.pageLayout().paintRect(QPageLayout::Millimeter);
    const double width = area.width();
    const double figuresLeft = width - 70;

    // The chart carries its own title; the page says which year it shows.
    page.addText(QStringLiteral("txtTitolo"), QRectF(0, 0, width, 8),
                 ReportFont{QStringLiteral("Verdana"), 11, true}, Qt::AlignCenter,
                 TrimText(lblTitolo->text()));
    const QRectF chartBox(0, 12, figuresLeft - 5, 158);
    ReportObject& picture = page.addPicture(QStringLiteral("imgGrafico"), chartBox);
    // Drawn at 5 pixels a millimetre: sharp on paper, with the chart's fonts at a readable size.
    picture.image = chartImage(m_points, m_kind, (chartBox.size() * 5).toSize());

    page.addText(QStringLiteral("txtIncassi"), QRectF(figuresLeft, 20, 70, 8),
                 ReportFont{QStringLiteral("Verdana"), 10, true}, Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("Incassi mensili:"));
    for (size_t month = 0; month < m_points.size(); ++month) {
        const MonthPoint& point = m_points[month];
        const QString name = QStringLiteral("txtMese%1").arg(month + 1, 2, 10, QLatin1Char('0'));
        const double top = 30 + 10.0 * double(month);
        page.addRectangle(QStringLiteral("shpMese%1").arg(month + 1, 2, 10, QLatin1Char('0')),
                          QRectF(figuresLeft, top + 2, 4, 4), QColor::fromRgba(point.rgb), true);
        page.addText(name, QRectF(figuresLeft + 6, top, 64, 8), ReportFont{QStringLiteral("Courier New"), 10},
                     Qt::AlignLeft | Qt::AlignVCenter,
                     ColumnText(point.label, 10) + QStringLiteral(" € ") + point.text());
    }
    page.addText(QStringLiteral("txtEsclusi"), QRectF(0, 172, width, 8),
                 ReportFont{QStringLiteral("Verdana"), 9}, Qt::AlignLeft | Qt::AlignVCenter,
                 UnreadableInvoicesText(m_skipped, ChartPlace));
    ReportObject& foot =
        page.addText(QStringLiteral("txtPiede"), QRectF(0, 181, width, 8),
                     ReportFont{QStringLiteral("Verdana"), 10, true}, Qt::AlignCenter, FootText);
    foot.color = FootColour;
    return report;
}

void TfrmStatistiche::btnStampaClick()
{
    if (!AskYesNo(QStringLiteral("Si vuole stampare il presente grafico statistico?"))) return;
    const std::optional<QString> answer = platform().inputQuery(
        QStringLiteral("Numero copie da stampare"), QStringLiteral("Copie:"), QStringLiteral("1"));
    if (!answer) return;
    const std::optional<int> copies = CopiesAnswer(*answer);
    if (!copies) {
        ShowWarningBox(CopiesTooManyText());
        return;
    }
    if (*copies == 0) return; // no copy asked for, nothing to print
    try {
        // Printed wide whatever the dialog chose: the report's page is landscape. The dialog
        // opens on the copies asked for; the printer makes them from one job.
        chartReport().print(this, *copies);
    } catch (const ReportError&) {
        ShowErrorBox(PrintFailureText());
    }
}

void TfrmStatistiche::imgGuidaClick()
{
    ShowHelp(this, IncomeChartHelpTitle, IncomeChartHelpParagraphs());
}

void TfrmStatistiche::closeEvent(QCloseEvent* event)
{
    ShowInstead(Forms::find(QStringLiteral("frmAvvio")), this);
    event->accept();
}
