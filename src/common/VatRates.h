#pragma once

#include <QString>
#include <QStringList>

// The three VAT rates configured for electronic invoices, in "Fatturazione_Elettronica_B2B.ini",
// section [Aliquote IVA], keys "Aliquota 1" to "Aliquota 3". The article card, the invoice
// editor and the rates window all read them here, so they always agree on the defaults.
inline const QString InvoiceSettingsFileName = QStringLiteral("Fatturazione_Elettronica_B2B.ini");
inline const QString VatRatesSection = QStringLiteral("Aliquote IVA");
inline constexpr int VatRateCount = 3;

// "Aliquota 1" .. "Aliquota 3" for index 0 .. 2.
QString VatRateKey(int index);
// "22,00", "10,00", "5,00".
const QStringList& DefaultVatRates();
// The rate `index` as offered: the trimmed text, or its default when it is blank or reads as
// zero (a zero rate is never a rate line: such rows take an exemption nature instead).
QString VatRateOrDefault(int index, const QString& stored);

// The settings file in the program folder.
QString InvoiceSettingsFilePath();
class IniFile;
// The three rates of a settings file already read, in the order rate 1, 2, 3, each through
// VatRateOrDefault: the one reader of the rates, for a window that reads other settings too.
QStringList VatRatesOf(const IniFile& ini);
// As VatRatesOf on the settings file; a missing file gives the defaults. Throws IniError when
// the file cannot be read: the reader then goes on with the defaults and tells the user so.
QStringList ReadVatRates();
// The rates as ReadVatRates reads them, or the defaults when the file cannot be read, for a
// window that only tells a configured rate from another and leaves telling about the file to
// the windows that show the rates.
QStringList ConfiguredVatRates();
// What a reader of the rates tells when the settings file cannot be read.
QString UnreadableVatRatesText();

// True when two of the rates are the same rate once each has its default, compared as numbers
// ("22" and "22,00", "0,00" and "22,00" as rate 1); texts that are not numbers compare as texts.
bool VatRatesRepeat(const QStringList& rates);
