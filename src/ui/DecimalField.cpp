#include "DecimalField.h"

#include "EditText.h"
#include "InputTable.h"
#include "WholeText.h"

#include <common/DecimalText.h>
#include <common/TextHelpers.h>

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

DecimalRule DecimalRule::normalize(int decimals, const QString& emptyResult)
{
    return DecimalRule(Kind::Normalize, decimals, emptyResult, true);
}

DecimalRule DecimalRule::round(const QString& fallback, bool emptyTakesFallback,
                               std::optional<QString> loneComma)
{
    return DecimalRule(Kind::Round, 4, fallback, emptyTakesFallback, std::move(loneComma));
}

DecimalRule DecimalRule::whole(const QString& fallback)
{
    return DecimalRule(Kind::Whole, 0, fallback, true);
}

QString UnreadableNumberText()
{
    return QStringLiteral("Attenzione: il valore digitato non è un numero valido.\n\r\n\r"
                          "Correggere il valore prima di proseguire.");
}

bool IsReadableNumber(const QString& text)
{
    return TrimText(text).isEmpty() || Decimal::fromText(text).has_value();
}

QString DecimalRule::apply(const QString& text) const
{
    // A text that is no number is kept as it is, never taken for 0: the field refuses it when the
    // user leaves it, and every calculation that reads it says so.
    if (!IsReadableNumber(text)) return text;
    switch (m_kind) {
    case Kind::Normalize:
        return NormalizeDecimalText(text, m_decimals, m_result);
    case Kind::Round:
        if (m_loneComma && TrimText(text) == u",") return *m_loneComma;
        return RoundDecimalText(text, m_result, m_emptyTakesFallback);
    case Kind::Whole:
        return NormalizeWholeText(text, m_result);
    }
    return text;
}

KeyFilterKind DecimalRule::defaultKeyFilter() const
{
    return m_kind == Kind::Whole ? KeyFilterKind::Digit : KeyFilterKind::Decimal;
}

DecimalField::DecimalField(QWidget* edit, const DecimalRule& rule) : QObject(edit), m_edit(edit), m_rule(rule)
{
    KeyFilter& filter = KeyFilter::of(edit);
    filter.setKind(rule.defaultKeyFilter());
    filter.setExitRule([this](const QString& text) { return m_rule.apply(text); });
    filter.addEditedHandler([this] {
        emptyStale();
        m_typed = EditText(m_edit);
    });
    // What the user typed and left unreadable (digits typed into a text the program set that is
    // no number) is refused; a text the program set and the user only passed through is not.
    filter.setExitRefusal([this](const QString& text) {
        return text == m_typed && !IsReadableNumber(text) ? UnreadableNumberText() : QString();
    });
    // A number is read whole or not at all: one wider than its box shows in a smaller font.
    auto* line = qobject_cast<QLineEdit*>(edit);
    if (auto* combo = qobject_cast<QComboBox*>(edit)) line = combo->lineEdit();
    if (line) ShowTextWhole(line);
}

void DecimalField::emptyStale()
{
    for (const auto& component : m_stale)
        if (component && !EditText(component).isEmpty()) SetEditText(component, QString());
}

DecimalField& DecimalField::install(QWidget* edit, const DecimalRule& rule)
{
    return *new DecimalField(edit, rule);
}

DecimalField& DecimalField::install(const QWidget* window, const QString& component, const DecimalRule& rule)
{
    return install(RequireComponent(window, component), rule);
}

DecimalField& DecimalField::keyFilter(KeyFilterKind kind)
{
    KeyFilter::of(m_edit).setKind(kind);
    return *this;
}

DecimalField& DecimalField::enterTarget(QWidget* target)
{
    KeyFilter::of(m_edit).setEnterTarget(target);
    return *this;
}

DecimalField& DecimalField::makesStale(const QList<QWidget*>& components)
{
    for (QWidget* component : components)
        m_stale.append(component);
    return *this;
}

DecimalField& DecimalField::onEdited(std::function<void()> handler)
{
    KeyFilter::of(m_edit).addEditedHandler(std::move(handler));
    return *this;
}

void DecimalField::leave()
{
    KeyFilter::of(m_edit).leave();
}
