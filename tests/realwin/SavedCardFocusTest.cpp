#include "Editors.h"

#include <ui/ProposedValue.h>

#include <QLineEdit>

// After a successful Save and its box, answered with the keyboard, no field of the card has the
// focus: what the user types next edits nothing, in every editor on the card editor. Every field
// holds what was stored, as loaded: no value the program wrote is proposed any more, but for a
// value no record stores, which stays the program's (an invoice's send number).
TEST(SavedCard, TypingAfterTheSaveBoxEditsNothing)
{
    for (const EditorCase& editor : CardEditors()) {
        SCOPED_TRACE(editor.name);
        RealDesk desk;
        QWidget* window = editor.open();
        Child<QWidget>(*window, QString::fromLatin1(editor.field))->setFocus(Qt::MouseFocusReason);

        KeyboardAnswers answers;
        Click(*window, QStringLiteral("cmdSalva"));
        WaitActive(*window);
        ASSERT_EQ(answers.texts.size(), 1) << answers.texts.join(u'|').toStdString();
        EXPECT_TRUE(answers.texts.first().endsWith(QStringLiteral("in archivio.")))
            << answers.texts.first().toStdString();
        EXPECT_EQ(EditText(Child<QWidget>(*window, QStringLiteral("lblPosizione"))), QStringLiteral("1"));

        // What was stored is on the card as loaded: nothing the program wrote stays proposed.
        QStringList proposed;
        for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
            if (IsProposedValue(edit) && !KeepsProposalThroughStore(edit))
                proposed << edit->objectName() + u'=' + edit->text();
        EXPECT_EQ(proposed.join(u' ').toStdString(), "");

        const QStringList saved = VisibleValues(*window);
        TypeAtFocus(QStringLiteral("ZZ"));
        EXPECT_EQ(ChangedValues(saved, VisibleValues(*window)), "");
    }
}
