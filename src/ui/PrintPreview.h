#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QGraphicsView;
class QPrinter;
class QPrintPreviewWidget;

// The print preview of a report: the pages as they print, with a bar of only print, zoom (the
// zoom value, page width, whole page), full screen and close. It offers no page set-up and no
// orientation: a page is laid out for its side, and a page turned would lose what falls off it.
// Print goes through the print dialog, and the pages keep their side whatever the dialog chose.
// Modal, maximised, titled with the report's name, opening at 100 %, the pages' view holding the
// keyboard. The zoom box always names the zoom in use, whole, also after a fit redone as the
// window changes size, and takes a zoom typed into it. A zoom, typed or fitted, stays within one
// range. Page width and whole page fit the current page to the view whatever the zoom before.
class PrintPreview : public QDialog
{
public:
    PrintPreview(QPrinter& printer, QWidget* parent, std::function<void(QPrinter*)> paint);

    QPrintPreviewWidget* pages() const { return m_pages; }

    // The bar's commands, also used by the tests.
    void print();
    void toggleFullScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fit the pages follow as they change size, if any.
    enum class Fit
    {
        None,
        Width,
        Page,
    };
    // Sets the zoom to the fit, the current page in view, and keeps it as the pages' room
    // changes size.
    void fit(Fit fit);
    void refit();
    // The zoom at which the pages fit their room as `fit` asks, within the range.
    double fitZoom(Fit fit) const;
    // Sets the zoom to `percent`, brought within the range, and ends any fit.
    void setZoom(double percent);
    // Names the zoom in use in the box, whatever set it.
    void showZoom();

    Fit m_fit = Fit::None;
    QPrinter& m_printer;
    std::function<void(QPrinter*)> m_paint;
    QPrintPreviewWidget* m_pages;
    QComboBox* m_zoom = nullptr;
    QGraphicsView* m_view = nullptr; // the view the pages are shown in
};
