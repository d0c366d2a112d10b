#pragma once

#include "KeyFilters.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Whether a number field's text reads as a number (an empty text does: the rules fill it in).
bool IsReadableNumber(const QString& text);
// The refusal of a number field the user leaves holding a text that is no number.
QString UnreadableNumberText();

// How a number field tidies its text when the user leaves it (the rules of common/DecimalText.h).
// A text that is not a number is left as it is, never replaced by 0 or a fallback.
class DecimalRule
{
public:
    enum class Kind
    {
        Normalize,
        Round,
        Whole
    };

    // Amounts and rates: `decimals` kept (2 or 4), at least two shown; an empty field becomes
    // `emptyResult` ("" or "0,00").
    static DecimalRule normalize(int decimals, const QString& emptyResult);
    // Quantities and discounts: at most 4 decimals, no padding; an empty field stays empty unless
    // `emptyTakesFallback`, which makes it `fallback`. A lone "," reads as 0 unless `loneComma`
    // gives its own result (the DDT rows empty it).
    static DecimalRule round(const QString& fallback, bool emptyTakesFallback = false,
                             std::optional<QString> loneComma = std::nullopt);
    // Whole numbers; an empty text becomes `fallback` ("0" or "1").
    static DecimalRule whole(const QString& fallback);

    QString apply(const QString& text) const;
    Kind kind() const { return m_kind; }
    // Digits and comma; digits only for whole numbers.
    KeyFilterKind defaultKeyFilter() const;

private:
    DecimalRule(Kind kind, int decimals, QString result, bool emptyTakesFallback,
                std::optional<QString> loneComma = std::nullopt)
        : m_kind(kind), m_decimals(decimals), m_result(std::move(result)),
          m_emptyTakesFallback(emptyTakesFallback), m_loneComma(std::move(loneComma))
    {
    }

    Kind m_kind;
    int m_decimals;
    QString m_result; // empty result or fallback
    bool m_emptyTakesFallback;
    std::optional<QString> m_loneComma;
};

// The behaviour of a number field (QLineEdit or editable QComboBox): its key filter, its exit
// rule, the labels and fields it makes stale, and where Enter sends the focus. Owned by the edit.
// A text the user typed that still is no number when they leave the field (digits typed into a
// text the program set) is refused with UnreadableNumberText, the focus back on the field.
// It shares the edit's KeyFilter, so it combines with an InputTable row for the same edit:
// install() sets the key filter to the rule's default, and an Enter target given here replaces
// the table's.
class DecimalField : public QObject
{
public:
    static DecimalField& install(QWidget* edit, const DecimalRule& rule);
    static DecimalField& install(const QWidget* window, const QString& component, const DecimalRule& rule);

    DecimalField& keyFilter(KeyFilterKind kind);
    DecimalField& enterTarget(QWidget* target);
    // Emptied when the user changes this field's text (typing, paste, drop, clearing): computed
    // results that no longer hold. A key that changes nothing (an arrow, a refused character)
    // leaves them. A component already empty is left alone.
    DecimalField& makesStale(const QList<QWidget*>& components);
    // Anything else that a change makes stale (for instance a button to disable).
    DecimalField& onEdited(std::function<void()> handler);

    const DecimalRule& rule() const { return m_rule; }
    QWidget* edit() const { return m_edit; }
    // The exit rule applied now, as when the user leaves the field.
    void leave();

private:
    DecimalField(QWidget* edit, const DecimalRule& rule);
    void emptyStale();

    QWidget* m_edit;
    DecimalRule m_rule;
    QList<QPointer<QWidget>> m_stale;
    QString m_typed; // the text as the user's last change left it
};
