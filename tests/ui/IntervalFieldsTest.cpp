#include <ui/EditText.h>
#include <ui/KeyFilters.h>
#include <ui/PickOnlyCombo.h>
#include <ui/YearField.h>

#include "FakePlatform.h"
#include "UiTest.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window with a day list, a month list, a year edit and a neighbour for the focus.
struct Form
{
    FakePlatform platform;
    QWidget window;
    QComboBox* day = NewDayCombo(&window, QStringLiteral("txtGiornoInizio"));
    QComboBox* month = NewMonthCombo(&window, QStringLiteral("txtMeseInizio"));
    QLineEdit* year = new QLineEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    Form()
    {
        SetupYearEdit(year, next);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* widget : {static_cast<QWidget*>(day), static_cast<QWidget*>(month),
                                static_cast<QWidget*>(year), static_cast<QWidget*>(next)})
            layout->addWidget(widget);
        ShowActive(window);
    }
};

} // namespace

TEST(PickOnlyCombo, ListsTheDaysAndMonthsEmptyAndUnselected)
{
    Form form;
    EXPECT_EQ(form.day->count(), 31);
    EXPECT_EQ(form.day->itemText(30), QStringLiteral("31"));
    EXPECT_EQ(form.month->count(), 12);
    EXPECT_EQ(form.month->itemText(2), QStringLiteral("Marzo"));
    for (QComboBox* combo : {form.day, form.month}) {
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_TRUE(combo->currentText().isEmpty());
    }
    EXPECT_EQ(KeyFilter::find(form.day)->typingLimit(), 2);
    EXPECT_EQ(KeyFilter::find(form.month)->typingLimit(), 9);
}

TEST(PickOnlyCombo, TakesNoTypingOrPasteAndBackspaceEmptiesIt)
{
    Form form;
    form.month->setFocus();
    form.month->setCurrentIndex(2);
    Type(form.month, QStringLiteral("ab1"));
    EXPECT_EQ(form.month->currentText(), QStringLiteral("Marzo"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Aprile"));
    QTest::keyClick(form.month, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.month->currentText(), QStringLiteral("Marzo"));
    QTest::keyClick(form.month, Qt::Key_Backspace);
    EXPECT_TRUE(form.month->currentText().isEmpty());
}

TEST(PickOnlyCombo, FocusClearsTheSelectionButKeepsTheText)
{
    Form form;
    form.day->setCurrentIndex(4);
    form.next->setFocus();
    form.day->setFocus(Qt::MouseFocusReason); // the user moving in
    EXPECT_EQ(form.day->currentIndex(), -1);
    EXPECT_EQ(form.day->currentText(), QStringLiteral("05"));
}

// From the keyboard alone: Alt+Down or F4 opens the list, the open list moves with the arrows,
// Home and End, Enter picks and Esc closes it; a typed letter or digit neither opens the list nor
// moves in it. Each key goes where the keyboard is: the open list, else the combo.
TEST(PickOnlyCombo, TheListOpensAndPicksFromTheKeyboard)
{
    struct Case
    {
        const char* what;
        bool month;
        std::vector<QKeyCombination> keys;
        const char* shown;
    };
    const QKeyCombination altDown(Qt::AltModifier, Qt::Key_Down);
    const QKeyCombination f4(Qt::Key_F4);
    const QKeyCombination down(Qt::Key_Down);
    const QKeyCombination enter(Qt::Key_Return);
    // Each list shows a loaded value: 07, Luglio.
    const Case cases[] = {
        {"Alt+Down, Enter keeps the value shown", false, {altDown, enter}, "07"},
        {"Alt+Down, Down, Enter", false, {altDown, down, enter}, "08"},
        {"F4, Up, Up, keypad Enter", false, {f4, Qt::Key_Up, Qt::Key_Up, Qt::Key_Enter}, "05"},
        {"F4, End, Up, Enter", true, {f4, Qt::Key_End, Qt::Key_Up, enter}, "Novembre"},
        {"F4, Home, Enter", true, {f4, Qt::Key_Home, enter}, "Gennaio"},
        {"a digit in the open list", false, {f4, down, Qt::Key_3, enter}, "08"},
        {"a letter and a blank", true, {altDown, down, Qt::Key_D, Qt::Key_Space, enter}, "Agosto"},
        {"Esc closes the list", false, {f4, down, Qt::Key_Escape}, "07"},
        {"Down alone does not open it", false, {down, enter}, "07"},
        {"nor Shift+F4", false, {QKeyCombination(Qt::ShiftModifier, Qt::Key_F4), down, enter}, "07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form form;
        QComboBox* combo = c.month ? form.month : form.day;
        LoadEditText(combo, c.month ? QStringLiteral("Luglio") : QStringLiteral("07"));
        combo->setFocus(Qt::TabFocusReason);
        for (const QKeyCombination key : c.keys) {
            QWidget* at = combo->view()->isVisible() ? combo->view() : static_cast<QWidget*>(combo);
            QTest::keyClick(at, key.key(), key.keyboardModifiers());
        }
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.shown));
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_TRUE(combo->hasFocus());
    }
}

// The page keys move the open list a page at a time.
TEST(PickOnlyCombo, TheOpenListMovesAPageAtATime)
{
    Form form;
    form.day->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.day, Qt::Key_F4);
    ASSERT_TRUE(form.day->view()->isVisible());
    QAbstractItemView* list = form.day->view();
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_GT(list->currentIndex().row(), 1);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_LT(list->currentIndex().row(), 29);
    QTest::keyClick(list, Qt::Key_Escape);
}

TEST(PickOnlyCombo, LeavingEmptiesATextNotInTheList)
{
    struct Case
    {
        bool month;
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {false, "05", "05"},
        {false, "31", "31"},
        {false, "5", ""},
        {false, "32", ""},
        {false, "00", ""},
        {true, "marzo", "marzo"},
        {true, "DICEMBRE ", "DICEMBRE "},
        {true, "Marz", ""},
        {true, "Mars", ""},
    };
    Form form;
    for (const Case& c : cases) {
        QComboBox* combo = c.month ? form.month : form.day;
        combo->setFocus();
        combo->setEditText(QString::fromUtf8(c.text)); // as the program or an old state left it
        form.next->setFocus();
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.kept)) << c.text;
    }
}

TEST(YearField, TakesAtMostFourDigitsTypedOrPasted)
{
    Form form;
    form.year->setFocus();
    Type(form.year, QStringLiteral("2a0 2-45"));
    EXPECT_EQ(form.year->text(), QStringLiteral("2024"));
    form.year->clear();
    // A pasted text with anything but digits is refused whole, and so are more than four digits:
    // a number cut short is another number.
    QGuiApplication::clipboard()->setText(QStringLiteral("1,9x98 7"));
    QTest::keyClick(form.year, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.year->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("19987"));
    QTest::keyClick(form.year, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.year->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("1998"));
    QTest::keyClick(form.year, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.year->text(), QStringLiteral("1998"));
    QTest::keyClick(form.year, Qt::Key_Return);
    EXPECT_TRUE(form.next->hasFocus());
}

TEST(YearField, CheckWantsExactlyFourDigitsAndWarns)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    const Case cases[] = {{"2024", true}, {"0000", true},   {"202", false},
                          {"", false},    {" 2024", false}, {"202 ", false}};
    Form form;
    for (const Case& c : cases) {
        form.year->setText(QString::fromUtf8(c.text));
        form.next->setFocus();
        form.platform.boxes.clear();
        bool hidden = false;
        EXPECT_EQ(CheckYearEdit(form.year, [&] { hidden = true; }), c.valid) << c.text;
        if (c.valid) {
            EXPECT_TRUE(form.platform.boxes.empty());
            EXPECT_FALSE(hidden);
            continue;
        }
        ASSERT_EQ(form.platform.boxes.size(), 1u);
        EXPECT_EQ(form.platform.lastBoxKind(), Platform::Box::Warning);
        EXPECT_EQ(form.platform.lastBoxText(), YearWarningText());
        EXPECT_TRUE(hidden);
        EXPECT_TRUE(form.year->hasFocus());
    }
    EXPECT_EQ(CurrentYearText(), QStringLiteral("2026"));
}

// The field is full with four digits, so a year can only be typed over a selected one: however
// the focus comes to it, a click included, also into the field that has the focus, the year
// proposed or refused is selected and the year typed replaces it.
TEST(YearField, TheYearIsSelectedWheneverTheFieldTakesTheFocus)
{
    struct Case
    {
        const char* how;
        std::function<void(Form&)> focus;
        const char* typed; // the text after "2025" is typed
    };
    const Case cases[] = {
        {"given by the window", [](Form& f) { f.year->setFocus(); }, "2025"},
        {"Tab from the field before",
         [](Form& f) {
             f.month->setFocus();
             QTest::keyClick(f.month, Qt::Key_Tab);
         },
         "2025"},
        {"back from another window",
         [](Form& f) {
             f.year->setFocus();
             f.year->setCursorPosition(4);
             QWidget other;
             ShowActive(other);
             ShowActive(f.window);
         },
         "2025"},
        {"back from the warning on a year refused",
         [](Form& f) {
             f.year->setText(QStringLiteral("202"));
             CheckYearEdit(f.year);
         },
         "2025"},
        {"a click that gives it the focus, before the year",
         [](Form& f) { QTest::mouseClick(f.year, Qt::LeftButton, {}, QPoint(2, f.year->height() / 2)); },
         "2025"},
        {"a click into it when it has the focus",
         [](Form& f) {
             f.year->setFocus();
             QTest::mouseClick(f.year, Qt::LeftButton, {}, QPoint(2, f.year->height() / 2));
         },
         "2025"},
        {"back from its context menu",
         [](Form& f) {
             f.year->setFocus();
             f.year->setCursorPosition(4);
             QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
             QApplication::sendEvent(f.year, &back);
         },
         "2025"},
        // Once the user has typed a year of their own, the field is an ordinary edit: the full
        // field takes no more digits after a click.
        {"a click after a year of the user's",
         [](Form& f) {
             f.year->setFocus();
             Type(f.year, QStringLiteral("2024"));
             QTest::mouseClick(f.year, Qt::LeftButton, {}, QPoint(2, f.year->height() / 2));
         },
         "2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Form form;
        ProposeValue(form.year, QStringLiteral("2026"));
        form.next->setFocus();
        c.focus(form);
        ASSERT_TRUE(form.year->hasFocus());
        Type(form.year, QStringLiteral("2025"));
        EXPECT_EQ(form.year->text(), QString::fromLatin1(c.typed));
    }
}
