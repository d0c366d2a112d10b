#include "PrintPreview.h"

#include "Platform.h"
#include "WindowFrame.h"

#include <common/Decimal.h>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>

namespace {

// The zoom values the bar offers, in per cent.
constexpr int ZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// The zoom every way of setting it is brought within, in per cent: a value typed and a fit alike.
constexpr double LeastZoom = 10;
constexpr double MostZoom = 400;

double withinZoomRange(double factor)
{
    return std::clamp(factor, LeastZoom / 100, MostZoom / 100);
}

// "12,5 %", "100 %": the zoom to a tenth of a per cent, as it is typed.
QString zoomText(double factor)
{
    const qint64 tenths = qRound64(factor * 1000);
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0) text += u',' + QString::number(tenths % 10);
    return text + QStringLiteral(" %");
}

// A line edit keeps this room on either side of its text, besides its text margins, and draws
// its cursor a pixel wide after the text: a text wider than what is left scrolls.
constexpr int EditTextRoom = 2;

// The zoom box, never narrower than the widest zoom it can name, measured with the font it draws
// in: every zoom reads whole, whatever the font and the screen.
class ZoomBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    QSize sizeHint() const override { return holdingWidest(QComboBox::sizeHint()); }
    QSize minimumSizeHint() const override { return holdingWidest(QComboBox::minimumSizeHint()); }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) m_widest = -1;
        QComboBox::changeEvent(event);
    }

private:
    // `size` widened until the edit the style lays out in it holds the widest zoom.
    QSize holdingWidest(QSize size) const
    {
        if (!lineEdit()) return size;
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.rect = QRect(QPoint(), size);
        const int field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
        const QMargins margins = lineEdit()->textMargins();
        const int room = field - margins.left() - margins.right() - 2 * EditTextRoom - 1;
        size.rwidth() += std::max(0, widest() - room);
        return size;
    }

    int widest() const
    {
        if (m_widest < 0) {
            // Every zoom the range holds, each measured: a face's figures need not be of one width.
            const QFontMetricsF metrics(lineEdit()->font(), lineEdit());
            qreal widest = 0;
            for (int tenths = qRound(LeastZoom * 10); tenths <= qRound(MostZoom * 10); ++tenths)
                widest = std::max(widest, metrics.horizontalAdvance(zoomText(tenths / 1000.0)));
            m_widest = qCeil(widest);
        }
        return m_widest;
    }

    mutable int m_widest = -1;
};

} // namespace

PrintPreview::PrintPreview(QPrinter& printer, QWidget* parent, std::function<void(QPrinter*)> paint)
    : QDialog(parent), m_printer(printer), m_paint(std::move(paint)),
      m_pages(new QPrintPreviewWidget(&printer, this))
{
    setObjectName(QStringLiteral("frmAnteprima"));
    setWindowTitle(printer.docName().isEmpty() ? QStringLiteral("Anteprima di stampa") : printer.docName());
    m_pages->setObjectName(QStringLiteral("pagAnteprima"));
    connect(m_pages, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* target) { m_paint(target); });

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("barAnteprima"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto command = [&](const char* name, const QString& text, auto run) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    command("actStampa", QStringLiteral("Stampa"), [this] { print(); });
    bar->addSeparator();
    auto* zoom = new ZoomBox(bar);
    m_zoom = zoom;
    zoom->setObjectName(QStringLiteral("cmbZoom"));
    zoom->setEditable(true);
    zoom->setInsertPolicy(QComboBox::NoInsert);
    // A typed "1" stays 1 %, not completed into a step's "100 %".
    zoom->setCompleter(nullptr);
    // A per cent with a decimal comma, as every number of the program is typed; a full stop is
    // taken for the comma, as the user means it (the keypad's decimal key types one).
    zoom->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(" *[0-9]{0,4}([,.][0-9]?)? *%? *")), zoom));
    for (int step : ZoomSteps)
        zoom->addItem(zoomText(step / 100.0), step);
    // The editable box reports its value again when its edit loses the focus, which it does also
    // while the closing window takes the bar down, after the pages are gone: the zoom lives only
    // as long as the pages it sets.
    connect(zoom, &QComboBox::activated, m_pages,
            [this](int index) { setZoom(m_zoom->itemData(index).toDouble()); });
    // A value typed (ended by Enter or by leaving the box) is taken within the zoom range; an
    // empty box names the zoom in use again.
    connect(zoom->lineEdit(), &QLineEdit::editingFinished, m_pages, [this] {
        if (!m_zoom->lineEdit()->isModified()) return;
        const QString typed = m_zoom->currentText().remove(u'%').trimmed().replace(u'.', u',');
        const auto percent = Decimal::fromText(typed);
        if (percent && typed != u",")
            setZoom(percent->value().get_d());
        else
            showZoom();
    });
    bar->addWidget(zoom);
    command("actLarghezza", QStringLiteral("Larghezza pagina"), [this] { fit(Fit::Width); });
    command("actPagina", QStringLiteral("Pagina intera"), [this] { fit(Fit::Page); });
    bar->addSeparator();
    command("actSchermoIntero", QStringLiteral("Schermo intero"), [this] { toggleFullScreen(); });
    command("actChiudi", QStringLiteral("Chiudi"), [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_pages, 1);
    // The window is never too narrow for the bar: no command goes behind its overflow.
    bar->setMinimumWidth(bar->sizeHint().width());

    // The view of the pages holds the keyboard from the start: the arrows and page keys move
    // through the pages.
    if (auto* view = m_pages->findChild<QGraphicsView*>()) {
        view->setObjectName(QStringLiteral("vewPagine"));
        view->setFocus();
        // The fits are the preview's own, done again as the room the pages are shown in
        // changes size.
        m_view = view;
        m_view->viewport()->installEventFilter(this);
    }

    m_pages->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_pages->setZoomFactor(1.0);
    showZoom();
    OpenMaximised(this);
}

void PrintPreview::print()
{
    // The pages were laid out for their side: they keep it whatever the print dialog chose.
    const QPageLayout::Orientation side = m_printer.pageLayout().orientation();
    const int shownCopies = m_printer.copyCount();
    if (!platform().printDialog(m_printer, m_pages->pageCount(), this)) return;
    m_printer.setPageOrientation(side);
    m_paint(&m_printer);
    // The copies, range and order were for that print: were the pages drawn again on screen,
    // they show every page once, first page first.
    m_printer.setCopyCount(shownCopies);
    m_printer.setPrintRange(QPrinter::AllPages);
    m_printer.setPageRanges({});
    m_printer.setPageOrder(QPrinter::FirstPageFirst);
}

void PrintPreview::showZoom()
{
    const QString shown = zoomText(m_pages->zoomFactor());
    // On a step's own text, so that the box does not take the step again on losing the focus.
    if (const int step = m_zoom->findText(shown); step >= 0) m_zoom->setCurrentIndex(step);
    m_zoom->setEditText(shown);
}

void PrintPreview::setZoom(double percent)
{
    m_fit = Fit::None;
    m_pages->setZoomFactor(withinZoomRange(percent / 100));
    showZoom();
}

bool PrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::Resize && m_fit != Fit::None)
        refit();
    return QDialog::eventFilter(watched, event);
}

void PrintPreview::fit(Fit fit)
{
    m_fit = fit;
    refit();
}

// The pages' own fits are not used: the whole page does nothing while the current page already
// lies in the view, however small, and neither keeps to the zoom range.
void PrintPreview::refit()
{
    if (!m_view) return;
    const int current = m_pages->currentPage();
    if (const double zoom = fitZoom(m_fit); zoom != m_pages->zoomFactor()) m_pages->setZoomFactor(zoom);
    if (m_fit == Fit::Page) {
        // The pages lie one below the other, the first on top.
        QList<QGraphicsItem*> pages = m_view->scene()->items();
        std::ranges::sort(pages, {}, [](const QGraphicsItem* page) { return page->y(); });
        if (current >= 1 && current <= pages.size()) m_view->centerOn(pages[current - 1]);
    }
    showZoom();
}

double PrintPreview::fitZoom(Fit fit) const
{
    const QList<QGraphicsItem*> pages = m_view->scene()->items();
    if (pages.isEmpty()) return m_pages->zoomFactor();
    // Every page is of the paper's size (with its shadow), drawn at 100 % at the screen's
    // resolution.
    const double perCent = m_pages->logicalDpiY() / double(m_printer.logicalDpiY());
    const QSizeF page = pages.front()->boundingRect().size() * perCent;
    // The room without scroll bars, less the margin the view keeps around what it fits, so that
    // no rounding brings a bar. It is the view's whatever bars the zoom before had: a fit never
    // brings a bar that changes it again.
    constexpr int Margin = 2;
    const QSize room = m_view->maximumViewportSize() - QSize(2 * Margin, 2 * Margin);
    const auto zoomIn = [&](int width) {
        const double across = width / page.width();
        return fit == Fit::Width ? across : std::min(across, room.height() / page.height());
    };
    double zoom = zoomIn(room.width());
    // Pages taller than the view bring the vertical bar, which takes its breadth from the room.
    if (m_pages->pageCount() * page.height() * zoom > room.height() + 2 * Margin) {
        const QScrollBar* bar = m_view->verticalScrollBar();
        QStyleOption option;
        option.initFrom(bar);
        if (bar->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, &option, bar) == 0)
            zoom = zoomIn(room.width() - bar->sizeHint().width());
    }
    return withinZoomRange(zoom);
}

void PrintPreview::toggleFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}
