#include "PrintPreview.h"

#include "Platform.h"

#include <common/Decimal.h>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>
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
    auto* zoom = new QComboBox(bar);
    m_zoom = zoom;
    zoom->setObjectName(QStringLiteral("cmbZoom"));
    zoom->setEditable(true);
    zoom->setInsertPolicy(QComboBox::NoInsert);
    // A typed "1" stays 1 %, not completed into a step's "100 %".
    zoom->setCompleter(nullptr);
    // A per cent with a decimal comma, as every number of the program is typed.
    zoom->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(" *[0-9]{0,4}(,[0-9]?)? *%? *")), zoom));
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
        const QString typed = m_zoom->currentText().remove(u'%').trimmed();
        const auto percent = Decimal::fromText(typed);
        if (percent && typed != u",")
            setZoom(percent->value().get_d());
        else
            showZoom();
    });
    // The pages report each fit, also one done again as the window changes size.
    connect(m_pages, &QPrintPreviewWidget::previewChanged, zoom, [this] { fitted(); });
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
        // A fit held within the zoom range is no longer the pages' own: it is done again here
        // as the room the pages are shown in changes size, as they do their own.
        m_view = view->viewport();
        m_view->installEventFilter(this);
    }

    m_pages->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_pages->setZoomFactor(1.0);
    showZoom();
    setWindowState(Qt::WindowMaximized);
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
    if (watched == m_view && event->type() == QEvent::Resize && m_fit != Fit::None &&
        m_pages->zoomMode() == QPrintPreviewWidget::CustomZoom)
        fit(m_fit);
    return QDialog::eventFilter(watched, event);
}

void PrintPreview::fit(Fit fit)
{
    m_fit = fit;
    if (fit == Fit::Width)
        m_pages->fitToWidth();
    else
        m_pages->fitInView();
    fitted();
}

void PrintPreview::fitted()
{
    // Beyond the range a fit gives way to the nearest end of it, as a value typed does.
    const double factor = m_pages->zoomFactor();
    if (m_fit != Fit::None && withinZoomRange(factor) != factor)
        m_pages->setZoomFactor(withinZoomRange(factor));
    showZoom();
}

void PrintPreview::toggleFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}
