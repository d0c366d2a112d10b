#include "DecimalText.h"

#include "TextHelpers.h"

QString NormalizeDecimalValue(const Decimal& value, int decimals)
{
    QString text = value.rounded(decimals).toText();
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        text += QStringLiteral(",00");
    else if (text.size() - comma - 1 == 1)
        text += u'0';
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
