#include "EditText.h"

#include "ProposedValue.h"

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

void SetEditText(QWidget* component, const QString& text)
{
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
