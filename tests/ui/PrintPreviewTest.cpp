#include <ui/PrintPreview.h>

#include "FakePlatform.h"
#include "UiTest.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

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

// A preview of a report of some pages, shown at a size of its own, with the user's ways to zoom.
struct ShownPreview
{
    explicit ShownPreview(QSize size, int pages = 2)
        : preview(printer, nullptr, [pages](QPrinter* target) {
              QPainter painter(target);
              for (int page = 1; page <= pages; ++page) {
                  if (page > 1) target->newPage();
                  painter.drawText(100, 100, QString::number(page));
              }
          })
    {
        preview.setWindowState(Qt::WindowNoState);
        preview.resize(size);
        preview.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview));
        zoom = Child<QComboBox>(preview, "cmbZoom");
        view = Child<QGraphicsView>(preview, "vewPagine");
    }
    void type(const QString& text)
    {
        zoom->lineEdit()->setFocus();
        zoom->lineEdit()->selectAll();
        QTest::keyClicks(zoom->lineEdit(), text);
        QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void trigger(const char* action)
    {
        preview.findChild<QAction*>(QString::fromLatin1(action))->trigger();
        QCoreApplication::processEvents();
    }
    double percent() const { return preview.pages()->zoomFactor() * 100; }
    // The current page as the view shows it, in the view's own pixels.
    QRectF shownPage() const
    {
        QList<QGraphicsItem*> pages = view->scene()->items();
        std::ranges::sort(pages, {}, [](const QGraphicsItem* page) { return page->y(); });
        const QGraphicsItem* page = pages.value(preview.pages()->currentPage() - 1);
        return page ? view->viewportTransform().mapRect(page->sceneBoundingRect()) : QRectF();
    }

    FakePlatform fake;
    QPrinter printer{QPrinter::HighResolution};
    PrintPreview preview;
    QComboBox* zoom = nullptr;
    QGraphicsView* view = nullptr;
};

// Every zoom the box can name reads whole in it, the widest of the range included, in the font
// the box draws with, also a larger one given later: the edit's text fits its room without
// scrolling (a line edit keeps two pixels either side of its text and one for the cursor).
TEST(PrintPreview, TheZoomBoxShowsEveryZoomWhole)
{
    ShownPreview shown({1000, 600});
    const struct
    {
        const char* typed;
        const char* named;
        int fontPixels; // 0: the font the program gives
    } cases[] = {
        {"100", "100 %", 0},      {"152,9", "152,9 %", 0},  {"399,9", "399,9 %", 0},
        {"288,8", "288,8 %", 0},  {"10", "10 %", 0},        {"12,5", "12,5 %", 0},
        {"152,9", "152,9 %", 24}, {"388,8", "388,8 %", 24}, {"400", "400 %", 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.fontPixels) {
            QFont font = shown.preview.font();
            font.setPixelSize(c.fontPixels);
            shown.preview.setFont(font);
            QCoreApplication::processEvents();
        }
        shown.type(QString::fromLatin1(c.typed));
        QLineEdit* edit = shown.zoom->lineEdit();
        ASSERT_EQ(edit->text(), QString::fromLatin1(c.named));
        const int room = edit->contentsRect().marginsRemoved(edit->textMargins()).width() - 2 * 2 - 1;
        EXPECT_LE(QFontMetricsF(edit->font(), edit).horizontalAdvance(edit->text()), room)
            << edit->width() << " wide";
    }
}

// Whole page and page width fit the current page to the view whatever the zoom before: a zoom
// at which the page already lay in the view (typed 10 % or 37 %), a larger one, the fit itself.
// The whole page lies in the view and fills it across or down; the page's width fills the view's.
// A report of one page, and one of two, whose pages bring the view's scroll bar.
TEST(PrintPreview, TheFitsFitWhateverTheZoomBefore)
{
    const struct
    {
        const char* action;
        bool whole;
        int pages;
    } fits[] = {{"actPagina", true, 1},
                {"actPagina", true, 2},
                {"actLarghezza", false, 1},
                {"actLarghezza", false, 2}};
    for (const auto& fit : fits) {
        SCOPED_TRACE(fit.action + QStringLiteral(", pages: %1").arg(fit.pages).toStdString());
        ShownPreview shown({800, 640}, fit.pages);
        const auto expectFitted = [&] {
            const QRectF room = shown.view->viewport()->rect();
            const QRectF page = shown.shownPage();
            if (fit.whole) {
                EXPECT_TRUE(room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(page))
                    << page.x() << "," << page.y() << " " << page.width() << "x" << page.height();
                EXPECT_TRUE(page.width() >= room.width() - 6 || page.height() >= room.height() - 6)
                    << page.width() << "x" << page.height() << " in " << room.width() << "x" << room.height();
            } else {
                EXPECT_LE(page.width(), room.width());
                EXPECT_GE(page.width(), room.width() - 6) << "in " << room.width();
            }
        };
        std::optional<double> fitted;
        for (const char* before : {"100", "10", "37", "400", "10"}) {
            SCOPED_TRACE(before);
            shown.type(QString::fromLatin1(before));
            ASSERT_DOUBLE_EQ(shown.percent(), QString::fromLatin1(before).toDouble());
            shown.trigger(fit.action);
            expectFitted();
            if (!fitted) fitted = shown.percent();
            EXPECT_DOUBLE_EQ(shown.percent(), *fitted);
        }
        // The fit holds as the window changes size.
        shown.preview.resize(640, 520);
        QCoreApplication::processEvents();
        EXPECT_NE(shown.percent(), *fitted);
        expectFitted();
        // The window is large enough that the fit is larger than the small zooms typed.
        EXPECT_GT(*fitted, 37);
        EXPECT_LT(*fitted, 400);
    }
}

// A typed zoom is read as the user means it: a full stop is the decimal comma, never dropped to
// give another number; what is no zoom at all leaves the zoom as it was.
TEST(PrintPreview, ReadsATypedZoom)
{
    ShownPreview shown({800, 600});
    const struct
    {
        const char* typed;
        double percent;
    } cases[] = {
        {"12.5", 12.5}, {"12,5", 12.5}, {"152.9 %", 152.9}, {"37", 37},     {"37 %", 37}, {"150.", 150},
        {".5", 10},     {"1.5", 10},    {"399.9", 399.9},   {"400.5", 400}, {".", 100},   {"", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int step = shown.zoom->findText(QStringLiteral("100 %"));
        shown.zoom->setCurrentIndex(step);
        Q_EMIT shown.zoom->activated(step);
        shown.type(QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(shown.percent(), c.percent);
        EXPECT_NEAR(shown.zoom->currentText().chopped(2).replace(u',', u'.').toDouble(), c.percent, 1e-9)
            << shown.zoom->currentText().toStdString();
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
