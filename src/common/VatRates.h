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
// The three rates in the order rate 1, 2, 3, each through VatRateOrDefault. A missing or
// unreadable file gives the defaults.
QStringList ReadVatRates();
