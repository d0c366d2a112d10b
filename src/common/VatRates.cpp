/*
 * Turns the texts stored in the settings file into three usable VAT rates, with fixed defaults
 * standing in for blank or zero ones. ReadVatRates opens the file and VatRatesOf passes each value
 * through VatRateOrDefault. VatRatesRepeat applies the same rule, so it compares the rates a
 * reader would get.
 */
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
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList defaults = {QStringLiteral("22,00"), QStringLiteral("10,00"),
                                         QStringLiteral("5,00")};
    return defaults;
}

QString VatRateOrDefault(int index, const QString& stored)
{
    const QString rate = TrimText(stored);
    // `index` must be 0 to 2, as at() does no fallback.
    if (rate.isEmpty()) return DefaultVatRates().at(index);
    const auto value = Decimal::fromText(rate);
    // Text that is no number passes this test and is returned trimmed, not replaced.
    if (value && value->isZero()) return DefaultVatRates().at(index);
    return rate;
}

QString InvoiceSettingsFilePath()
{
    return AppContext::filePath(InvoiceSettingsFileName);
}

QStringList VatRatesOf(const IniFile& ini)
{
    QStringList rates;
    for (int i = 0; i < VatRateCount; ++i)
        rates << VatRateOrDefault(i, ini.value(VatRatesSection, VatRateKey(i)));
    return rates;
}

QStringList ReadVatRates()
{
    return VatRatesOf(IniFile(InvoiceSettingsFilePath()));
}

QStringList ConfiguredVatRates()
{
    try {
        return ReadVatRates();
    } catch (const IniError&) {
        return DefaultVatRates();
    }
}

QString UnreadableVatRatesText()
{
    return UnreadableSettingsText(InvoiceSettingsFileName,
                                  QStringLiteral("Le aliquote IVA sono quelle predefinite (%1).")
                                      .arg(DefaultVatRates().join(QStringLiteral(", "))));
}

bool VatRatesRepeat(const QStringList& rates)
{
    QStringList effective;
    // value() gives an empty text past the end of a short list, which then becomes the default.
    for (int i = 0; i < VatRateCount; ++i) effective << VatRateOrDefault(i, rates.value(i));
    for (int i = 0; i < VatRateCount; ++i)
        for (int j = i + 1; j < VatRateCount; ++j) {
            const auto a = Decimal::fromText(effective[i]);
            const auto b = Decimal::fromText(effective[j]);
            if (a && b ? *a == *b : effective[i] == effective[j]) return true;
        }
    return false;
}
