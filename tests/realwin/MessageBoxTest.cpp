#include "Desktop.h"

#include <support/TestFolder.h>
#include <ui/DecimalField.h>

#include <QLineEdit>
#include <QVBoxLayout>

// The desktop itself: a real box, answered by a key, gives the activation back to its window.
TEST(Desktop, AnsweredBoxGivesTheWindowBack)
{
    TestFolder folder;
    DesktopPlatform desktop;
    QWidget window;
    auto* edit = new QLineEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(edit);
    ShowOnDesktop(window);
    edit->setFocus();

    KeyboardAnswers answers;
    ShowInfoBox(QStringLiteral("Pronto."));
    WaitActive(window);
    EXPECT_EQ(answers.texts, QStringList{QStringLiteral("Pronto.")});
    EXPECT_EQ(QApplication::focusWidget(), edit);
    TypeAtFocus(QStringLiteral("ab"));
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
}

// A field's refusal on leaving is posted for once the focus has moved; a command that moves it
// and refuses the same text in its own box (Save) runs that box's event loop, where the posted
// refusal comes due. It never opens a second box over the first.
TEST(Desktop, ARefusalOnLeavingNeverOpensOverTheBoxOfTheCommandThatLeftTheField)
{
    TestFolder folder;
    DesktopPlatform desktop;
    QWidget window;
    auto* quantity = new QLineEdit(&window);
    auto* holder = new QLineEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(quantity);
    window.layout()->addWidget(holder);
    DecimalField::install(quantity, DecimalRule::normalize(4, QStringLiteral("0,00")));
    ShowOnDesktop(window);
    quantity->setText(QStringLiteral("1,2,3")); // a record edited elsewhere
    quantity->setFocus();
    quantity->end(false);
    TypeAtFocus(QStringLiteral("4"));

    KeyboardAnswers answers;
    holder->setFocus(); // Save takes the focus from the field being edited
    ShowWarningBox(QStringLiteral("Save's own"));
    WaitActive(window);
    QTest::qWait(200);
    EXPECT_EQ(answers.texts, QStringList{QStringLiteral("Save's own")});
}

