#include <ui/FocusHighlight.h>
#include <ui/WindowLook.h>

#include "LookChecks.h"
#include "UiTest.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(WindowLook, AFamilyIsItsNameOrItsNameWithTwoDigits)
{
    struct Case
    {
        const char* objectName;
        bool inFamily;
    };
    for (const Case& c : {Case{"txtQuant", true}, Case{"txtQuant01", true}, Case{"txtQuant50", true},
                          Case{"txtQuant1", false}, Case{"txtQuant001", false}, Case{"txtQuantita", false},
                          Case{"txtQuantAB", false}, Case{"xtxtQuant01", false}})
        EXPECT_EQ(InFieldFamily(QString::fromLatin1(c.objectName), QStringLiteral("txtQuant")), c.inFamily)
            << c.objectName;
}

TEST(WindowLook, TheTableIsDrawnAndNamesOnlyWhatTheWindowHas)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmProva"));
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("panContainer"));
    for (const char* name : {"txtQuant01", "txtQuant02", "txtNote"})
        (new QLineEdit(panel))->setObjectName(QString::fromLatin1(name));
    auto* caption = new QLabel(QStringLiteral("Quantità"), panel);
    caption->setObjectName(QStringLiteral("lblQuant"));

    const WindowLook look{.clientSize = {400, 300},
                          .backdrop = Backdrops::BlackToWhite,
                          .panel = QStringLiteral("panContainer"),
                          .panelSize = {200, 100},
                          .fonts = {{{QStringLiteral("txtQuant")}, VerdanaFont(12, true), 22}},
                          .rects = {{QStringLiteral("lblQuant"), QRect(10, 20, 80, 22)}},
                          .fills = {}};
    ApplyWindowLook(&window, look);
    window.show();
    ExpectLook(window, look);
    EXPECT_EQ(panel->pos(), QPoint(100, 100));
    ExpectBackdrop(window, Backdrops::BlackToWhite);
    EXPECT_NE(QFontInfo(Child<QLineEdit>(window, QStringLiteral("txtNote"))->font()).pointSize(), 12);
    EXPECT_EQ(Child<QLineEdit>(window, QStringLiteral("txtQuant02"))->height(), 22);

    // A resized window keeps the panel in its middle.
    window.setFixedSize(600, 500);
    EXPECT_EQ(panel->pos(), QPoint(200, 200));

    EXPECT_THROW(ApplyFieldFonts(&window, {{{QStringLiteral("txtPrezzo")}, VerdanaFont(12)}}), std::logic_error);
    EXPECT_THROW(PlaceRects(&window, {{QStringLiteral("lblPrezzo"), QRect(0, 0, 1, 1)}}), std::logic_error);
}

// A window is never made smaller than its fixed panel, but on a screen too small for the panel:
// there the window takes the screen and scroll bars bring every corner of the panel into view.
TEST(WindowLook, AWindowNeverCutsItsPanel)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    struct Case
    {
        const char* name;
        QSize panel;
        bool scrolls;
    };
    const Case cases[] = {
        {"a panel the screen holds", screen - QSize(100, 80), false},
        {"a panel wider than the screen", QSize(screen.width() + 200, 300), true},
        {"a panel taller than the screen", QSize(300, screen.height() + 150), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("panContainer"));
        auto* corner = new QLabel(QStringLiteral("fine"), panel);
        corner->adjustSize();
        corner->move(c.panel.width() - corner->width(), c.panel.height() - corner->height());
        ApplyWindowLook(&window, {.panel = QStringLiteral("panContainer"), .panelSize = c.panel});
        window.show();
        window.resize(150, 120);
        // The window, its frame included, on the screen.
        const QSize least = c.panel.boundedTo(screen - (window.frameGeometry().size() - window.size()));
        EXPECT_EQ(window.minimumSize(), least);
        EXPECT_EQ(window.size(), least);

        QList<QScrollBar*> bars;
        for (QScrollBar* bar : window.findChildren<QScrollBar*>())
            if (bar->isVisible()) bars << bar;
        EXPECT_EQ(!bars.isEmpty(), c.scrolls);
        for (QScrollBar* bar : bars)
            bar->setValue(bar->maximum());
        // Whatever the bars leave of the window shows the panel's far corner.
        QRect view = window.rect();
        for (const QScrollBar* bar : bars)
            view = bar->orientation() == Qt::Horizontal ? view.adjusted(0, 0, 0, -bar->height())
                                                        : view.adjusted(0, 0, -bar->width(), 0);
        EXPECT_TRUE(view.contains(QRect(corner->mapTo(&window, QPoint(0, 0)), corner->size())));
    }
}

// In a window that scrolls its panel, the field the keyboard reaches comes into view with the
// highlight around it, at the far corner as at the start.
TEST(WindowLook, TheFocusedFieldOfAScrolledPanelComesIntoView)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const QSize panelSize :
         {QSize(screen.width() + 200, 300), QSize(300, screen.height() + 150), screen + QSize(200, 150)}) {
        SCOPED_TRACE(panelSize.width());
        QWidget window;
        auto* panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("panContainer"));
        auto* first = new QLineEdit(panel);
        auto* last = new QLineEdit(panel);
        first->setGeometry(10, 10, 100, 22);
        last->setGeometry(panelSize.width() - 110, panelSize.height() - 32, 100, 22);
        ApplyWindowLook(&window, {.panel = QStringLiteral("panContainer"), .panelSize = panelSize});
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (QLineEdit* field : {last, first, last}) {
            field->setFocus(Qt::TabFocusReason);
            QRect view = window.rect();
            for (const QScrollBar* bar : window.findChildren<QScrollBar*>())
                if (bar->isVisible())
                    view = bar->orientation() == Qt::Horizontal ? view.adjusted(0, 0, 0, -bar->height())
                                                                : view.adjusted(0, 0, -bar->width(), 0);
            const QRect place(field->mapTo(&window, QPoint(0, 0)), field->size());
            EXPECT_TRUE(view.contains(place.adjusted(-4, -4, 4, 4))) << (field == first ? "first" : "last");
        }
    }
}

// The wheel over a scrolled panel scrolls it, down where it scrolls down, else across.
TEST(WindowLook, TheWheelOverAScrolledPanelScrollsIt)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const QSize panelSize : {QSize(300, screen.height() + 150), QSize(screen.width() + 200, 300)}) {
        SCOPED_TRACE(panelSize.width());
        QWidget window;
        auto* panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("panContainer"));
        auto* caption = new QLabel(QStringLiteral("Quantità"), panel);
        caption->setGeometry(10, 10, 100, 22);
        ApplyWindowLook(&window, {.panel = QStringLiteral("panContainer"), .panelSize = panelSize});
        window.show();
        // Held within the screen, as a window manager holds it, with room for the panel and a
        // bar across the other way, so that the panel scrolls one way only.
        const bool down = panelSize.height() > screen.height();
        window.resize(down ? panelSize.width() + 50 : 150, down ? 120 : panelSize.height() + 50);
        const QPoint before = panel->pos();
        // What the caption leaves untaken goes on to the window (a wheel the program sends does
        // not go on by itself).
        const QPointF at = caption->mapTo(&window, QPointF(20, 10));
        QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window, &wheel);
        const QPoint moved = before - panel->pos();
        EXPECT_EQ(down ? moved.y() : moved.x(), 3 * 20)
            << "three lines of 20 pixels";
    }
}

// The highlight behind the focused edit: 4 pixels larger on every side, yellow, its outline
// fading to white; hidden again when the focus leaves.
TEST(WindowLook, TheFocusHighlightFramesTheFocusedEditInYellowFadingToWhite)
{
    QWidget window;
    window.resize(200, 120);
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("txtNome"));
    edit->setGeometry(40, 40, 100, 22);
    auto* other = new QLineEdit(&window);
    other->setGeometry(40, 90, 100, 22);
    QFrame* highlight = AddFocusHighlight(edit);
    EXPECT_EQ(highlight->objectName(), QStringLiteral("effNome"));
    ShowActive(window);
    other->setFocus();
    EXPECT_FALSE(highlight->isVisible());

    edit->setFocus();
    EXPECT_EQ(highlight->geometry(), QRect(36, 36, 108, 30));
    ExpectFocusHighlight(window, *highlight);

    other->setFocus();
    EXPECT_FALSE(highlight->isVisible());
}

// A focused button is marked on its four sides by a line at least 2 device pixels thick that reads
// on the button's ground (4.5 : 1), at 100 % and at 150 %; the button without the focus has no such
// line. Qt's own style only turned the button's hairline outline blue.
TEST(WindowLook, AFocusedButtonShowsAMarkThatReadsOnItsGround)
{
    const QString style = QApplication::style()->name();
    InstallButtonFocusMarks();
    QWidget window;
    window.resize(220, 200);
    auto* push = new QPushButton(QStringLiteral("CALCOLA  >>"), &window);
    auto* tool = new QToolButton(&window);
    tool->setText(QStringLiteral("Apri"));
    tool->setFocusPolicy(Qt::TabFocus);
    auto* other = new QLineEdit(&window);
    other->setGeometry(20, 140, 100, 22);
    ShowActive(window);

    // How many pixels from the edge inwards, along `step` from `edge`, read on the ground 8 pixels
    // in: the caption stands in the middle, clear of the lines looked along.
    const auto markDepth = [](const QImage& image, double scale, QPointF edge, QPointF step) {
        const auto at = [&](QPointF logical) { return image.pixel((logical * scale).toPoint()); };
        const QRgb ground = at(edge + 8 * step);
        int depth = 0;
        for (int pixel = 0; pixel < int(4 * scale); ++pixel)
            depth += ContrastRatio(image.pixel((edge * scale + pixel * step).toPoint()), ground) >=
                     ReadableContrast;
        return depth;
    };
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(push), static_cast<QAbstractButton*>(tool)}) {
        button->setGeometry(20, button == push ? 20 : 80, 160, 30);
        for (const double scale : {1.0, 1.5}) {
            for (const bool focused : {false, true}) {
                SCOPED_TRACE(testing::Message() << button->metaObject()->className() << " at " << scale
                                                << (focused ? ", focused" : ""));
                (focused ? static_cast<QWidget*>(button) : other)->setFocus();
                ASSERT_EQ(button->hasFocus(), focused);
                QImage image(button->size() * scale, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(scale);
                image.fill(window.palette().color(QPalette::Window));
                button->render(&image);
                const double right = button->width() - 1.0 / scale;
                const double bottom = button->height() - 1.0 / scale;
                const std::pair<QPointF, QPointF> sides[] = {
                    {{0, 15}, {1, 0}}, {{right, 15}, {-1, 0}}, {{12, 0}, {0, 1}}, {{12, bottom}, {0, -1}}};
                for (const auto& [edge, step] : sides) {
                    const int depth = markDepth(image, scale, edge, step);
                    if (focused)
                        EXPECT_GE(depth, 2) << "from " << edge.x() << "," << edge.y();
                    else
                        EXPECT_LT(depth, 2) << "from " << edge.x() << "," << edge.y();
                }
            }
        }
    }
    QApplication::setStyle(style);
}

TEST(WindowLook, TheNamedFacesResolveToTheirInstalledStandIns)
{
    // Wine's Tahoma where the setup script installed it; DejaVu Sans draws Verdana.
    EXPECT_EQ(QFontInfo(VerdanaFont(12, true)).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(QFontInfo(VerdanaFont(12, true)).bold());
    EXPECT_EQ(QFontInfo(TahomaFont(12)).family(), QStringLiteral("Tahoma"));
    // Each font names a face the machine has: for a missing one, Qt searches every installed face
    // for its fallbacks before settling on the stand-in, which slowed the password window's way to
    // the screen.
    const QStringList installed = QFontDatabase::families();
    for (const QFont& font : {VerdanaFont(14, true), TahomaFont(12)})
        EXPECT_TRUE(installed.contains(font.family())) << font.family().toStdString();
}

} // namespace
