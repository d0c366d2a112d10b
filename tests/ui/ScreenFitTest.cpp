// Windows larger than their screen: held within it, scrolled with bars of their own, the view
// moving only where the user goes and the wheel turning it the way it is turned.
#include <ui/EditText.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>

#include "UiTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <initializer_list>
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

// Turns every bar of `window` to its end; the place where `corner` then stands in the window.
QRect ScrolledToFarCorner(QWidget& window, const QWidget& corner)
{
    for (QScrollBar* bar : ShownBars(window))
        bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    return {corner.mapTo(&window, QPoint(0, 0)), corner.size()};
}

// A window whose fixed panel is `content` large, with a field at its top left and one at its far
// corner.
struct PanelWindow
{
    explicit PanelWindow(QSize size) : content(size)
    {
        panel->setObjectName(QStringLiteral("panContainer"));
        first->setGeometry(10, 10, 100, 22);
        far->setGeometry(content.width() - 110, content.height() - 32, 100, 22);
    }
    // The window's look applied, the window shown and active.
    bool show()
    {
        ApplyWindowLook(&window, {.panel = QStringLiteral("panContainer"), .panelSize = content});
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    QSize content;
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QLineEdit* first = new QLineEdit(panel);
    QLineEdit* far = new QLineEdit(panel);
};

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
        const QRect place = ScrolledToFarCorner(window, *corner);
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
    PanelWindow shown(ScreenRoom() + QSize(300, 200));
    ASSERT_TRUE(shown.show());
    QWidget& window = shown.window;
    QLineEdit* first = shown.first;
    QLineEdit* far = shown.far;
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

namespace {

QPoint BarValues(const QWidget& window)
{
    const QScrollBar* across = Bar(window, Qt::Horizontal);
    const QScrollBar* down = Bar(window, Qt::Vertical);
    return {across ? across->value() : 0, down ? down->value() : 0};
}

// Whether the start of `widget` (its top left corner and the first pixels beyond) is in the view.
bool StartInView(const QWidget& window, const QWidget& widget)
{
    const QRect start(widget.mapTo(&window, QPoint(0, 0)), widget.size().boundedTo(QSize(40, 20)));
    return View(window).contains(start);
}

} // namespace

// Wherever the focus comes to rest, whatever moved it there (the program, a click that moves it
// elsewhere, a press that does), the widget that has it is in view once it rests, never while the
// pointer's button is still held; a field whose start is already in view, as a wide one's is, moves
// nothing.
TEST(ScreenFit, TheFocusComesIntoViewWhereverItRests)
{
    InstallScreenFit();
    const QSize content = ScreenRoom() + QSize(300, 200);
    enum class Moved
    {
        ByTheProgram,
        ByAClick,
        ByAPress
    };
    struct Case
    {
        const char* name;
        Moved moved;
        QRect target; // the field taking the focus, on the panel
        bool moves;   // whether the view moves for it
    };
    const QSize view = ScreenRoom() - QSize(30, 30);
    const Case cases[] = {
        {"the program, to the far corner",
         Moved::ByTheProgram,
         {content.width() - 110, content.height() - 32, 100, 22},
         true},
        {"a click, to the far corner",
         Moved::ByAClick,
         {content.width() - 110, content.height() - 32, 100, 22},
         true},
        {"a press, to below the view", Moved::ByAPress, {20, view.height() + 60, 100, 22}, true},
        {"the program, to a wide field whose start shows",
         Moved::ByTheProgram,
         {view.width() - 200, 100, content.width() - view.width() + 150, 22},
         false},
        {"a click, to a field whose start shows and end is cut",
         Moved::ByAClick,
         {view.width() - 100, 100, 150, 22},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("panContainer"));
        auto* first = new QLineEdit(panel);
        first->setGeometry(10, 10, 100, 22);
        auto* button = new QPushButton(QStringLiteral("Calcola"), panel);
        button->setGeometry(10, 50, 100, 30);
        auto* target = new QLineEdit(panel);
        target->setGeometry(c.target);
        ApplyWindowLook(&window, {.panel = QStringLiteral("panContainer"), .panelSize = content});
        const auto give = [target] { target->setFocus(Qt::OtherFocusReason); };
        if (c.moved == Moved::ByAPress)
            QObject::connect(button, &QPushButton::pressed, target, give);
        else
            QObject::connect(button, &QPushButton::clicked, target, give);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(BarValues(window), QPoint(0, 0));
        if (c.moved == Moved::ByTheProgram) {
            target->setFocus(Qt::OtherFocusReason);
        } else {
            QTest::mousePress(button, Qt::LeftButton);
            QCoreApplication::processEvents();
            QTest::qWait(50);
            EXPECT_EQ(BarValues(window), QPoint(0, 0)) << "while the button is held";
            QTest::mouseRelease(button, Qt::LeftButton);
        }
        QTest::qWait(50);
        ASSERT_EQ(QApplication::focusWidget(), target);
        EXPECT_TRUE(StartInView(window, *target));
        if (c.moves) {
            // By the least that shows it whole, with its highlight.
            const QRect place(target->mapTo(&window, QPoint(0, 0)), target->size());
            EXPECT_TRUE(View(window).contains(place.adjusted(-4, -4, 4, 4)));
            EXPECT_FALSE(View(window).contains(place.adjusted(-5, -5, 5, 5)));
        } else {
            EXPECT_EQ(BarValues(window), QPoint(0, 0));
        }
    }
}

// A field wider than the view whose left edge shows holds its text centred or to the right: the
// focus coming to it brings the caret and the characters before it into view, where the keys go.
TEST(ScreenFit, TheCaretOfACentredOrRightAlignedFieldComesIntoView)
{
    InstallScreenFit();
    const QSize content = ScreenRoom() + QSize(600, 0);
    const QSize view = ScreenRoom() - QSize(30, 30);
    for (const Qt::Alignment alignment : {Qt::AlignHCenter, Qt::AlignRight}) {
        SCOPED_TRACE(int(alignment));
        PanelWindow shown(content);
        QWidget& window = shown.window;
        QLineEdit* first = shown.first;
        QLineEdit* number = shown.far;
        number->setText(QStringLiteral("00012"));
        number->setAlignment(alignment | Qt::AlignVCenter);
        number->setGeometry(view.width() - 100, 100, content.width() - view.width() + 60, 22);
        ASSERT_TRUE(shown.show());
        first->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(BarValues(window), QPoint(0, 0));
        for (const auto& [how, reach] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
                 {"the program", [number] { number->setFocus(Qt::OtherFocusReason); }},
                 {"Tab", [first] { QTest::keyClick(first, Qt::Key_Tab); }}}) {
            SCOPED_TRACE(how);
            first->setFocus(Qt::OtherFocusReason);
            for (QScrollBar* bar : ShownBars(window))
                bar->setValue(0);
            QCoreApplication::processEvents();
            reach();
            QTest::qWait(50);
            ASSERT_EQ(QApplication::focusWidget(), number);
            const QRect caret = number->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            const QRect typed(number->mapTo(&window, caret.topRight()) - QPoint(number->fontMetrics().horizontalAdvance("00012"), 0),
                              number->mapTo(&window, caret.bottomRight()));
            EXPECT_TRUE(View(window).contains(typed)) << "the caret and the number";
        }
    }
}

namespace {

// Where the text of `edit` stands in `window`, across, and its line: found from the caret put at
// the text's end, which the view does not follow.
QRect TextPlace(const QWidget& window, QLineEdit& edit)
{
    edit.setCursorPosition(int(edit.displayText().size()));
    const QRect caret = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int end = caret.center().x();
    const int width = edit.fontMetrics().horizontalAdvance(edit.displayText());
    return {edit.mapTo(&window, QPoint(end - width, caret.top())), QSize(width + 1, caret.height())};
}

// The caret of `edit`, the line the keys go in at, in `window`.
QRect CaretLine(const QWidget& window, const QLineEdit& edit)
{
    const QRect caret = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return {edit.mapTo(&window, QPoint(caret.center().x(), caret.top())), QSize(1, caret.height())};
}

} // namespace

// A read-only figure (a row's total, a date chosen on the calendar) whose left edge shows and
// whose value, centred or to the right, does not: reached by Tab or given the focus by the
// program, it comes into view with its value, wherever its caret was left, and so does the value
// of one wider than the view.
TEST(ScreenFit, AReadOnlyFieldComesIntoViewWithItsValue)
{
    InstallScreenFit();
    const QSize view = ScreenRoom() - QSize(30, 30);
    const QSize content(2 * ScreenRoom().width() + 300, ScreenRoom().height() + 100);
    const QString value = QStringLiteral("1234567,89");
    for (const bool wide : {false, true}) {
        for (const Qt::Alignment alignment : {Qt::AlignHCenter, Qt::AlignRight}) {
            for (const bool caretAtStart : {false, true}) {
                SCOPED_TRACE(std::string(wide ? "wider than the view" : "cut by the view") +
                             (alignment == Qt::AlignRight ? ", right" : ", centred") +
                             (caretAtStart ? ", caret at the start" : ", caret at the end"));
                PanelWindow shown(content);
                QWidget& window = shown.window;
                QLineEdit* first = shown.first;
                QLineEdit* figure = shown.far;
                figure->setGeometry(view.width() - 100, 100, wide ? view.width() + 200 : 300, 22);
                figure->setText(value);
                figure->setReadOnly(true);
                figure->setAlignment(alignment | Qt::AlignVCenter);
                if (caretAtStart) figure->setCursorPosition(0);
                ASSERT_TRUE(shown.show());
                for (const auto& [how, reach] :
                     std::initializer_list<std::pair<const char*, std::function<void()>>>{
                         {"the program", [figure] { figure->setFocus(Qt::OtherFocusReason); }},
                         {"Tab", [first] { QTest::keyClick(first, Qt::Key_Tab); }}}) {
                    SCOPED_TRACE(how);
                    first->setFocus(Qt::OtherFocusReason);
                    if (caretAtStart) figure->setCursorPosition(0);
                    for (QScrollBar* bar : ShownBars(window))
                        bar->setValue(0);
                    QCoreApplication::processEvents();
                    ASSERT_EQ(BarValues(window), QPoint(0, 0));
                    reach();
                    QTest::qWait(50);
                    ASSERT_EQ(QApplication::focusWidget(), figure);
                    const QPoint scrolled = BarValues(window);
                    const QRect place = TextPlace(window, *figure);
                    EXPECT_TRUE(View(window).contains(place))
                        << place.left() << ".." << place.right() << " in " << View(window).right();
                    EXPECT_EQ(BarValues(window), scrolled);
                }
            }
        }
    }
}

// A click into a wide field whose start lies out of view puts the caret at the start of its text
// or after its end, out of sight: the view moves by the least that shows the caret, whether the
// click gave the field the focus or found it there, and what the user types shows whole. A click
// that puts the caret in sight leaves the view where it was.
TEST(ScreenFit, AClickIntoAWideFieldShowsItsCaret)
{
    InstallScreenFit();
    const QSize content = ScreenRoom() + QSize(600, 100);
    struct Case
    {
        const char* name;
        QString text;
        bool focused; // the field has the focus before the click
        bool moves;
    };
    const Case cases[] = {
        {"empty", QString(), false, true},
        {"empty, with the focus already", QString(), true, true},
        {"a short text", QStringLiteral("Rossi"), false, true},
        {"a text into the view", QString(160, u'x'), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelWindow shown(content);
        QWidget& window = shown.window;
        QLineEdit* wide = shown.far;
        wide->setGeometry(10, 100, content.width() - 20, 22);
        // A text of the user's, as a card loads it: one the program proposed would be replaced
        // whole by what is typed.
        LoadEditText(wide, c.text);
        ASSERT_TRUE(shown.show());
        (c.focused ? wide : shown.first)->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QScrollBar* across = Bar(window, Qt::Horizontal);
        ASSERT_TRUE(across);
        // Scrolled so that the field's first 120 pixels lie left of the view.
        across->setValue(130);
        QCoreApplication::processEvents();
        const QPoint before = BarValues(window);
        const QPoint spot =
            wide->mapFrom(&window, QPoint(View(window).left() + 40, View(window).center().y()));
        QTest::mouseClick(wide, Qt::LeftButton, {}, QPoint(spot.x(), wide->height() / 2));
        QTest::qWait(50);
        ASSERT_EQ(QApplication::focusWidget(), wide);
        const QRect caret = CaretLine(window, *wide);
        EXPECT_TRUE(View(window).contains(caret)) << caret.left();
        if (c.moves) {
            EXPECT_NE(BarValues(window), before);
            EXPECT_LE(caret.left() - View(window).left(), 10) << "moved by the least";
        } else {
            EXPECT_EQ(BarValues(window), before);
        }
        EXPECT_EQ(BarValues(window).y(), before.y());

        // What is typed then stands from that caret on.
        QTest::keyClicks(wide, QStringLiteral("Zaffarire"));
        const QRect typed(
            caret.topLeft(),
            QSize(wide->fontMetrics().horizontalAdvance(QStringLiteral("Zaffarire")), caret.height()));
        EXPECT_TRUE(View(window).contains(typed)) << "the typed text";
        EXPECT_TRUE(View(window).contains(CaretLine(window, *wide))) << "the caret after it";
    }
}

// The user scrolls a card to reach a button far from the field with the focus, then switches to
// another window and back: the view is where the user left it. A focus the program gives while
// the window is left is brought into view when the window is active again.
TEST(ScreenFit, AWindowSwitchedBackToKeepsItsView)
{
    InstallScreenFit();
    PanelWindow shown(ScreenRoom() + QSize(300, 200));
    ASSERT_TRUE(shown.show());
    QWidget& window = shown.window;
    QLineEdit* first = shown.first;
    QLineEdit* far = shown.far;
    first->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    for (QScrollBar* bar : ShownBars(window))
        bar->setValue(bar->maximum());
    const QPoint scrolled = BarValues(window);
    ASSERT_NE(scrolled, QPoint(0, 0));

    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::qWait(50);
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(BarValues(window), scrolled);

    // The program moves the focus while the window is left: it comes into view on the return.
    for (QScrollBar* bar : ShownBars(window))
        bar->setValue(0);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    far->setFocus(Qt::OtherFocusReason);
    other.close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::qWait(50);
    ASSERT_EQ(QApplication::focusWidget(), far);
    EXPECT_TRUE(StartInView(window, *far));
}

// A window opens at its top left, and so does each panel it switches to, a fixed panel or one
// its layout lays out, the view scrolled where it was: their first fields, wider than the view,
// show from their start.
TEST(ScreenFit, AWindowAndThePanelsItSwitchesToOpenAtTheirStart)
{
    InstallScreenFit();
    const QSize content = ScreenRoom() + QSize(300, 200);
    for (const bool laidOut : {false, true}) {
        SCOPED_TRACE(laidOut ? "laid out" : "fixed panels");
        QWidget window;
        QLineEdit* fields[2] = {};
        QWidget* panels[2] = {};
        auto* layout = laidOut ? new QVBoxLayout(&window) : nullptr;
        for (int k = 0; k < 2; ++k) {
            panels[k] = new QWidget(&window);
            // A wide field next to its caption, the first the keyboard reaches.
            fields[k] = new QLineEdit(panels[k]);
            fields[k]->setGeometry(120, 40, content.width() - 100, 22);
            if (laidOut) {
                panels[k]->setMinimumSize(content);
                layout->addWidget(panels[k]);
            } else {
                CentreInView(&window, panels[k], content);
            }
        }
        panels[1]->hide();
        fields[0]->setFocus(Qt::OtherFocusReason);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::qWait(20);
        ASSERT_EQ(QApplication::focusWidget(), fields[0]);
        EXPECT_EQ(BarValues(window), QPoint(0, 0)) << "opened";

        for (QScrollBar* bar : ShownBars(window))
            bar->setValue(bar->maximum());
        panels[0]->hide();
        panels[1]->show();
        fields[1]->setFocus(Qt::OtherFocusReason);
        QTest::qWait(20);
        EXPECT_EQ(BarValues(window), QPoint(0, 0)) << "switched";
        EXPECT_TRUE(StartInView(window, *fields[1]));
    }
}

// A window whose content grows larger than the screen while it is shown (a panel shown in its
// layout, a widget's least size raised) is held within the screen's room, its frame on it, and
// scrolls to the far corner of what it now shows.
TEST(ScreenFit, AWindowThatGrowsWhileShownStaysWithinTheRoom)
{
    InstallScreenFit();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize large = room.size() + QSize(200, 150);
    enum class Grows
    {
        PanelShown,
        LeastSizeRaised
    };
    for (const Grows grows : {Grows::PanelShown, Grows::LeastSizeRaised}) {
        SCOPED_TRACE(grows == Grows::PanelShown ? "a panel shown" : "a least size raised");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* small = new QWidget(&window);
        small->setMinimumSize(300, 200);
        layout->addWidget(small);
        auto* grown = new QWidget(&window);
        auto* corner = new QPushButton(QStringLiteral("Esci"), grown);
        corner->setGeometry(large.width() - 84, large.height() - 34, 80, 30);
        grown->setMinimumSize(grows == Grows::PanelShown ? large : QSize(10, 10));
        layout->addWidget(grown);
        if (grows == Grows::PanelShown) grown->hide();
        window.move(room.topLeft() + QPoint(100, 100));
        window.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(ShownBars(window).isEmpty());

        if (grows == Grows::PanelShown)
            grown->show();
        else
            grown->setMinimumSize(large);
        QTest::qWait(20);
        EXPECT_TRUE(room.contains(window.frameGeometry()))
            << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
        ASSERT_EQ(ShownBars(window).size(), 2);
        EXPECT_TRUE(View(window).contains(ScrolledToFarCorner(window, *corner)));
    }
}

// A window centred on the screen or over its owner before it is shown, at a size the screen
// cannot hold or beside the screen's edge, opens with its frame, title bar included, within the
// screen's room.
TEST(ScreenFit, ACentredWindowOpensWithinTheRoom)
{
    InstallScreenFit();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char* name;
        QSize whole;    // the window's fixed size
        QPoint ownerAt; // where its owner stands, or none for the screen's middle
    };
    const Case cases[] = {
        {"on the screen, taller than it", {600, room.height() + 120}, {-1, -1}},
        {"on the screen, larger than it", room.size() + QSize(100, 100), {-1, -1}},
        {"over an owner, larger than the screen", room.size() + QSize(100, 100),
         room.topLeft() + QPoint(10, 10)},
        {"over an owner at the screen's far corner", {500, 400}, room.bottomRight() - QPoint(200, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        owner.resize(300, 200);
        owner.move(c.ownerAt);
        if (c.ownerAt != QPoint(-1, -1)) owner.show();
        QWidget window(c.ownerAt != QPoint(-1, -1) ? &owner : nullptr, Qt::Dialog);
        SetWholeSize(&window, c.whole);
        if (c.ownerAt != QPoint(-1, -1))
            CentreOverOwner(&window);
        else
            CentreOnScreen(&window);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(room.contains(window.frameGeometry()))
            << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    }
}

// A fixed panel given a new size while the window shows it: the content is as large as the panel
// now is, smaller or larger. Smaller than the room, the bars go and the panel shows whole; larger
// again, they come back and reach its far corner.
TEST(ScreenFit, APanelGivenANewSizeIsTheContentAtThatSize)
{
    InstallScreenFit();
    const QSize room = ScreenRoom();
    PanelWindow shown(room + QSize(200, 150));
    ASSERT_TRUE(shown.show());
    ASSERT_EQ(ShownBars(shown.window).size(), 2);

    CentreInView(&shown.window, shown.panel, room - QSize(200, 150));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShownBars(shown.window).isEmpty());
    EXPECT_TRUE(shown.window.rect().contains(QRect(shown.panel->pos(), shown.panel->size())));

    CentreInView(&shown.window, shown.panel, room + QSize(100, 0));
    QCoreApplication::processEvents();
    ASSERT_NE(Bar(shown.window, Qt::Horizontal), nullptr);
    shown.far->move(shown.panel->width() - 110, shown.panel->height() - 32);
    EXPECT_TRUE(View(shown.window).contains(ScrolledToFarCorner(shown.window, *shown.far)));
}

// Whether a window shows a content whole across: the screen's room holds its width, less the bar
// along the edge where the content is higher than the room.
TEST(ScreenFit, AContentShowsWholeAcrossWithinTheRoomLessTheBar)
{
    QWidget window;
    const QSize room = ClientRoom(&window).size();
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const std::pair<QSize, bool> cases[] = {
        {room, true},
        {{room.width() + 1, 100}, false},
        {{room.width(), room.height() + 1}, false},
        {{room.width() - bar, room.height() + 1}, true},
    };
    for (const auto& [content, whole] : cases) {
        SCOPED_TRACE(testing::Message() << content.width() << "x" << content.height());
        EXPECT_EQ(ShowsWholeAcross(&window, content), whole);
    }
}
