// Windows larger than their screen: held within it, scrolled with bars of their own, the view
// moving only where the user goes and the wheel turning it the way it is turned.
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>

#include "UiTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QSize ScreenRoom()
{
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

// The window's own scroll bars that are shown.
QList<QScrollBar*> ShownBars(const QWidget& window)
{
    QList<QScrollBar*> bars;
    for (QScrollBar* bar : window.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (bar->isVisible()) bars << bar;
    return bars;
}

// What the shown bars leave of the window.
QRect View(const QWidget& window)
{
    QRect view = window.rect();
    for (const QScrollBar* bar : ShownBars(window))
        view = bar->orientation() == Qt::Horizontal ? view.adjusted(0, 0, 0, -bar->height())
                                                    : view.adjusted(0, 0, -bar->width(), 0);
    return view;
}

QScrollBar* Bar(const QWidget& window, Qt::Orientation orientation)
{
    for (QScrollBar* bar : ShownBars(window))
        if (bar->orientation() == orientation) return bar;
    return nullptr;
}

} // namespace

// However a window comes to be larger than the screen (its layout's least size, a layout that
// fixes its size, a fixed size of its own, a fixed panel), it stays within the screen and its
// bars bring the far corner into view, where a click reaches the button standing there.
TEST(ScreenFit, AWindowLargerThanTheScreenScrollsToItsFarCorner)
{
    InstallScreenFit();
    const QSize content = ScreenRoom() + QSize(200, 150);
    enum class Built
    {
        Layout,
        FixedByLayout,
        FixedSize,
        Panel
    };
    const std::pair<const char*, Built> cases[] = {
        {"laid out", Built::Layout},
        {"fixed by its layout", Built::FixedByLayout},
        {"of a fixed size", Built::FixedSize},
        {"on a fixed panel", Built::Panel},
    };
    for (const auto& [name, built] : cases) {
        SCOPED_TRACE(name);
        QWidget window;
        auto* sheet = new QWidget(&window);
        sheet->setObjectName(QStringLiteral("panContainer"));
        auto* corner = new QPushButton(QStringLiteral("Salva"), sheet);
        corner->setGeometry(content.width() - 90, content.height() - 40, 80, 30);
        int clicks = 0;
        QObject::connect(corner, &QPushButton::clicked, [&] { ++clicks; });
        if (built == Built::Panel) {
            ApplyWindowLook(&window, {.panel = QStringLiteral("panContainer"), .panelSize = content});
        } else {
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(sheet);
            sheet->setMinimumSize(content);
            if (built == Built::FixedByLayout) {
                sheet->setFixedSize(content);
                layout->setSizeConstraint(QLayout::SetFixedSize);
            }
            if (built == Built::FixedSize) window.setFixedSize(content);
        }
        window.show();
        QCoreApplication::processEvents();
        EXPECT_LE(window.width(), ScreenRoom().width());
        EXPECT_LE(window.height(), ScreenRoom().height());
        ASSERT_EQ(ShownBars(window).size(), 2);
        for (QScrollBar* bar : ShownBars(window))
            bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const QRect place(corner->mapTo(&window, QPoint(0, 0)), corner->size());
        EXPECT_TRUE(View(window).contains(place));
        EXPECT_EQ(window.childAt(place.center()), corner);
        QTest::mouseClick(corner, Qt::LeftButton);
        EXPECT_EQ(clicks, 1);
    }
}

// The view moves only for the widget the keyboard rests in, by the least that shows it: not for
// a widget the focus passes through on the way, nor for a field the user clicks. A window shown
// again opens at its start.
TEST(ScreenFit, TheViewMovesOnlyWhereTheKeyboardRests)
{
    const QSize content = ScreenRoom() + QSize(300, 200);
    QWidget window;
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("panContainer"));
    auto* first = new QLineEdit(panel);
    first->setGeometry(10, 10, 100, 22);
    auto* far = new QLineEdit(panel);
    far->setGeometry(content.width() - 110, content.height() - 32, 100, 22);
    ApplyWindowLook(&window, {.panel = QStringLiteral("panContainer"), .panelSize = content});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QScrollBar* across = Bar(window, Qt::Horizontal);
    QScrollBar* down = Bar(window, Qt::Vertical);
    ASSERT_TRUE(across && down);
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(QPoint(across->value(), down->value()), QPoint(0, 0));

    // On the way to the first field, the focus passes the far one: the view stays.
    far->setFocus(Qt::OtherFocusReason);
    first->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(QPoint(across->value(), down->value()), QPoint(0, 0)) << "passing through";

    // Scrolled by the bars up to where half the far field shows, a click into it leaves the view.
    const QRect farPlace(far->mapTo(&window, QPoint()), far->size());
    across->setValue(across->value() + farPlace.center().x() - View(window).right());
    down->setValue(down->maximum());
    QCoreApplication::processEvents();
    const QPoint clicked(across->value(), down->value());
    QTest::mouseClick(far, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), far);
    EXPECT_EQ(QPoint(across->value(), down->value()), clicked) << "a click";

    // Back to the first field from the keyboard, and on to the far one: the least movement shows
    // each with its highlight, the far one at the view's far edges.
    first->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(QPoint(across->value(), down->value()), QPoint(6, 6));
    far->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(QPoint(across->value(), down->value()),
              QPoint(across->maximum(), down->maximum()) - QPoint(6, 6));

    // Shown again, the window opens at its start.
    first->setFocus(Qt::TabFocusReason);
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    window.hide();
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(QPoint(across->value(), down->value()), QPoint(0, 0));
}

// One notch of each kind of wheel over a panel that scrolls both ways, and over one that scrolls
// only across: three lines of 20 pixels, the way the wheel is turned.
TEST(ScreenFit, TheWheelScrollsTheWayItIsTurned)
{
    const QSize room = ScreenRoom();
    struct Case
    {
        const char* name;
        QSize panel;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        QPoint moved; // across, down
    };
    const QSize both = room + QSize(300, 300);
    const QSize acrossOnly(room.width() + 300, room.height() - 100);
    const Case cases[] = {
        {"down", both, {0, -120}, Qt::NoModifier, {0, 60}},
        {"up", both, {0, 120}, Qt::NoModifier, {0, -60}},
        {"sideways to the right", both, {-120, 0}, Qt::NoModifier, {60, 0}},
        {"sideways to the left", both, {120, 0}, Qt::NoModifier, {-60, 0}},
        {"Shift and down", both, {0, -120}, Qt::ShiftModifier, {60, 0}},
        {"down, across only", acrossOnly, {0, -120}, Qt::NoModifier, {60, 0}},
        {"sideways, across only", acrossOnly, {-120, 0}, Qt::NoModifier, {60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("panContainer"));
        ApplyWindowLook(&window, {.panel = QStringLiteral("panContainer"), .panelSize = c.panel});
        window.show();
        window.resize(room);
        QCoreApplication::processEvents();
        // From the middle, so that the wheel can go either way.
        for (QScrollBar* bar : ShownBars(window))
            bar->setValue(bar->maximum() / 2);
        const QPoint before = panel->pos();
        const QPointF at(20, 20);
        QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), c.angle, Qt::NoButton, c.modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window, &wheel);
        EXPECT_EQ(before - panel->pos(), c.moved);
    }
}
