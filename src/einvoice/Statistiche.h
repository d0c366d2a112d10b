#pragma once

#include "IncomeFigures.h"

#include <ui/Report.h>
#include <ui/WindowLook.h>

#include <QRectF>
#include <QWidget>
#include <array>

class ClickableLabel;
class HintLine;
class QLabel;
class QLineEdit;
class QPushButton;

class QChart;
class QChartView;
class QLegend;

// The statistics chart: the user types a calendar year and "Apri" draws the invoiced totals of
// each of its months, rounded to whole euros, as bars or as a pie, which can be printed. A
// long-lived window shown by the electronic-invoice menu; closing it shows the main menu.
class TfrmStatistiche : public QWidget
{
public:
    enum class ChartKind
    {
        Bars,
        Pie
    };

    explicit TfrmStatistiche(QWidget* parent = nullptr);

    // Year panel.
    QWidget* panAvvio;
    QLineEdit* txtAnno;
    QPushButton* btnApri;
    ClickableLabel* imgGuida;
    ClickableLabel* imgEsci;
    QLabel* lblFile;
    std::array<QLabel*, 12> memMesi; // memGennaio .. memDicembre: each month's rounded sum
    // Chart panel.
    QWidget* panContainer;
    QLabel* lblTitolo;
    QChartView* ChartStats;
    QLabel* lblEsclusi;     // shown only when invoices were left out of the chart
    QLabel* lblMesiEsclusi; // shown only beside a pie that leaves months below zero out
    QPushButton* btnTorta;
    QPushButton* btnBarre;
    QPushButton* btnStampa;
    QPushButton* btnEsci;
    ClickableLabel* cmdGuida;
    QLabel* panInfo;

    void FormShow();
    void btnApriClick();
    void btnBarreClick();
    void btnTortaClick();
    void btnStampaClick();
    void btnEsciClick() { close(); }
    void imgEsciClick() { close(); }
    void imgGuidaClick();

    // The kind drawn; it outlives the window's closing and starts as bars.
    ChartKind chartKind() const { return m_kind; }
    // The points drawn (empty on the year panel).
    const std::vector<MonthPoint>& points() const { return m_points; }
    // The print of the chart shown: one landscape page with the chart and the monthly figures.
    Report chartReport() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setKind(ChartKind kind);
    void drawChart();
    // The months the chart drawn leaves out, as told beside it and on paper; empty for none.
    QString leftOutOfChart() const;

    ChartKind m_kind = ChartKind::Bars;
    std::vector<MonthPoint> m_points;
    int m_skipped = 0;
    HintLine* m_hints = nullptr;
};

// What the statistics window's design states about its look, beyond the chart's own: the band
// `bkgSezione01` behind the invoice picture and the title lines of the chart panel.
WindowLook StatisticsLook();

// A mark of the chart, a bar's or a slice's: its text and where it stands, in the chart's
// coordinates.
struct ChartMark
{
    QString text;
    QRectF rect;
};
// The marks the chart shows, as last laid out.
std::vector<ChartMark> ChartMarks(const QChart* chart);
// How deep a bar is drawn, in pixels, when each bar has `room` pixels of the row: what lies
// behind its front stands that far up and to the right of it, within its room.
double BarDepth(double room);
// Gives a chart off screen its size and lays it out, marks included (the print's picture).
void LayOutChart(QChart* chart, const QSizeF& size);

// Gives `legend` a title: `text` in bold at its top left, over its entries.
void AddLegendTitle(QLegend* legend, const QString& text);

// The chart of the twelve months in the kind asked for, owned by the caller (a view or a print).
QChart* NewIncomeChart(const std::vector<MonthPoint>& points, TfrmStatistiche::ChartKind kind);
