#include "EditText.h"

#include "ProposedValue.h"

#include <common/TextHelpers.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVariant>

QString EditText(const QWidget* component)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(component)) return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(component)) return combo->currentText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(component)) return plain->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(component)) return label->text();
    return {};
}

namespace {

const char* const StoredLengthProperty = "brindelStoredLength";
// The text the component was given by the last load, while no other write of the program's came.
const char* const LoadedTextProperty = "brindelLoadedText";

// `text` as the record would keep it when it is longer than the component's stored length:
// trimmed, then cut. A text that fits is left as it is.
QString fitted(const QWidget* component, const QString& text)
{
    const int length = StoredLength(component);
    if (length <= 0) return text;
    const QString trimmed = TrimText(text);
    return trimmed.length() > length ? TrimText(trimmed.left(length)) : text;
}

// The edit the user types a component's text into: a line edit or an editable combo's edit.
QLineEdit* typedLine(QWidget* component)
{
    if (auto* combo = qobject_cast<QComboBox*>(component)) return combo->isEditable() ? combo->lineEdit() : nullptr;
    return qobject_cast<QLineEdit*>(component);
}

// Whether the field is the one being edited in its window, also while a box or a picker over the
// window has the activation.
bool isUserIn(const QWidget* component, const QLineEdit* line)
{
    const QWidget* focus = component->window()->focusWidget();
    return focus && (focus == component || focus == line);
}

// Puts `text` in the place of the edit's text as an undo step of its own, so undo brings back
// what was there. Reported as a program write: a change without an edit.
void writeAsUndoStep(QLineEdit* line, const QString& text)
{
    if (text == line->text()) return;
    {
        // Written as an edit, so that it joins the undo history, but the program's change: the
        // edit's own signals would report it as the user's.
        const QSignalBlocker quiet(line);
        SeparateUndoStep(line);
        ReplaceChangedSpan(line, text);
        SeparateUndoStep(line);
        line->setCursorPosition(int(text.size()));
    }
    Q_EMIT line->textChanged(line->text());
}

// The component's text replaced as a plain write: an edit's undo history starts afresh.
void replaceText(QWidget* component, const QString& shown)
{
    const QString text = fitted(component, shown);
    if (auto* edit = qobject_cast<QLineEdit*>(component))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(component))
        combo->isEditable() ? combo->setEditText(text) : combo->setCurrentText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(component))
        plain->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(component)) {
        // User data shows as typed, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
}

} // namespace

void SetStoredLength(QWidget* component, int length)
{
    component->setProperty(StoredLengthProperty, length);
}

int StoredLength(const QWidget* component)
{
    return component->property(StoredLengthProperty).toInt();
}

void SetEditText(QWidget* component, const QString& shown)
{
    if (component->property(LoadedTextProperty).isValid()) component->setProperty(LoadedTextProperty, QVariant());
    // In the field the user is in, the write joins its undo history instead of wiping it.
    if (QLineEdit* line = typedLine(component); line && isUserIn(component, line))
        writeAsUndoStep(line, fitted(component, shown));
    else
        replaceText(component, shown);
}

void ShowFromStart(QWidget* component)
{
    if (auto* combo = qobject_cast<QComboBox*>(component)) component = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(component)) edit->setCursorPosition(0);
}

bool HoldsText(const QWidget* component)
{
    return qobject_cast<const QLabel*>(component) || IsEditable(component);
}

bool IsEditable(const QWidget* component)
{
    return qobject_cast<const QLineEdit*>(component) || qobject_cast<const QComboBox*>(component) ||
           qobject_cast<const QPlainTextEdit*>(component);
}

void LoadEditText(QWidget* component, const QString& text)
{
    {
        // A load starts the field's undo history afresh: undo never brings back the text of
        // another record.
        const ProgramWriteScope loading(ProgramWrite::Loaded);
        replaceText(component, text);
    }
    // Loading ends a proposal also where the text was already the one shown.
    ForgetProposedValue(component);
    component->setProperty(LoadedTextProperty, EditText(component));
}

bool HoldsLoadedText(const QWidget* component)
{
    const QVariant loaded = component->property(LoadedTextProperty);
    return loaded.isValid() && loaded.toString() == EditText(component);
}

void TidyEditText(QWidget* component, const QString& text)
{
    const ProgramWriteScope tidying(ProgramWrite::Tidied);
    ReplaceEditedText(component, text);
}

void ReplaceEditedText(QWidget* component, const QString& text)
{
    if (QLineEdit* line = typedLine(component))
        writeAsUndoStep(line, fitted(component, text));
    else
        replaceText(component, text);
}

void SeparateUndoStep(QLineEdit* line)
{
    // From outside the edit a caret move ends the step, or, in an empty edit, a clear. Replacing
    // a selection starts a step by itself.
    if (line->hasSelectedText()) return;
    if (line->text().isEmpty()) {
        line->clear();
        return;
    }
    const int caret = line->cursorPosition();
    line->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    line->setCursorPosition(caret);
}

void ReplaceChangedSpan(QLineEdit* line, const QString& tidied)
{
    const QString text = line->text();
    qsizetype same = 0;
    while (same < text.size() && same < tidied.size() && text.at(same) == tidied.at(same)) ++same;
    qsizetype sameEnd = 0;
    while (sameEnd < text.size() - same && sameEnd < tidied.size() - same &&
           text.at(text.size() - 1 - sameEnd) == tidied.at(tidied.size() - 1 - sameEnd))
        ++sameEnd;
    line->setSelection(int(same), int(text.size() - sameEnd - same));
    line->insert(tidied.mid(same, tidied.size() - sameEnd - same));
}

void ShowText(QWidget* component, const QString& text)
{
    LoadEditText(component, text);
    ShowFromStart(component);
}
