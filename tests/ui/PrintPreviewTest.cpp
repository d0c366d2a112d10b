#include <ui/PrintPreview.h>

#include "FakePlatform.h"
#include "UiTest.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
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
    PrintPreview preview(printer, nullptr,
                         [&](QPrinter* target) { painted.push_back(target->pageLayout().orientation()); });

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

// The zoom box names the zoom the pages are drawn at, whatever set it: a fit, the fit done again
// as the window changes size or goes full screen, a step, a value typed. A typed value out of
// range is brought within it, and so is a fit: a small window gives no zoom a user cannot type.
TEST(PrintPreview, TheZoomBoxNamesTheZoomInUse)
{
    FakePlatform fake;
    QPrinter printer(QPrinter::HighResolution);
    PrintPreview preview(printer, nullptr,
                         [](QPrinter* target) { QPainter(target).drawText(100, 100, "1"); });
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(400, 300);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    auto* zoom = Child<QComboBox>(preview, "cmbZoom");
    const auto trigger = [&](const char* action) {
        preview.findChild<QAction*>(QString::fromLatin1(action))->trigger();
    };
    const auto resize = [&](QSize size) {
        preview.resize(size);
        QCoreApplication::processEvents();
    };
    const auto type = [&](const char* text) {
        zoom->lineEdit()->setFocus();
        zoom->lineEdit()->selectAll();
        QTest::keyClicks(zoom->lineEdit(), QString::fromLatin1(text));
        QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
    };
    const struct
    {
        const char* name;
        std::function<void()> act;
        double percent; // the zoom it gives; 0 where a fit gives it
    } cases[] = {
        {"whole page, small", [&] { trigger("actPagina"); }, 0},
        {"whole page, lower than a tenth of the page",
         [&] {
             resize({400, 110});
         },
         10},
        {"whole page, full screen",
         [&] {
             const QSize before = preview.size();
             preview.toggleFullScreen();
             ASSERT_TRUE(QTest::qWaitFor([&] { return preview.size() != before; }));
         },
         0},
        {"whole page, back from full screen and larger",
         [&] {
             preview.toggleFullScreen();
             resize({700, 560});
         },
         0},
        {"page width", [&] { trigger("actLarghezza"); }, 0},
        {"page width, narrower",
         [&] {
             resize({450, 560});
         },
         0},
        {"a step",
         [&] {
             const int step = zoom->findText(QStringLiteral("200 %"));
             zoom->setCurrentIndex(step);
             Q_EMIT zoom->activated(step);
         },
         200},
        {"typed", [&] { type("80"); }, 80},
        {"typed with its sign", [&] { type("125 %"); }, 125},
        {"typed with a decimal comma", [&] { type("12,5"); }, 12.5},
        {"typed beyond the most", [&] { type("2000"); }, 400},
        {"typed below the least", [&] { type("1"); }, 10},
        {"typed, then a resize keeps it",
         [&] {
             resize({600, 500});
         },
         10},
    };
    double before = preview.pages()->zoomFactor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        const double inUse = preview.pages()->zoomFactor();
        // Named to a tenth of a per cent, with a decimal comma.
        const QString shown = zoom->currentText();
        ASSERT_TRUE(shown.endsWith(QStringLiteral(" %"))) << shown.toStdString();
        EXPECT_NEAR(shown.chopped(2).replace(u',', u'.').toDouble(), inUse * 100, 0.05 + 1e-9)
            << shown.toStdString();
        EXPECT_GE(inUse, 0.1);
        EXPECT_LE(inUse, 4.0);
        if (c.percent)
            EXPECT_DOUBLE_EQ(inUse, c.percent / 100.0);
        else
            EXPECT_NE(inUse, before) << "the fit changed nothing";
        before = inUse;
    }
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
