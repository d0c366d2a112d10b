#include "DecimalText.h"

#include "TextHelpers.h"

#include <algorithm>

QString NormalizeDecimalValue(const Decimal& value, int decimals)
{
    // Printed exactly from the rounded value, so no digit is lost however long the number.
    QString text = value.rounded(decimals).toFixed(std::max(decimals, 2));
    const qsizetype comma = text.indexOf(u',');
    while (text.size() - comma - 1 > 2 && text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QString NormalizeDecimalText(const QString& text, int decimals, const QString& emptyResult)
{
    if (TrimText(text).isEmpty()) return emptyResult;
    const auto value = Decimal::fromText(text);
    if (!value) return QStringLiteral("0,00");
    return NormalizeDecimalValue(*value, decimals);
}

QString RoundDecimalText(const QString& text, const QString& fallback, bool emptyTakesFallback)
{
    if (TrimText(text).isEmpty()) return emptyTakesFallback ? fallback : text;
    const auto value = Decimal::fromText(text);
    if (!value) return fallback;
    return value->rounded(4).toText();
}

QString NormalizeWholeText(const QString& text, const QString& fallback)
{
    if (TrimText(text).isEmpty()) return fallback;
    const auto value = Decimal::fromText(text);
    if (!value) return fallback;
    return value->rounded(0).toText();
}
