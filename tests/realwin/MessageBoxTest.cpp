#include "Desktop.h"

#include <support/TestFolder.h>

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
