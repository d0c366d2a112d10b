#include "DesktopWalks.h"
#include "Editors.h"

#include <ui/ProposedValue.h>

#include <QLineEdit>

// Whatever the program writes into a field is typed over by the number a fast typist types after
// a real click, however it was written: the zero an emptied number falls back to, a dialog's
// preset. A document loaded with the very number and date New had proposed is the user's to edit.

namespace {

// Empties the field as the user does (a click, then Backspace until nothing is left) and leaves it.
void EmptyAndLeave(QLineEdit* edit)
{
    ClickIntoEdit(edit, TextEnd::After);
    for (qsizetype i = edit->text().size(); i >= 0; --i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(edit->text().isEmpty());
    QTest::keyClick(edit, Qt::Key_Tab);
}

} // namespace

// The article card: "Giacenza" and "Costo" emptied and left show their zero; a click left of it
// and a figure typed at once is that figure, not 30 or 20,00.
TEST(ProgramValue, TheZeroAnEmptiedNumberFallsBackToIsTypedOver)
{
    struct Case
    {
        const char* field;
        const char* zero;
        const char* typed;
        const char* left;
    };
    const Case cases[] = {{"txtGiacenza", "0", "3", "3"}, {"txtCosto", "0,00", "2", "2,00"}};
    RealDesk desk;
    QWidget* card = OpenCard<TfrmMagazzino>("frmMagazzino", {{"txtCodice", "A1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto* edit = Child<QLineEdit>(*card, QString::fromLatin1(c.field));
        EmptyAndLeave(edit);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.zero));
        ClickIntoEdit(edit, TextEnd::Before);
        ASSERT_TRUE(edit->hasFocus());
        TypeAtFocus(QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.left));
    }
    card->hide();
}

// A DDT saved with the number and date New proposed, then loaded: its number and date are the
// stored ones, the number edited where the click puts the caret ("9" before "1" is 91).
TEST(ProgramValue, ADocumentLoadedWithTheNumberNewProposedIsEditedWhereClicked)
{
    RealDesk desk;
    KeyboardAnswers answers; // the saved document is told
    QWidget* editor = OpenDocument<TfrmMenuDDT, TfrmDDT>("frmMenuDDT", "frmDDT");
    auto* number = Child<QLineEdit>(*editor, QStringLiteral("txtNumFatt"));
    auto* date = Child<QLineEdit>(*editor, QStringLiteral("txtData"));
    const QString proposedNumber = number->text();
    const QString proposedDate = date->text();
    ASSERT_FALSE(proposedNumber.isEmpty());
    RealClick(Child<QWidget>(*editor, QStringLiteral("cmdSalva")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.texts.size() == 1; }, 5000));
    WaitActive(*editor);
    RealClick(Child<QWidget>(*editor, QStringLiteral("cmdPrimo")));
    QTest::qWait(100);
    ASSERT_EQ(number->text(), proposedNumber);
    ClickIntoEdit(number, TextEnd::Before);
    TypeAtFocus(QStringLiteral("9"));
    EXPECT_EQ(number->text(), QStringLiteral("9") + proposedNumber);
    // The date is typed through its picker; loaded, it is no longer the one proposed.
    EXPECT_EQ(date->text(), proposedDate);
    EXPECT_FALSE(IsProposedValue(date));
    editor->hide();
}

// A quote saved with the number New proposed shows what is stored: a click right of the number
// and "/A" typed extend it, and the next Save stores the number with "/A" after it.
TEST(ProgramValue, ASavedDocumentsNumberIsEditedWhereClicked)
{
    RealDesk desk;
    KeyboardAnswers answers; // each save is told
    QWidget* editor = OpenDocument<TfrmMenuPreventivi, TfrmPreventivi>("frmMenuPreventivi", "frmPreventivi");
    auto* number = Child<QLineEdit>(*editor, QStringLiteral("txtNumFatt"));
    const QString proposed = number->text();
    ASSERT_FALSE(proposed.isEmpty());
    RealClick(Child<QWidget>(*editor, QStringLiteral("cmdSalva")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.texts.size() == 1; }, 5000));
    WaitActive(*editor);

    ClickIntoEdit(number, TextEnd::After);
    TypeAtFocus(QStringLiteral("/A"));
    EXPECT_EQ(number->text(), proposed + QStringLiteral("/A"));
    RealClick(Child<QWidget>(*editor, QStringLiteral("cmdSalva")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.texts.size() == 2; }, 5000));
    WaitActive(*editor);
    RealClick(Child<QWidget>(*editor, QStringLiteral("cmdPrimo")));
    QTest::qWait(100);
    EXPECT_EQ(number->text(), proposed + QStringLiteral("/A")) << "as stored";
    editor->hide();
}

// The chart's number of copies opens on "1": a click into it and "2" ask for 2 copies, not 12.
TEST(ProgramValue, ADialogsPresetIsTypedOver)
{
    RealDesk desk;
    QWidget owner;
    ShowOnDesktop(owner);
    for (const TextEnd end : {TextEnd::Before, TextEnd::After}) {
        ModalAction action([end](QWidget& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            QTest::qWait(200); // the user looks at the box before clicking
            ClickIntoEdit(edit, end);
            TypeAtFocus(QStringLiteral("2"));
            PressEnter();
        });
        const std::optional<QString> copies =
            platform().inputQuery(QStringLiteral("Numero copie da stampare"), QStringLiteral("Copie:"), QStringLiteral("1"));
        EXPECT_TRUE(action.done());
        EXPECT_EQ(copies.value_or(QString()), QStringLiteral("2"));
    }
}
