#include "EditText.h"

#include "KeyFilters.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

const char* const PlainLimitProperty = "brindelMaxLength";

// Removes what an insertion added beyond the limit: the characters just before the caret,
// which are the ones that were typed, pasted or dropped last.
void enforcePlainLimit(QPlainTextEdit* edit)
{
    const int limit = edit->property(PlainLimitProperty).toInt();
    if (limit <= 0) return;
    const int excess = edit->document()->characterCount() - 1 - limit;
    if (excess <= 0) return;
    const int caret = edit->textCursor().position();
    const int start = caret >= excess ? caret - excess : limit;
    QTextCursor cut(edit->document());
    cut.setPosition(start);
    cut.setPosition(start + excess, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
}

} // namespace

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
    else if (auto* label = qobject_cast<QLabel*>(component))
        label->setText(text);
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

void SetMaxLength(QWidget* component, int length)
{
    // A limited edit keeps its text in a record or settings file: its key filter refuses what the
    // code page lacks, whatever the edit's own kind.
    KeyFilter::of(component);
    if (auto* edit = qobject_cast<QLineEdit*>(component)) {
        edit->setMaxLength(length > 0 ? length : 32767);
    } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
        if (combo->lineEdit()) combo->lineEdit()->setMaxLength(length > 0 ? length : 32767);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(component)) {
        const bool first = !plain->property(PlainLimitProperty).isValid();
        plain->setProperty(PlainLimitProperty, length);
        if (first) QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [plain] { enforcePlainLimit(plain); });
        enforcePlainLimit(plain);
    }
}

int MaxLength(const QWidget* component)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(component)) return edit->maxLength();
    if (auto* combo = qobject_cast<const QComboBox*>(component))
        return combo->lineEdit() ? combo->lineEdit()->maxLength() : 0;
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(component))
        return plain->property(PlainLimitProperty).toInt();
    return 0;
}
