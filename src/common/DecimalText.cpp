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
    // toText shows 15 significant digits, fewer than four decimals from 10^11 up: rounding to
    // four and then to what is shown would round twice (…012,00049 to …012,0005 to …012,001).
    const mpz_class whole = abs(value->value().get_num()) / value->value().get_den();
    const int wholeDigits = whole == 0 ? 0 : static_cast<int>(whole.get_str().size());
    return value->rounded(std::clamp(15 - wholeDigits, 0, 4)).toText();
}

QString NormalizeWholeText(const QString& text, const QString& fallback)
{
    if (TrimText(text).isEmpty()) return fallback;
    const auto value = Decimal::fromText(text);
    if (!value) return fallback;
    return value->rounded(0).toText();
}
