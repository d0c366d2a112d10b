/*
 * Reads and writes the issuer data and first numbers kept in the numbering file, and works out the
 * number for a new document. IssuerSettings fixes the order that ReadIssuerSettings and
 * WriteIssuerSettings share, so values travel as plain lists matched by position. ReadFirstNumber
 * supplies text that NextDocumentNumber can take as its starting point.
 */
#include "DocumentSettings.h"

#include <common/AppContext.h>
#include <common/IniFile.h>
#include <common/SettingsWriteBack.h>
#include <common/TextHelpers.h>

#include <gmpxx.h>

QString NumberingFilePath()
{
    return AppContext::filePath(NumberingFileName);
}

const std::vector<IssuerSetting>& IssuerSettings()
{
    // The first text is the key in the file, so changing it makes values already stored under the
    // old one read as empty.
    static const std::vector<IssuerSetting> settings{
        {QStringLiteral("Nome"), QStringLiteral("txtDitta")},
        {QStringLiteral("Indirizzo"), QStringLiteral("txtViaDitta")},
        {QStringLiteral("CAP"), QStringLiteral("txtCapDitta")},
        {QStringLiteral("Comune"), QStringLiteral("txtCittaDitta")},
        {QStringLiteral("Provincia"), QStringLiteral("txtProvDitta")},
        {QStringLiteral("Partita IVA"), QStringLiteral("txtIvaDitta")},
        {QStringLiteral("Codice Fiscale"), QStringLiteral("txtCodFiscDitta")},
        {QStringLiteral("Campo Libero 1"), QStringLiteral("txtLibero01")},
        {QStringLiteral("Campo Libero 2"), QStringLiteral("txtLibero02")},
        {QStringLiteral("Pagamento"), QStringLiteral("txtPagamento")},
        {QStringLiteral("Banca Appoggio"), QStringLiteral("txtBanca")},
        {QStringLiteral("Iban"), QStringLiteral("txtIban")},
        {QStringLiteral("Aliquota Iva"), QStringLiteral("txtPercIva")},
    };
    return settings;
}

QStringList ReadIssuerSettings()
{
    const IniFile ini(NumberingFilePath());
    QStringList values;
    for (const IssuerSetting& setting : IssuerSettings())
        values << ini.value(IssuerSection, setting.key);
    return values;
}

// `values` and `edited` must follow the order of IssuerSettings, because only positions link them
// to the keys.
void WriteIssuerSettings(const QStringList& values, const QList<bool>& edited)
{
    QStringList keys;
    for (const IssuerSetting& setting : IssuerSettings())
        keys << setting.key;
    WriteSettingsBack(NumberingFilePath(), IssuerSection, keys, values, edited);
}

QString ReadFirstNumber(const QString& section)
{
    const QString value = IniFile::read(NumberingFilePath(), section, FirstNumberKey);
    return TrimText(value).isEmpty() ? QStringLiteral("1") : value;
}

void WriteFirstNumber(const QString& section, const QString& value)
{
    IniFile::write(NumberingFilePath(), section, FirstNumberKey, TrimText(value));
}

std::optional<QString> NextDocumentNumber(const QString& firstNumber, int storedDocuments)
{
    QString digits = TrimText(firstNumber);
    bool negative = false;
    // The sign is taken off by hand because GMP's parser does not accept a leading plus.
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
        negative = digits.startsWith(u'-');
        digits.remove(0, 1);
    }
    if (digits.isEmpty() || !IsAllDigits(digits)) return std::nullopt;
    // Arbitrary precision, so a long number cannot overflow. Leading zeros are lost: "0010" with 5
    // stored documents gives "15", and "-3" gives "2".
    mpz_class number(digits.toStdString(), 10);
    if (negative) number = -number;
    number += storedDocuments;
    return QString::fromStdString(number.get_str());
}
