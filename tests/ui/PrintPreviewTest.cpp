#include <ui/PrintPreview.h>

#include "FakePlatform.h"
#include "UiTest.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A print dialog in which the user turns the page to landscape.
class TurningPlatform : public FakePlatform
{
public:
    bool printDialog(QPrinter& printer, int pageCount, QWidget* parent) override
    {
        const bool accepted = FakePlatform::printDialog(printer, pageCount, parent);
        printer.setPageOrientation(QPageLayout::Landscape);
        return accepted;
    }
};

// The preview offers print, zoom (the value, page width, whole page), full screen and close, and
// nothing else: no page set-up, no orientation, no zoom steps of their own. A page laid out
// upright prints upright whatever the print dialog chose, so a card never loses its last rows off
// a turned page.
TEST(PrintPreview, OffersPrintZoomFullScreenAndCloseAndKeepsThePageUpright)
{
    TurningPlatform fake;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Scheda informativa"));
    std::vector<QPageLayout::Orientation> painted;
    PrintPreview preview(printer, nullptr, [&](QPrinter* target) { painted.push_back(target->pageLayout().orientation()); });

    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Scheda informativa"));
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    EXPECT_DOUBLE_EQ(preview.pages()->zoomFactor(), 1.0);
    auto* bar = Child<QToolBar>(preview, "barAnteprima");
    QStringList offered;
    for (const QAction* action : bar->actions())
        if (!action->isSeparator() && !action->objectName().isEmpty()) offered << action->objectName();
    EXPECT_EQ(offered,
              (QStringList{"actStampa", "actLarghezza", "actPagina", "actSchermoIntero", "actChiudi"}));
    auto* zoom = Child<QComboBox>(*bar, "cmbZoom");
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100 %"));
    const int doubled = zoom->findText(QStringLiteral("200 %"));
    ASSERT_GE(doubled, 0);
    zoom->setCurrentIndex(doubled);
    Q_EMIT zoom->activated(doubled);
    EXPECT_DOUBLE_EQ(preview.pages()->zoomFactor(), 2.0);

    preview.show();
    bar->findChild<QAction*>(QStringLiteral("actSchermoIntero"))->trigger();
    EXPECT_TRUE(preview.windowState() & Qt::WindowFullScreen);
    bar->findChild<QAction*>(QStringLiteral("actSchermoIntero"))->trigger();
    EXPECT_FALSE(preview.windowState() & Qt::WindowFullScreen);

    painted.clear();
    bar->findChild<QAction*>(QStringLiteral("actStampa"))->trigger();
    ASSERT_EQ(fake.printCopies.size(), 1u);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], QPageLayout::Portrait);

    bar->findChild<QAction*>(QStringLiteral("actChiudi"))->trigger();
    EXPECT_FALSE(preview.isVisible());
}

// Destroying the preview while the zoom box holds the keyboard: the box reports its value again as
// its edit loses the focus while the window is taken down, and nothing may act on the pages then
// (the sanitized build reports it).
TEST(PrintPreview, IsDestroyedWhileTheZoomHoldsTheKeyboard)
{
    FakePlatform fake;
    QPrinter printer(QPrinter::HighResolution);
    auto preview = std::make_unique<PrintPreview>(printer, nullptr, [](QPrinter*) {});
    preview->show();
    preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview.get()));
    auto* zoom = Child<QComboBox>(*preview, "cmbZoom");
    zoom->lineEdit()->setFocus();
    ASSERT_TRUE(zoom->lineEdit()->hasFocus());
    // Alt+F4 ends the preview's loop and the window is destroyed at once, before the window
    // system takes the focus away.
    preview.reset();
}

} // namespace
