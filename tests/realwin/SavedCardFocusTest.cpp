#include "Editors.h"

#include <common/RecordFile.h>
#include <ui/CardEditor.h>
#include <ui/CardWindow.h>
#include <ui/ProposedValue.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <functional>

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

namespace {

// Acts once on the first message box that the window manager makes active, as the user does
// with it: a key, a button, the window manager's close box.
class BoxAnswer : public QObject
{
public:
    explicit BoxAnswer(std::function<void(QMessageBox&)> answer) : m_answer(std::move(answer))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->isActiveWindow()) return;
            m_poll.stop();
            text = box->text();
            m_answer(*box);
        });
        m_poll.start(10);
    }
    QString text;

private:
    std::function<void(QMessageBox&)> m_answer;
    QTimer m_poll;
};

void PressInBox(QMessageBox& box, Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == &box ? target : &box, key);
}

CardEditor& EditorOf(QWidget* window)
{
    if (auto* card = dynamic_cast<CardWindow*>(window)) return card->editor();
    return dynamic_cast<TfrmFattureXML&>(*window).editor();
}

} // namespace

// A colleague saved the card after it was shown: Save asks. However the question is answered
// without storing ("Annulla" by Enter, Esc or the close box), the keys typed as it closes go into
// the field the user was in; after "Mostra salvata", into the card's first field. Every editor.
TEST(SavedCard, TheKeysTypedAsTheQuestionOnAChangedCardClosesLandInTheCard)
{
    struct Answer
    {
        const char* what;
        std::function<void(QMessageBox&)> answer;
        bool showsStored;
    };
    const Answer answers[] = {
        {"Enter", [](QMessageBox& box) { PressInBox(box, Qt::Key_Return); }, false},
        {"Esc", [](QMessageBox& box) { PressInBox(box, Qt::Key_Escape); }, false},
        {"the close box",
         [](QMessageBox& box) {
             // The window manager's close, as its close box sends it; a busy one may let a first
             // one pass.
             for (int tries = 0; tries < 5 && box.isVisible(); ++tries) {
                 QProcess::execute(
                     QStringLiteral("xdotool"),
                     {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
                 QTest::qWaitFor([&box] { return !box.isVisible(); }, 2000);
             }
         },
         false},
        {"Mostra salvata",
         [](QMessageBox& box) {
             for (QAbstractButton* button : box.buttons())
                 if (button->text() == CardTexts::ShowStoredAnswer) button->click();
         },
         true},
    };
    for (const EditorCase& editorCase : CardEditors()) {
        SCOPED_TRACE(editorCase.name);
        RealDesk desk;
        QWidget* window = editorCase.open();
        CardEditor& editor = EditorOf(window);
        {
            KeyboardAnswers saved;
            Click(*window, QStringLiteral("cmdSalva"));
            WaitActive(*window);
        }
        ASSERT_EQ(editor.position(), QStringLiteral("1"));
        const QString firstField = editor.config().firstField;
        for (const Answer& a : answers) {
            SCOPED_TRACE(a.what);
            // Another workstation saves the card again: the record no longer matches the one shown.
            const RecordFile file(editor.archivePath(), editor.config().layout->size());
            ASSERT_TRUE(editor.loadRecord(1));
            Record theirs = editor.loadedRecord();
            for (const CardField& bound : editor.config().fields)
                if (bound.component == QString::fromLatin1(editorCase.field))
                    theirs.setText(bound.field, QStringLiteral("Zeta ") + QString::fromLatin1(a.what));
            file.write(1, theirs.bytes());
            // The user goes to the field, bringing its section into view (the invoice's load shows
            // its first).
            QWidget* field = Child<QWidget>(*window, QString::fromLatin1(editorCase.field));
            if (editor.config().reveal) editor.config().reveal(field->objectName());
            field->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), field);

            BoxAnswer answer(a.answer);
            Click(*window, QStringLiteral("cmdSalva"));
            WaitActive(*window);
            ASSERT_TRUE(answer.text.contains(QStringLiteral("è cambiata"))) << answer.text.toStdString();
            const QString target = a.showsStored ? firstField : QString::fromLatin1(editorCase.field);
            QWidget* focus = QApplication::focusWidget();
            QWidget* expected = Child<QWidget>(*window, target);
            EXPECT_TRUE(focus && (focus == expected || expected->isAncestorOf(focus)))
                << (focus ? focus->objectName().toStdString() : "no focus") << " instead of "
                << target.toStdString();
            if (a.showsStored) continue; // the first field may take digits only (a day)
            const QStringList before = VisibleValues(*window);
            TypeAtFocus(QStringLiteral("Rossi"));
            const QString changed = QString::fromStdString(ChangedValues(before, VisibleValues(*window)));
            EXPECT_TRUE(changed.startsWith(target + u'=') && changed.contains(QStringLiteral("Rossi")) &&
                        !changed.contains(QStringLiteral(" | ")))
                << changed.toStdString();
        }
    }
}
