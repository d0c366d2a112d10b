#include "PrintPreview.h"

#include "Platform.h"

#include <QAction>
#include <QComboBox>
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
// The zoom a typed value is brought within, in per cent.
constexpr int LeastTypedZoom = 10;
constexpr int MostTypedZoom = 400;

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
    zoom->setObjectName(QStringLiteral("cmbZoom"));
    zoom->setEditable(true);
    zoom->setInsertPolicy(QComboBox::NoInsert);
    // A typed "1" stays 1 %, not completed into a step's "100 %".
    zoom->setCompleter(nullptr);
    zoom->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(" *[0-9]{0,4} *%? *")), zoom));
    for (int step : ZoomSteps)
        zoom->addItem(QStringLiteral("%1 %").arg(step), step);
    QPrintPreviewWidget* pages = m_pages;
    // The box names the zoom in use whatever set it: a step, a typed value, a fit, or a fit done
    // again as the window changes size (the pages report each fit).
    const auto showZoom = [pages, zoom] {
        const QString shown = QStringLiteral("%1 %").arg(qRound(pages->zoomFactor() * 100));
        // On a step's own text, so that the box does not take the step again on losing the focus.
        if (const int step = zoom->findText(shown); step >= 0) zoom->setCurrentIndex(step);
        zoom->setEditText(shown);
    };
    const auto setZoom = [pages, showZoom](int percent) {
        pages->setZoomFactor(std::clamp(percent, LeastTypedZoom, MostTypedZoom) / 100.0);
        showZoom();
    };
    // The editable box reports its value again when its edit loses the focus, which it does also
    // while the closing window takes the bar down, after the pages are gone: the zoom lives only
    // as long as the pages it sets.
    connect(zoom, &QComboBox::activated, pages,
            [zoom, setZoom](int index) { setZoom(zoom->itemData(index).toInt()); });
    // A value typed (ended by Enter or by leaving the box) is taken within the typed range; an
    // empty box names the zoom in use again.
    connect(zoom->lineEdit(), &QLineEdit::editingFinished, pages, [zoom, setZoom, showZoom] {
        if (!zoom->lineEdit()->isModified()) return;
        bool typed = false;
        const int percent = zoom->currentText().remove(u'%').trimmed().toInt(&typed);
        if (typed)
            setZoom(percent);
        else
            showZoom();
    });
    connect(pages, &QPrintPreviewWidget::previewChanged, zoom, showZoom);
    bar->addWidget(zoom);
    command("actLarghezza", QStringLiteral("Larghezza pagina"), [this] { m_pages->fitToWidth(); });
    command("actPagina", QStringLiteral("Pagina intera"), [this] { m_pages->fitInView(); });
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

void PrintPreview::toggleFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}
