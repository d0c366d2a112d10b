#include "Statistiche.h"

#include "FattureXMLHelp.h"
#include "InvoiceRecord.h"

#include <shell/Guida.h>
#include <ui/ClickableLabel.h>
#include <ui/DialogFrame.h>
#include <ui/Forms.h>
#include <ui/HintLine.h>
#include <ui/Platform.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>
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
#include <QFontMetricsF>
#include <QFrame>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <functional>

#include <cmath>
#include <limits>

namespace {

const QString Caption = QStringLiteral(" Brindel 3.0 - Grafici statistici fatturato");
const QString ChartTitle = QStringLiteral("Grafici statistici fatturato");
const QString FootText = QStringLiteral("Tutti gli importi sono arrotondati all'euro");
const QString ChartPlace = QStringLiteral("nel grafico");
const QColor TitleColour(0xD0, 0x44, 0x98);
const QColor FootColour(0x72, 0x94, 0xF9);
// Where the pie's marks stand: a short arm out of each slice, as a part of the radius; a gap of
// pixels between the arm's end and the column of marks. The smallest point size a mark of either
// chart may take to fit, and the pixels kept free around a mark's text.
constexpr double PieArm = 0.15;
constexpr double PieMarkGap = 8;
constexpr double MarkSmallest = 6;
constexpr double MarkSpacing = 2;
// Marks that only shrink settle within a few placings; this bounds them whatever the chart does.
constexpr int MarkPassesAtMost = 32;
// The chart is drawn three-dimensional in an orthogonal projection: what lies behind the front
// stands up and to the right of it, ChartDepth pixels deep (less where the bars stand closer,
// BarDepth). The pie is seen from above at a slant: it is PieSlant as high as it is wide, and
// its rim is PieRim of its radius thick. A face turned up is drawn lighter than the front, a face
// turned aside darker.
constexpr double ChartDepth = 14;
constexpr double PieSlant = 0.55;
constexpr double PieRim = 0.16;
constexpr int TopShade = 130;
constexpr int SideShade = 150;
const QColor WallColour(0xFF, 0xFF, 0xFF);
const QColor FloorColour(0xE2, 0xE6, 0xEB);
const QColor WallEdgeColour(0x90, 0x90, 0x90);
const QColor GridColour(0xC8, 0xC8, 0xC8);
// The window's pictures and the band behind the chart panel's title lines (the chart's own
// background colour).
constexpr QSize BannerSize(720, 64);
constexpr QSize DecorationSize(312, 240);
constexpr QSize InvoicePictureSize(56, 56);
constexpr QRgb ChartBackground = 0xFFF3F7FB;
// The least room of the chart: the legend names the twelve months whole on its one line, and a
// year's marks stand whole beside the pie and over the bars, clear of the title and the legend
// (found by laying charts out at ever smaller sizes).
constexpr QSize ChartLeastSize(900, 290);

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
        auto* set = new QBarSet(point.label);
        set->append(drawnValue(point));
        set->setColor(QColor::fromRgba(point.rgb));
        set->setBorderColor(Qt::black);
        series->append(set);
    }
    series->setLabelsVisible(false); // the window draws the marks itself
    return series;
}

QAbstractSeries* pieSeries(const std::vector<MonthPoint>& points)
{
    auto* series = new QPieSeries;
    for (const MonthPoint& point : points) {
        // A slice cannot be smaller than nothing: a month below zero takes no room in the pie,
        // and the window and the print name it beside the pie (PieLeftOutText).
        const double value = std::max(0.0, drawnValue(point));
        QPieSlice* slice = series->append(markText(point), value);
        slice->setColor(QColor::fromRgba(point.rgb));
        slice->setBorderColor(Qt::black);
        // A slice of nothing has no edge either: drawn, its border would be a stray line out of
        // the centre (all of them on one line when no month is above zero).
        if (value <= 0) slice->setPen(Qt::NoPen);
        slice->setLabelVisible(false); // the window draws the marks itself
    }
    // A smaller pie leaves room beside it for the columns of marks.
    series->setPieSize(0.6);
    return series;
}

QColor topShade(const QColor& colour)
{
    return colour.lighter(TopShade);
}

QColor sideShade(const QColor& colour)
{
    return colour.darker(SideShade);
}

// Each bar's room as the chart lays it out, from zero to its value: its one category holds the
// bars side by side over the bar width, centred on the category. The bar drawn fills its room
// with its front and the depth behind it.
std::vector<QRectF> barRooms(QChart* chart, QBarSeries* series)
{
    std::vector<QRectF> rooms;
    const double share = series->barWidth() / double(series->count());
    for (qsizetype i = 0; i < series->count(); ++i) {
        const double left = -series->barWidth() / 2 + double(i) * share;
        rooms.push_back(QRectF(chart->mapToPosition({left, 0}, series),
                               chart->mapToPosition({left + share, series->barSets()[i]->at(0)}, series))
                            .normalized());
    }
    return rooms;
}

// Where the pie stands in the plot: the ellipse of its top face, and the rim below it.
struct PieShape
{
    QRectF top;
    double rim;

    // The point in the direction `angle` (degrees clockwise from straight up) at `reach` times
    // the radius from the centre, on the top face or at the foot of the rim.
    QPointF at(double angle, double reach, bool foot) const
    {
        const double radians = qDegreesToRadians(angle);
        return top.center() + QPointF(top.width() / 2 * reach * std::sin(radians),
                                      -top.height() / 2 * reach * std::cos(radians) + (foot ? rim : 0));
    }
};

PieShape pieShape(const QRectF& plot, const QPieSeries* series)
{
    const double radius =
        series->pieSize() * std::min(plot.width() / 2, plot.height() / (2 * PieSlant + PieRim));
    const QPointF centre(plot.left() + plot.width() * series->horizontalPosition(),
                         plot.top() + plot.height() * series->verticalPosition() - radius * PieRim / 2);
    const QSizeF size(2 * radius, 2 * radius * PieSlant);
    return {QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), radius * PieRim};
}

// A picture the window draws over the chart, at `z` among the chart's own items. Its bounds are
// held, not computed: the scene files each item under the bounds it had when the item last said
// they would change, and takes it out of its files again under the bounds it has then. Bounds
// that followed the chart's plot by themselves would have moved before the item said so (the
// plot changes first, then the chart tells it), leaving the item filed where the scene looks for
// it after it is deleted. So the bounds change only in setBounds, right after saying so, and
// never while the item works out what it draws.
class ChartLayer : public QGraphicsItem
{
public:
    ChartLayer(QChart* chart, qreal z) : QGraphicsItem(chart), m_chart(chart)
    {
        setZValue(z);
        setAcceptedMouseButtons(Qt::NoButton);
    }

    QRectF boundingRect() const override { return m_bounds; }

protected:
    void setBounds(const QRectF& bounds)
    {
        if (bounds != m_bounds) {
            prepareGeometryChange();
            m_bounds = bounds;
        }
        update();
    }

    QChart* m_chart;

private:
    QRectF m_bounds;
};

// The value axis's lines: at round steps from zero (1, 2 or 5 times a power of ten, a whole euro
// at least), four or five across the range; lines spread evenly over a range that is not round
// would stand at fractions their whole-euro labels round away. An axis that reaches below zero
// reaches down to a line there, so that a month below zero has figures beside it: the first line
// under zero could otherwise lie beyond the axis's end.
struct AxisLines
{
    double low; // the axis's low end
    double step;
};

AxisLines RoundAxisLines(double low, double high)
{
    const auto stepOver = [](double range) {
        const double rough = range / 4;
        if (rough <= 1) return 1.0;
        const double power = std::pow(10.0, std::floor(std::log10(rough)));
        for (const double factor : {1.0, 2.0, 5.0})
            if (factor * power >= rough) return factor * power;
        return 10 * power;
    };
    double step = stepOver(high - low);
    // Lowering the end widens the range, which may call for a larger step: it settles in a round
    // or two, the steps only growing.
    for (int round = 0; round < 8 && low < 0; ++round) {
        low = std::floor(low / step) * step;
        const double wider = stepOver(high - low);
        if (wider == step) break;
        step = wider;
    }
    return {low, step};
}

void RoundAxisSteps(QValueAxis* axis)
{
    const AxisLines lines = RoundAxisLines(axis->min(), axis->max());
    if (lines.low != axis->min()) axis->setMin(lines.low);
    axis->setTickAnchor(0);
    axis->setTickType(QValueAxis::TicksDynamic);
    if (axis->tickInterval() != lines.step) axis->setTickInterval(lines.step);
}

// The bars drawn solid, in place of the chart's flat ones: the walls behind them with the value
// axis's grid, then each bar's front with its top face above it and its side face at its right.
class SolidBars : public ChartLayer
{
public:
    SolidBars(QChart* chart, QBarSeries* series, QValueAxis* axis)
        // Over the chart's own flat bars: the walls cover the whole plot, the bars stand on them.
        : ChartLayer(chart, 4.5), m_series(series), m_axis(axis)
    {
        const auto follow = [this] {
            setBounds(m_chart->plotArea().adjusted(-1, -ChartDepth - 1, ChartDepth + 1, 1));
        };
        QObject::connect(chart, &QChart::plotAreaChanged, chart, follow);
        follow();
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF plot = m_chart->plotArea();
        const std::vector<QRectF> rooms = barRooms(m_chart, m_series);
        if (plot.isEmpty() || rooms.empty()) return;
        const double depth = BarDepth(rooms.front().width());
        const QPointF back(depth, -depth);
        const auto behind = [&](const QPolygonF& front) {
            QPolygonF face = front;
            face.append(front.last() + back);
            face.append(front.first() + back);
            return face;
        };

        painter->setPen(QPen(WallEdgeColour, 1));
        painter->setBrush(WallColour);
        painter->drawRect(plot.translated(back));
        painter->setBrush(FloorColour);
        painter->drawPolygon(behind({plot.bottomLeft(), plot.topLeft()}));
        painter->drawPolygon(behind({plot.bottomRight(), plot.bottomLeft()}));
        // Each line of the value axis within the plot's edges across the left wall and along the
        // back one.
        painter->setPen(QPen(GridColour, 1));
        const double step = m_axis->tickInterval();
        for (double value = std::ceil(m_axis->min() / step) * step; step > 0 && value < m_axis->max();
             value += step) {
            if (value <= m_axis->min()) continue;
            const QPointF left(plot.left(), m_chart->mapToPosition({0, value}, m_series).y());
            painter->drawPolyline(QPolygonF{left, left + back, QPointF(plot.right(), left.y()) + back});
        }

        painter->setPen(QPen(Qt::black, 1));
        for (size_t i = 0; i < rooms.size(); ++i) {
            const QColor colour = m_series->barSets()[qsizetype(i)]->color();
            const QRectF front = rooms[i].adjusted(0, 0, -depth, 0);
            painter->setBrush(topShade(colour));
            painter->drawPolygon(behind({front.topRight(), front.topLeft()}));
            painter->setBrush(sideShade(colour));
            painter->drawPolygon(behind({front.bottomRight(), front.topRight()}));
            painter->setBrush(colour);
            painter->drawRect(front);
        }
    }

private:
    QBarSeries* m_series;
    QValueAxis* m_axis;
};

// The pie drawn solid, in place of the chart's flat one: the rim under the slices' edges that
// face the viewer, then the slices on the top face.
class SolidPie : public ChartLayer
{
public:
    SolidPie(QChart* chart, QPieSeries* series) : ChartLayer(chart, 2.5), m_series(series)
    {
        // The chart's own flat pie gives way; the series keeps its slices, legend and geometry.
        series->setOpacity(0);
        const auto follow = [this] { setBounds(m_chart->plotArea()); };
        QObject::connect(chart, &QChart::plotAreaChanged, chart, follow);
        follow();
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF plot = m_chart->plotArea();
        if (plot.isEmpty()) return;
        const PieShape shape = pieShape(plot, m_series);
        const QRectF foot = shape.top.translated(0, shape.rim);
        painter->setPen(QPen(Qt::black, 1));
        // The painter's angles run counter-clockwise from three o'clock; the rim shows under the
        // lower half of the ellipse, from 180 to 360 degrees.
        const auto from = [](const QPieSlice* slice) {
            return 90 - slice->startAngle() - slice->angleSpan();
        };
        for (QPieSlice* slice : m_series->slices()) {
            if (slice->value() <= 0) continue;
            for (double turn = -720; turn <= 0; turn += 360) {
                const double start = std::max(from(slice), 180 + turn);
                const double end = std::min(from(slice) + slice->angleSpan(), 360 + turn);
                if (start >= end) continue;
                QPainterPath side;
                side.arcMoveTo(shape.top, start);
                side.arcTo(shape.top, start, end - start);
                side.arcTo(foot, end, start - end);
                side.closeSubpath();
                painter->setBrush(sideShade(slice->color()));
                painter->drawPath(side);
            }
        }
        for (QPieSlice* slice : m_series->slices()) {
            if (slice->value() <= 0) continue;
            QPainterPath face;
            if (slice->angleSpan() >= 360) {
                face.addEllipse(shape.top); // the one slice: no edge out of the centre
            } else {
                face.moveTo(shape.top.center());
                face.arcTo(shape.top, from(slice), slice->angleSpan());
                face.closeSubpath();
            }
            painter->setBrush(slice->color());
            painter->drawPath(face);
        }
    }

private:
    QPieSeries* m_series;
};

// The marks giving the figures, drawn over the chart by the window itself: the chart would stand
// the marks of neighbouring months on one another. Each kind lays its marks out anew whenever the
// plot moves; a mark is drawn level, or reading upwards when it is `upright`.
class MarkLayer : public ChartLayer
{
public:
    explicit MarkLayer(QChart* chart) : ChartLayer(chart, 1000) // over the bars and slices
    {
        QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { layOut(); });
    }

    const std::vector<ChartMark>& marks() const { return m_marks; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setFont(m_font);
        painter->setPen(QPen(Qt::black, 1));
        for (const QPolygonF& leader : m_leaders)
            painter->drawPolyline(leader);
        for (const ChartMark& mark : m_marks) {
            if (!m_upright) {
                painter->drawText(mark.rect, Qt::AlignCenter, mark.text);
                continue;
            }
            painter->save();
            painter->translate(mark.rect.center());
            painter->rotate(-90);
            const QSizeF turned = mark.rect.size().transposed();
            painter->drawText(QRectF(QPointF(-turned.width() / 2, -turned.height() / 2), turned),
                              Qt::AlignCenter, mark.text);
            painter->restore();
        }
    }

    // Placing the bars' marks may widen the value axis, and the chart lays itself out again at
    // once, inside the axis's setRange, moving the plot under the marks being placed. That inner
    // call only notes the move; the marks are then placed again on the plot as it stands, until it
    // stands still. Within one layout the marks only ever shrink (a smaller font, upright), so
    // that a plot that grows back when they shrink cannot send them back and forth for ever.
    void layOut()
    {
        if (m_placing) {
            m_plotMoved = true;
            return;
        }
        m_placing = true;
        m_settling = false;
        m_upright = false;
        for (int pass = 0; pass < MarkPassesAtMost; ++pass) {
            m_plotMoved = false;
            placeOnce();
            if (!m_plotMoved) break;
            m_settling = true;
        }
        m_placing = false;
    }

protected:
    // Puts the marks (and any lines leading to them) into the plot.
    virtual void place(const QRectF& plot) = 0;

    // Whether the marks placed last time were drawn reading upwards and must stay so: once the
    // plot moved under them within one layout.
    bool stayUpright() const { return m_settling && m_upright; }

    // Sets the marks' font: the one given, made smaller down to the smallest size until the marks
    // fit with it; tells whether they do. Placed again within one layout, they start from the
    // font they had.
    bool shrinkToFit(const QFont& font, const std::function<bool(const QFontMetricsF&)>& fits)
    {
        if (!m_settling || m_font.pointSizeF() > font.pointSizeF()) m_font = font;
        for (;;) {
            if (fits(QFontMetricsF(m_font))) return true;
            if (m_font.pointSizeF() <= MarkSmallest) return false;
            m_font.setPointSizeF(std::max(MarkSmallest, m_font.pointSizeF() - 0.5));
        }
    }

    QFont m_font;
    bool m_upright = false;
    std::vector<ChartMark> m_marks;
    std::vector<QPolygonF> m_leaders;

private:
    // Placing may lay the chart out again (a widened axis), so the layer's bounds change only
    // once the marks stand.
    void placeOnce()
    {
        m_marks.clear();
        m_leaders.clear();
        const QRectF plot = m_chart->plotArea();
        if (!plot.isEmpty()) place(plot);
        QRectF bounds;
        for (const ChartMark& mark : m_marks)
            bounds |= mark.rect;
        for (const QPolygonF& leader : m_leaders)
            bounds |= leader.boundingRect().adjusted(-1, -1, 1, 1);
        setBounds(bounds);
    }

    bool m_placing = false;   // the marks are being placed
    bool m_plotMoved = false; // the plot moved while they were
    bool m_settling = false;  // they are placed again within one layout
};

// The pie's marks: a mark stands in a column beside the pie, on the side its slice faces, as near
// the height of its slice as the marks above and below it allow, with a line leading to it from
// the slice's edge around the pie, never across it. When a column cannot hold its marks, they all
// take a smaller font.
class PieMarkLayer : public MarkLayer
{
public:
    PieMarkLayer(QChart* chart, QPieSeries* series) : MarkLayer(chart), m_series(series) {}

private:
    void place(const QRectF& plot) override
    {
        // The pie as drawn: a line leaves a slice that faces the viewer from the foot of its rim.
        const PieShape shape = pieShape(plot, m_series);
        const QPointF centre = shape.top.center();
        const double armRadius = shape.top.width() / 2 * (1 + PieArm);

        struct Pending
        {
            QString text;
            QPointF edge, armEnd; // on the slice's edge, and out of it
            bool right;
            double width = 0;
            double top = 0;
        };
        std::vector<Pending> pending;
        for (const QPieSlice* slice : m_series->slices()) {
            if (slice->value() <= 0) continue;
            const double angle = std::fmod(slice->startAngle() + slice->angleSpan() / 2, 360.0);
            const bool facing = angle > 90 && angle < 270;
            pending.push_back(
                {slice->label(), shape.at(angle, 1, facing), shape.at(angle, 1 + PieArm, facing), angle < 180});
        }
        if (pending.empty()) return;

        // Top to bottom in each column; marks of one height keep the slices' order round the pie.
        std::vector<Pending*> columns[2];
        for (Pending& mark : pending)
            columns[mark.right ? 1 : 0].push_back(&mark);
        std::ranges::stable_sort(columns[0], std::ranges::greater{},
                                 [](const Pending* m) { return m->armEnd.y(); });
        std::ranges::reverse(columns[0]);
        std::ranges::stable_sort(columns[1], std::ranges::less{},
                                 [](const Pending* m) { return m->armEnd.y(); });

        const double leftRoom = centre.x() - armRadius - PieMarkGap - plot.left();
        const double rightRoom = plot.right() - (centre.x() + armRadius + PieMarkGap);
        shrinkToFit(m_series->slices().first()->labelFont(), [&](const QFontMetricsF& metrics) {
            for (const Pending& mark : pending)
                if (metrics.horizontalAdvance(mark.text) + MarkSpacing > (mark.right ? rightRoom : leftRoom))
                    return false;
            for (const auto& column : columns)
                if (double(column.size()) * (metrics.height() + MarkSpacing) > plot.height()) return false;
            return true;
        });
        const QFontMetricsF metrics(m_font);
        const double rowHeight = metrics.height() + MarkSpacing;
        for (Pending& mark : pending)
            mark.width = metrics.horizontalAdvance(mark.text) + MarkSpacing;

        for (const auto& column : columns) {
            // Each mark as near its arm as it can, pushed down below the one above it, then back
            // up from the bottom of the plot.
            double floor = plot.top();
            for (Pending* mark : column) {
                mark->top = std::max(mark->armEnd.y() - rowHeight / 2, floor);
                floor = mark->top + rowHeight;
            }
            double ceiling = plot.bottom();
            for (auto it = column.rbegin(); it != column.rend(); ++it) {
                (*it)->top = std::min((*it)->top, ceiling - rowHeight);
                ceiling = (*it)->top;
            }
        }

        for (const Pending& mark : pending) {
            const double columnX = mark.right ? centre.x() + armRadius + PieMarkGap / 2
                                              : centre.x() - armRadius - PieMarkGap / 2;
            const double middle = mark.top + rowHeight / 2;
            const double left = mark.right ? columnX + PieMarkGap / 2 : columnX - PieMarkGap / 2 - mark.width;
            m_marks.push_back({mark.text, QRectF(left, mark.top, mark.width, rowHeight)});
            // Out of the slice, then away from the pie level with the arm's end, then along the
            // column's edge to the mark: no part of the line crosses the pie.
            m_leaders.push_back(QPolygonF{mark.edge, mark.armEnd, QPointF(columnX, mark.armEnd.y()),
                                          QPointF(columnX, middle),
                                          QPointF(mark.right ? left : left + mark.width, middle)});
        }
    }

    QPieSeries* m_series;
};

// The bars' marks: each figure stands centred over its bar's top face (under the bar for one going
// below zero), no wider than the bar's share of the row. When a figure does not fit there even in
// the smallest font, every figure is drawn reading upwards in the chart's own font, one bar's
// width apart. The value axis reaches as far beyond the bars as their marks need, so the marks
// stay inside the plot.
class BarMarkLayer : public MarkLayer
{
public:
    BarMarkLayer(QChart* chart, QBarSeries* series, QValueAxis* axis, QStringList texts)
        : MarkLayer(chart), m_series(series), m_axis(axis), m_texts(std::move(texts)), m_low(axis->min()),
          m_high(axis->max()), m_asked(m_low, m_high), m_set(m_asked)
    {
    }

private:
    void place(const QRectF& plot) override
    {
        const qsizetype count = std::min(qsizetype(m_series->count()), m_texts.size());
        if (count == 0) return;
        // The chart's own geometry of the bars: its one category holds them side by side over
        // the bar width, centred on the category.
        const double share = m_series->barWidth() / double(m_series->count());
        const auto at = [this](double x, double value) {
            return m_chart->mapToPosition({x, value}, m_series);
        };
        const double slot = at(share, 0).x() - at(0, 0).x();
        m_depth = BarDepth(slot);

        const QFont font = m_series->barSets().first()->labelFont();
        m_upright = stayUpright() || !shrinkToFit(font, [&](const QFontMetricsF& metrics) {
            for (qsizetype i = 0; i < count; ++i)
                if (metrics.horizontalAdvance(m_texts[i]) + MarkSpacing > slot) return false;
            return true;
        });
        if (m_upright) m_font = font;
        const QFontMetricsF metrics(m_font);
        std::vector<QSizeF> sizes;
        for (qsizetype i = 0; i < count; ++i) {
            const QSizeF level(metrics.horizontalAdvance(m_texts[i]) + MarkSpacing, metrics.height());
            sizes.push_back(m_upright ? level.transposed() : level);
        }

        widenAxis(plot, sizes);
        for (qsizetype i = 0; i < count; ++i) {
            const double value = m_series->barSets()[i]->at(0);
            const QPointF end = at(-m_series->barWidth() / 2 + (double(i) + 0.5) * share, value);
            const QSizeF size = sizes[size_t(i)];
            // Over the top face of a bar, under the front of a bar below zero.
            double top = value < 0 ? end.y() : end.y() - m_depth - size.height();
            // Only a plot too low for any figure leaves a mark over its bar's end.
            top = std::clamp(top, plot.top(), std::max(plot.top(), plot.bottom() - size.height()));
            m_marks.push_back({m_texts[i], QRectF(QPointF(end.x() - size.width() / 2, top), size)});
        }
    }

    using Range = std::pair<double, double>; // low, high

    // The height a bar's mark takes beyond its bar's end: above a bar, over its top face too. The
    // deepest face is reckoned with whatever the bars' width: a room that followed the width
    // would move the axis, whose labels move the plot and the width again.
    double markRoom(size_t bar, const std::vector<QSizeF>& sizes) const
    {
        return sizes[bar].height() + (m_series->barSets()[qsizetype(bar)]->at(0) >= 0 ? ChartDepth : 0);
    }

    // The range grown from `range` until each bar leaves its mark room within the plot. A bar of
    // `value` with a mark `room` pixels tall above it needs high - value to take room of the
    // plot's height: high >= (value * height - room * low) / (height - room), and likewise below
    // zero. Each end's growth shrinks the scale for the other; the rounds settle because the
    // tallest marks above and below fit in the plot together.
    Range roomFor(Range range, double height, const std::vector<QSizeF>& sizes) const
    {
        for (int round = 0; round < 100; ++round) {
            auto [low, high] = range;
            for (size_t i = 0; i < sizes.size(); ++i) {
                const double value = m_series->barSets()[qsizetype(i)]->at(0);
                const double room = markRoom(i, sizes);
                if (value >= 0)
                    high = std::max(high, (value * height - room * low) / (height - room));
                else
                    low = std::min(low, (value * height - room * high) / (height - room));
            }
            const bool settled = high - low <= (range.second - range.first) * (1 + 1e-9);
            range = {low, high};
            if (settled) break;
        }
        return range;
    }

    // Sets the value axis to the chart's own range, grown as far as the marks need, in round
    // figures where those leave the room too. Marks taller together than the plot leave the range
    // as it is.
    void widenAxis(const QRectF& plot, const std::vector<QSizeF>& sizes)
    {
        const double height = plot.height();
        double up = 0;
        double down = 0;
        for (size_t i = 0; i < sizes.size(); ++i) {
            double& side = m_series->barSets()[qsizetype(i)]->at(0) >= 0 ? up : down;
            side = std::max(side, markRoom(i, sizes));
        }
        const Range own(m_low, m_high);
        const Range asked = up + down < height ? roomFor(own, height, sizes) : own;
        // Set again only when asked for another range: setting it lays the chart out anew.
        if (asked == m_asked && Range(m_axis->min(), m_axis->max()) == m_set) return;
        m_asked = asked;
        Range range = asked;
        m_axis->setRange(range.first, range.second);
        // Rounding one end out shrinks the scale for the other: grow again from the round range.
        for (int round = 0; round < 4 && range != own; ++round) {
            m_axis->applyNiceNumbers();
            const Range nice(m_axis->min(), m_axis->max());
            range = roomFor(nice, height, sizes);
            if (range.first >= nice.first && range.second <= nice.second * (1 + 1e-9)) break;
            m_axis->setRange(range.first, range.second);
        }
        // Known before the axis's low end moves to its line, which lays the chart out again.
        m_set = {RoundAxisLines(m_axis->min(), m_axis->max()).low, m_axis->max()};
        RoundAxisSteps(m_axis);
    }

    QBarSeries* m_series;
    QValueAxis* m_axis;
    QStringList m_texts;
    double m_depth = 0;
    double m_low, m_high; // the chart's own range, before any room for the marks
    Range m_asked, m_set; // the range last asked for, and the axis's after it
};

// Draws a chart off screen into an image of `size` pixels (the print's picture).
QImage chartImage(const std::vector<MonthPoint>& points, TfrmStatistiche::ChartKind kind, const QSize& size)
{
    QGraphicsScene scene;
    QChart* chart = NewIncomeChart(points, kind);
    scene.addItem(chart); // the scene owns and deletes it
    LayOutChart(chart, size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

} // namespace

void AddLegendTitle(QLegend* legend, const QString& text)
{
    // The legend has no title of its own: the title stands at the top left of the legend, which
    // keeps a line of room above its entries for it, and moves with it.
    QFont font = legend->font();
    font.setBold(true);
    auto* title = new QGraphicsSimpleTextItem(text, legend);
    title->setFont(font);
    title->setBrush(legend->labelColor());
    title->setData(0, QStringLiteral("lgdTitolo"));
    QGraphicsLayout* entries = legend->layout();
    qreal left = 0, top = 0, right = 0, bottom = 0;
    entries->getContentsMargins(&left, &top, &right, &bottom);
    entries->setContentsMargins(left, top + QFontMetricsF(font).height() + 2, right, bottom);
    title->setPos(left, top);
}

WindowLook StatisticsLook()
{
    return {.clientSize = {},
            .backdrop = {},
            .panel = {},
            .panelSize = {},
            .fonts = {},
            .rects = {},
            .fills = {{QStringLiteral("bkgSezione01"), ChartBackground}}};
}

QChart* NewIncomeChart(const std::vector<MonthPoint>& points, TfrmStatistiche::ChartKind kind)
{
    auto* chart = new QChart;
    chart->setTitle(ChartTitle);
    QFont titleFont(QStringLiteral("Verdana"), 20, QFont::Bold);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(TitleColour);
    chart->setBackgroundBrush(QColor::fromRgba(ChartBackground));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setVisible(true);
    QFont legendFont = chart->legend()->font();
    legendFont.setPointSizeF(8); // twelve entries with their figures on one line
    chart->legend()->setFont(legendFont);
    AddLegendTitle(chart->legend(), QStringLiteral("Incassi mensili:"));
    if (points.empty()) return chart;
    QAbstractSeries* series =
        kind == TfrmStatistiche::ChartKind::Bars ? barSeries(points) : pieSeries(points);
    series->setName(QStringLiteral("Series1"));
    chart->addSeries(series);
    if (auto* pie = qobject_cast<QPieSeries*>(series)) {
        new SolidPie(chart, pie);
        new PieMarkLayer(chart, pie);
    }
    // The legend names the months; the marks give the figures.
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && i < qsizetype(points.size()); ++i)
        markers[i]->setLabel(points[size_t(i)].label);
    if (kind == TfrmStatistiche::ChartKind::Bars) {
        auto* months = new QBarCategoryAxis;
        months->append(QStringLiteral("Incassi mensili"));
        auto* euros = new QValueAxis;
        euros->setLabelFormat(QStringLiteral("%.0f"));
        // The walls behind the bars carry the grid; the plot leaves room above and at the right
        // for the depth.
        months->setGridLineVisible(false);
        euros->setGridLineVisible(false);
        chart->setMargins(chart->margins() + QMargins(0, 0, int(ChartDepth), 0));
        // Room under the title: an axis along the top that shows nothing but an empty title as
        // tall as the depth.
        auto* room = new QValueAxis;
        room->setLineVisible(false);
        room->setGridLineVisible(false);
        room->setLabelsVisible(false);
        room->setTitleText(QStringLiteral(" "));
        QFont roomFont = room->titleFont();
        roomFont.setPixelSize(int(ChartDepth));
        room->setTitleFont(roomFont);
        chart->addAxis(room, Qt::AlignTop);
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
        RoundAxisSteps(euros);
        // Each bar's mark gives its figure.
        QStringList figures;
        for (const MonthPoint& point : points)
            figures << point.text();
        new SolidBars(chart, static_cast<QBarSeries*>(series), euros);
        new BarMarkLayer(chart, static_cast<QBarSeries*>(series), euros, figures);
    }
    return chart;
}

double BarDepth(double room)
{
    return std::min(ChartDepth, room / 3);
}

void LayOutChart(QChart* chart, const QSizeF& size)
{
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    chart->layout()->activate();
    // The bars' marks may have widened the value axis, whose labels take room of their own.
    chart->layout()->activate();
}

std::vector<ChartMark> ChartMarks(const QChart* chart)
{
    for (QGraphicsItem* item : chart->childItems())
        if (const auto* layer = dynamic_cast<const MarkLayer*>(item)) return layer->marks();
    return {};
}

TfrmStatistiche::TfrmStatistiche(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(Caption);
    OpenMaximised(this);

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
    yearRow->addStretch();
    yearRow->addWidget(new QLabel(QStringLiteral("Anno:"), panAvvio));
    yearRow->addWidget(txtAnno);
    yearRow->addWidget(btnApri);
    yearRow->addStretch();
    auto* yearIcons = new QHBoxLayout;
    yearIcons->addWidget(imgGuida);
    yearIcons->addStretch();
    yearIcons->addWidget(imgEsci);
    // The decorative pictures: the title band and a chart of the months. Drawn when first shown.
    QLabel* banner = NewDrawnPicture(panAvvio, QStringLiteral("imgTitolo"), BannerSize, [](QSize size) {
        return BannerPicture(ChartTitle.toUpper(), TitleColour.rgb(), size.width(), size.height());
    });
    QLabel* decoration =
        NewDrawnPicture(panAvvio, QStringLiteral("imgDecoro"), DecorationSize, BarChartPicture);
    auto* yearLayout = new QVBoxLayout(panAvvio);
    yearLayout->addWidget(banner, 0, Qt::AlignHCenter);
    yearLayout->addStretch();
    yearLayout->addWidget(decoration, 0, Qt::AlignHCenter);
    yearLayout->addSpacing(16);
    yearLayout->addWidget(lblApri, 0, Qt::AlignHCenter);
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
    ChartStats->setMinimumSize(ChartLeastSize);
    QLabel* foot = NewNamedLabel(panContainer, QStringLiteral("lblPiede"), FootText);
    foot->setStyleSheet(QStringLiteral("color: #7294F9; font-family: Verdana; font-weight: bold;"));
    foot->setAlignment(Qt::AlignCenter);
    lblEsclusi = NewNamedLabel(panContainer, QStringLiteral("lblEsclusi"), QString(), true);
    lblEsclusi->hide();
    lblMesiEsclusi = NewNamedLabel(panContainer, QStringLiteral("lblMesiEsclusi"), QString(), true);
    lblMesiEsclusi->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblMesiEsclusi->hide();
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
    // At the top, the band with the invoice picture beside the title lines; under it the framed
    // section with the chart and its buttons; at the foot the status strip.
    auto* heading = new QFrame(panContainer);
    heading->setObjectName(QStringLiteral("bkgSezione01"));
    auto* headingLine = new QHBoxLayout(heading);
    QLabel* invoice = NewDrawnPicture(heading, QStringLiteral("imgFattura"), InvoicePictureSize,
                                      [](QSize size) { return IconPicture(Glyph::Invoice, size.height()); });
    headingLine->addWidget(invoice, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->addWidget(lblTitolo);
    lines->addWidget(rigo04);
    lines->addWidget(rigo05);
    headingLine->addLayout(lines, 1);
    for (QLabel* line : {lblTitolo, rigo04, rigo05})
        line->setParent(heading);
    QFrame* section = NewFramedPanel(panContainer, QStringLiteral("shpSezione01"));
    auto* sectionLayout = new QVBoxLayout(section);
    sectionLayout->addWidget(ChartStats, 1);
    sectionLayout->addWidget(lblMesiEsclusi);
    sectionLayout->addWidget(foot);
    sectionLayout->addWidget(lblEsclusi);
    sectionLayout->addLayout(buttons);
    QFrame* strip = NewFramedPanel(panContainer, QStringLiteral("shpInfo"));
    auto* stripLine = new QHBoxLayout(strip);
    stripLine->addWidget(panInfo);
    stripLine->addStretch(1);
    PaintStatusStrip(strip, StripFill::InvoiceBlue);
    auto* chartLayout = new QVBoxLayout(panContainer);
    chartLayout->addWidget(heading);
    chartLayout->addWidget(section, 1);
    chartLayout->addWidget(strip);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panAvvio);
    layout->addWidget(panContainer);
    panContainer->hide();

    m_hints = new HintLine(panInfo);
    m_hints->setHint(btnTorta,
                     QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a "
                                    "torta tridimensionale."));
    m_hints->setHint(btnBarre,
                     QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a "
                                    "barre tridimensionali."));
    m_hints->setHint(btnStampa, QStringLiteral("Stampa il grafico corrente."));
    m_hints->setHint(btnEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    m_hints->setHint(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    for (QWidget* background : {static_cast<QWidget*>(this), panContainer, static_cast<QWidget*>(ChartStats),
                                static_cast<QWidget*>(section), static_cast<QWidget*>(heading),
                                static_cast<QWidget*>(invoice), static_cast<QWidget*>(strip)})
        m_hints->addBackground(background);
    ApplyWindowLook(this, StatisticsLook());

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
    ProposeValue(txtAnno, CurrentYearText());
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
    } catch (const ArchiveError& failure) {
        // The year panel stays; the chart drawn before is not touched.
        ShowMessage(ArchiveFailureText(failure));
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
    // A pie shares out only the months above zero: the months it leaves out are named under it.
    lblMesiEsclusi->setText(leftOutOfChart());
    lblMesiEsclusi->setVisible(!lblMesiEsclusi->text().isEmpty());
}

QString TfrmStatistiche::leftOutOfChart() const
{
    return m_kind == ChartKind::Pie ? PieLeftOutText(m_points) : QString();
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
    const QRectF chartBox(0, 12, figuresLeft - 5, 156);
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
    // Under the pie, the months it leaves out; two lines hold all twelve.
    ReportObject& leftOut = page.addText(QStringLiteral("txtMesiEsclusi"), QRectF(0, 168, width, 9),
                                         ReportFont{QStringLiteral("Verdana"), 8, true},
                                         Qt::AlignLeft | Qt::AlignVCenter, leftOutOfChart());
    leftOut.wordWrap = true;
    page.addText(QStringLiteral("txtEsclusi"), QRectF(0, 177, width, 6),
                 ReportFont{QStringLiteral("Verdana"), 9}, Qt::AlignLeft | Qt::AlignVCenter,
                 UnreadableInvoicesText(m_skipped, ChartPlace));
    ReportObject& foot =
        page.addText(QStringLiteral("txtPiede"), QRectF(0, 183, width, 7),
                     ReportFont{QStringLiteral("Verdana"), 10, true}, Qt::AlignCenter, FootText);
    foot.color = FootColour;
    return report;
}

void TfrmStatistiche::btnStampaClick()
{
    if (!AskYesNo(QStringLiteral("Si vuole stampare il presente grafico statistico?"), DefaultAnswer::Yes)) return;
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
