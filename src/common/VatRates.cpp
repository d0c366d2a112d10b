#include "VatRates.h"

#include "AppContext.h"
#include "Decimal.h"
#include "IniFile.h"
#include "TextHelpers.h"

QString VatRateKey(int index)
{
    return QStringLiteral("Aliquota %1").arg(index + 1);
}

const QStringList& DefaultVatRates()
{
    static const QStringList defaults = {QStringLiteral("22,00"), QStringLiteral("10,00"),
                                         QStringLiteral("5,00")};
    return defaults;
}

QString VatRateOrDefault(int index, const QString& stored)
{
    const QString rate = TrimText(stored);
    if (rate.isEmpty()) return DefaultVatRates().at(index);
    const auto value = Decimal::fromText(rate);
    if (value && value->isZero()) return DefaultVatRates().at(index);
    return rate;
}

QString InvoiceSettingsFilePath()
{
    return AppContext::filePath(InvoiceSettingsFileName);
}

QStringList ReadVatRates()
{
    QStringList stored(VatRateCount);
    try {
        const IniFile ini(InvoiceSettingsFilePath());
        for (int i = 0; i < VatRateCount; ++i)
            stored[i] = ini.value(VatRatesSection, VatRateKey(i));
    } catch (const IniError&) {
        // Nothing to report: every reader goes on with the defaults.
    }
    QStringList rates;
    for (int i = 0; i < VatRateCount; ++i)
        rates << VatRateOrDefault(i, stored[i]);
    return rates;
}
