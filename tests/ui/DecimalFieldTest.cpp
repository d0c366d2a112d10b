#include <ui/EditText.h>
#include <ui/DecimalField.h>
#include <ui/FieldWidth.h>

#include "FakePlatform.h"
#include "UiTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Form
{
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    QLabel* amount = new QLabel("99,00", &window);
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        layout->addWidget(amount);
        ShowActive(window);
        edit->setFocus();
    }
    void leave() { next->setFocus(); }
};

} // namespace

TEST(DecimalField, LeavingTheFieldAppliesItsRule)
{
    struct Case
    {
        DecimalRule rule;
        const char* typed;   // through the key filter
        const char* expected;
    };
    const Case cases[] = {
        {DecimalRule::normalize(4, "0,00"), "", "0,00"},
        {DecimalRule::normalize(4, "0,00"), "12,5", "12,50"},
        {DecimalRule::normalize(4, "0,00"), "1a2.-3,34567", "123,3457"},
        {DecimalRule::normalize(4, "0,00"), "1,2,3", "1,23"}, // the second comma is refused
        {DecimalRule::normalize(2, ""), "", ""},
        {DecimalRule::normalize(2, ""), "2,675", "2,68"},
        {DecimalRule::round(""), "2,50", "2,5"},
        {DecimalRule::round(""), "1,2,3", "1,23"},
        {DecimalRule::round("0"), ",,5", "0,5"},
        {DecimalRule::round("0"), "", ""},
        {DecimalRule::round("0", true), "", "0"},
        {DecimalRule::whole("0"), "", "0"},
        {DecimalRule::whole("1"), "0,7", "7"}, // digits only: the comma never reaches the field
        {DecimalRule::whole("0"), "007", "7"},
    };
    for (const Case& c : cases) {
        Form form;
        DecimalField::install(form.edit, c.rule);
        Type(form.edit, c.typed);
        form.leave();
        EXPECT_EQ(form.edit->text(), c.expected) << '"' << c.typed << '"';
    }

    // Text the program wrote is tidied by the same rule; a loaded text the user only passed
    // through stays as stored.
    Form form;
    DecimalField::install(form.edit, DecimalRule::whole("0"));
    SetEditText(form.edit, "2,5");
    form.leave();
    EXPECT_EQ(form.edit->text(), "3");
    LoadEditText(form.edit, "2,5");
    form.edit->setFocus();
    form.leave();
    EXPECT_EQ(form.edit->text(), "2,5");
    form.edit->setFocus();
    Type(form.edit, "0"); // "2,50", the user's
    form.leave();
    EXPECT_EQ(form.edit->text(), "3");
}

TEST(DecimalField, UserChangesMakeResultsStaleAndEnterMovesOn)
{
    Form form;
    int edited = 0;
    DecimalField::install(form.edit, DecimalRule::round(""))
        .enterTarget(form.next)
        .makesStale({form.amount})
        .onEdited([&] { ++edited; });

    LoadEditText(form.edit, "3"); // written by the program: results stay
    form.leave();
    EXPECT_EQ(form.amount->text(), "99,00");

    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_A); // dropped: nothing changed
    EXPECT_EQ(form.amount->text(), "99,00");
    Type(form.edit, "5");
    EXPECT_EQ(form.amount->text(), "");
    EXPECT_EQ(edited, 1);

    LoadEditText(form.amount, "99,00");
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.next);
    EXPECT_EQ(form.edit->text(), "35");
    EXPECT_EQ(form.amount->text(), "99,00"); // leaving is not an edit
}

// A text that is no number is never taken for 0. The program's own (a damaged record) stays as
// it is when the user passes through; once the user has typed into it and leaves it still
// unreadable, a box says so and the focus comes back with the text selected, so the number typed
// next replaces it.
TEST(DecimalField, ATypedTextThatIsNoNumberIsRefusedOnLeaving)
{
    for (const DecimalRule& rule :
         {DecimalRule::normalize(4, "0,00"), DecimalRule::round("0", true), DecimalRule::whole("0")}) {
        FakePlatform fake;
        Form form;
        DecimalField::install(form.edit, rule);
        LoadEditText(form.edit, "1,2,3");
        form.leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.edit->text(), "1,2,3");
        EXPECT_TRUE(fake.boxes.empty());

        form.edit->setFocus();
        form.edit->end(false);
        Type(form.edit, "4");
        QTest::keyClick(form.edit, Qt::Key_Tab);
        EXPECT_EQ(form.edit->text(), "1,2,34");
        QCoreApplication::processEvents();
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        EXPECT_EQ(fake.lastBoxText(), UnreadableNumberText());
        EXPECT_TRUE(form.edit->hasFocus());
        Type(form.edit, "5");
        form.leave();
        EXPECT_EQ(form.edit->text(), rule.apply("5"));
    }
}

// A refusal on leaving comes once the focus has moved; a box that opened meanwhile (Save's own
// refusal of the same text) stands alone, never with the refusal over it.
TEST(DecimalField, ARefusalOnLeavingGivesWayToABoxThatCameMeanwhile)
{
    FakePlatform fake;
    Form form;
    DecimalField::install(form.edit, DecimalRule::normalize(4, "0,00"));
    LoadEditText(form.edit, "1,2,3");
    form.edit->end(false);
    Type(form.edit, "4");
    form.leave();
    ShowWarningBox(QStringLiteral("Save's own"));
    QCoreApplication::processEvents();
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(), QStringLiteral("Save's own"));
    EXPECT_TRUE(form.next->hasFocus());

    // Left again with no other box, it is told.
    form.edit->setFocus();
    form.leave();
    QCoreApplication::processEvents();
    ASSERT_EQ(fake.boxes.size(), 2u);
    EXPECT_EQ(fake.lastBoxText(), UnreadableNumberText());
    EXPECT_TRUE(form.edit->hasFocus());
}


// An amount longer than the form its box was sized for (a computed row amount of 10^13 at four
// decimals, a fifteen-digit price tidied to two) shows whole, in a smaller font; a short one
// brings the box's own font back.
TEST(DecimalFieldWhole, AnAmountWiderThanItsBoxShowsWholeInASmallerFont)
{
    QWidget window;
    auto* typed = new QLineEdit(&window);
    DecimalField::install(typed, DecimalRule::normalize(2, QString()));
    auto* computed = new QLineEdit(&window);
    computed->move(0, 40);
    computed->setReadOnly(true);
    for (QLineEdit* edit : {typed, computed})
        FitWidestValue(edit, QStringLiteral("999999999999,99"), FieldFit::Exactly);
    window.show();
    const QFont own = typed->font();
    for (QLineEdit* edit : {typed, computed})
        for (const QString& amount : {QStringLiteral("10000000000000,0000"), QStringLiteral("123456789012345,00")}) {
            SetEditText(edit, amount);
            // The text in the edit's font, its cursor and the edit's margins within its frame.
            EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(amount) + 9, edit->width())
                << amount.toStdString();
        }
    SetEditText(typed, QStringLiteral("12,50"));
    EXPECT_EQ(typed->font(), own);
}
