#pragma once

#include <common/VatRates.h>

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// What the invoice editor is made of, without widgets: its settings file and keys, the number
// a new invoice is given, the required fields of Save, the row pages, the hints and the help
// page.

inline const QString SellerSection = QStringLiteral("Ditta Emittente");
inline const QString SellerXmlChoiceKey = QStringLiteral("Inserimento Xml");
inline const QString SellerXmlCompanyName = QStringLiteral("Affermativo");
inline const QString SellerXmlHolderName = QStringLiteral("Negativo");
inline const QString NumberingSection = QStringLiteral("Numerazione Fatture");
inline const QString NumberingStartKey = QStringLiteral("Inizio");
inline const QString NumberingToken = QStringLiteral("fatture");
inline const QString AttachmentToken = QStringLiteral("fattureXML");

// The seller keys of the settings in the order they are read and written, each with the
// component of the editor's first section that shows it.
struct SellerKey
{
    QString key;
    QString component;
};
const std::vector<SellerKey>& SellerKeys();

// The number New proposes: the first number plus the invoices already archived, padded with
// zeros to at least five digits (never cut, so 99999 + 1 gives "100000"), for a first number of
// any size. An empty first number counts as 1; nothing when it is not a whole number of at least 0.
std::optional<QString> ProposedInvoiceNumber(const QString& startText, int archivedCount);

// "Progressivo invio" preset from the invoice number: its last five characters, trimmed.
QString TransmissionCounter(const QString& invoiceNumber);

// The caption under a row page: "-----  Linee da 11 a 20  -----".
QString RowPageCaption(int firstRow, int lastRow);

// Paragraph break of the editor's messages.
inline const QString MessageBreak = QStringLiteral("\n\r\n\r");

// A field Save and the print insist on, where it is shown and what the user is told.
struct InvoiceRequiredField
{
    QString component;
    QString warning;
    int section = 0;           // the section shown before the focus moves; 0: the header, always in view
    bool firstRowPage = false; // section 03 at its first row page
};
const std::vector<InvoiceRequiredField>& InvoiceRequiredFields();
inline const QString PrintNeedsSavedInvoice = QStringLiteral(
    "Attenzione: è obbligatorio salvare la fattura in archivio prima di procedere alla stampa.");

// The status hints of the editor's own controls (the pickers' are added by their input).
const std::vector<std::pair<QString, QString>>& InvoiceEditorHints();

// The revenue agency's invoicing portal, opened by "Trasmetti Fattura Elettronica".
inline const QString InvoicePortalAddress =
    QStringLiteral("https://ivaservizi.agenziaentrate.gov.it/portale/");

// The seller's components a new invoice keeps.
QStringList SellerComponents();
