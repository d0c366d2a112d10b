#include "EditText.h"

#include "ProposedValue.h"

#include <common/TextHelpers.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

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

// `text` as the record would keep it when it is longer than the component's stored length:
// trimmed, then cut. A text that fits is left as it is.
QString fitted(const QWidget* component, const QString& text)
{
    const int length = StoredLength(component);
    if (length <= 0) return text;
    const QString trimmed = TrimText(text);
    return trimmed.length() > length ? TrimText(trimmed.left(length)) : text;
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
        const ProgramWriteScope loading(ProgramWrite::Loaded);
        SetEditText(component, text);
    }
    // Loading ends a proposal also where the text was already the one shown.
    ForgetProposedValue(component);
}

void TidyEditText(QWidget* component, const QString& text)
{
    const ProgramWriteScope tidying(ProgramWrite::Tidied);
    SetEditText(component, text);
}

void ShowText(QWidget* component, const QString& text)
{
    LoadEditText(component, text);
    ShowFromStart(component);
}
