#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// "Numerazione.ini" in the program folder: the issuer data both document editors share, and the
// first number of each kind of document.
inline const QString NumberingFileName = QStringLiteral("Numerazione.ini");
inline const QString IssuerSection = QStringLiteral("Ditta Emittente");
inline const QString QuoteNumberingSection = QStringLiteral("Numerazione Preventivi");
inline const QString DdtNumberingSection = QStringLiteral("Numerazione Documenti di Trasporto");
inline const QString FirstNumberKey = QStringLiteral("Inizio");

QString NumberingFilePath();

// The 13 issuer keys and the field each fills, in the order they are read and written. The same
// data serve the quote and the DDT editor, so whichever closes last leaves the defaults.
struct IssuerSetting
{
    QString key;
    QString component;
};
const std::vector<IssuerSetting>& IssuerSettings();

// The values in the order of IssuerSettings(), as stored (a missing file or key reads empty).
// Throws IniError when the file exists but cannot be read.
QStringList ReadIssuerSettings();
// Stores trimmed the values flagged in `edited` (the user's changes: see WriteSettingsBack).
// Throws IniError when the file cannot be read or written, or a value is refused; the old file is
// then left as it was.
void WriteIssuerSettings(const QStringList& values, const QList<bool>& edited);

// The first number of a numbering section as stored, "1" when missing or empty.
QString ReadFirstNumber(const QString& section);
void WriteFirstNumber(const QString& section, const QString& value);

// The number New proposes: the first number plus the documents already in the year file, in plain
// digits. Nothing when the first number is not a whole number (an INI edited by hand).
std::optional<QString> NextDocumentNumber(const QString& firstNumber, int storedDocuments);
