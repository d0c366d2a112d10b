#include "XmlValues.h"

#include <common/DateText.h>
#include <common/Decimal.h>
#include <common/TextHelpers.h>

QString XmlText(const QString& text)
{
    return TrimText(text);
}

QString XmlDecimal(const QString& text)
{
    const QString trimmed = XmlText(text);
    const std::optional<Decimal> value = Decimal::fromText(trimmed);
    if (!value) return QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.'));
    // A number read from a text always ends after as many decimals as the text had (an exponent
    // shifts them); find them so that nothing is cut.
    int decimals = 2;
    mpq_class scaled = value->value();
    for (int i = 0; i < decimals; ++i)
        scaled *= 10;
    scaled.canonicalize();
    while (scaled.get_den() != 1) {
        scaled *= 10;
        scaled.canonicalize();
        ++decimals;
    }
    return value->toFixed(decimals).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString XmlCode(const QString& text, int n)
{
    return LeftText(XmlText(text), static_cast<std::uint16_t>(n));
}

QString XmlDate(const QString& text)
{
    const QString trimmed = XmlText(text);
    const QDate date = ParseDateText(trimmed);
    if (date.isValid()) return date.toString(QStringLiteral("yyyy-MM-dd"));
    return MidText(trimmed, 7, 4) + QLatin1Char('-') + MidText(trimmed, 4, 2) + QLatin1Char('-') +
           MidText(trimmed, 1, 2);
}

QString XmlName(const QString& text)
{
    return XmlText(text).replace(QLatin1Char('&'), QLatin1Char('e'));
}
