#include <ui/DecimalField.h>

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
        {DecimalRule::normalize(4, "0,00"), "1,2,3", "0,00"},
        {DecimalRule::normalize(2, ""), "", ""},
        {DecimalRule::normalize(2, ""), "2,675", "2,68"},
        {DecimalRule::round(""), "2,50", "2,5"},
        {DecimalRule::round(""), "1,2,3", ""},
        {DecimalRule::round("0"), "1,2,3", "0"},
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

    // Text that arrived otherwise is tidied by the same rule.
    Form form;
    DecimalField::install(form.edit, DecimalRule::whole("0"));
    form.edit->setText("2,5");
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

    form.edit->setText("3"); // written by the program: results stay
    form.leave();
    EXPECT_EQ(form.amount->text(), "99,00");

    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_A); // dropped: nothing changed
    EXPECT_EQ(form.amount->text(), "99,00");
    Type(form.edit, "5");
    EXPECT_EQ(form.amount->text(), "");
    EXPECT_EQ(edited, 1);

    form.amount->setText("99,00");
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.next);
    EXPECT_EQ(form.edit->text(), "35");
    EXPECT_EQ(form.amount->text(), "99,00"); // leaving is not an edit
}
