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

// "Progressivo invio" from the invoice number alone: its last five characters, trimmed. When an
// invoice of an earlier year stored before it has the same number (`earlierYear`), its file took
// that name: then the year and the number make the five letters and digits, a letter first, so
// that neither the digits of a number nor another year give them. A number that is no whole
// number below 100000, or a year outside 2000-2435, keeps its last five characters here:
// ProposedSendNumber tells it apart against the archive.
QString TransmissionCounter(const QString& invoiceNumber, int year = 0, bool earlierYear = false);

// An invoice's number, the year of its date (0 when the date cannot be read) and the date as
// stored, which names the invoice to the user.
struct ArchivedInvoiceNumber
{
    ArchivedInvoiceNumber(QString number, int year, QString date = QString())
        : number(std::move(number)), year(year), date(std::move(date))
    {
    }
    QString number;
    int year = 0;
    QString date;
};
// The numbers and years of the invoices of the archive at `path`, in file order; only those
// fields are read. Throws ArchiveError.
std::vector<ArchivedInvoiceNumber> ReadArchivedInvoiceNumbers(const QString& path);

// The "Progressivo invio" each invoice of `archive` is given, in file order, no two alike (capitals
// and small letters count as one: a shared folder may not tell file names apart by them). Each
// invoice asks for a name: the number's last five characters, or, when an invoice stored before it
// has the same number ("00008" and "8" are one number) in an earlier year, TransmissionCounter's
// letter and four figures where the number and year make them. It is given that name unless an
// invoice before it in the file was; then, and for a number no year can be joined to (letters in
// it, above 99999, a year outside 2000-2435), "Z" and four figures of base 36, the first free one
// from a start the year and the number fix. An invoice's name so depends only on the invoices
// stored before it: storing another invoice, of any year, renames none whose file was written.
std::vector<QString> GivenSendNumbers(const std::vector<ArchivedInvoiceNumber>& archive);

// The "Progressivo invio" proposed for the invoice numbered `invoiceNumber` dated in `year` (0: no
// date), with `archive` the invoices stored, in file order: the name GivenSendNumbers gives the
// stored invoice of that number and year, or, for an invoice not yet stored, the name it is given
// once appended. So it is never another invoice's.
QString ProposedSendNumber(const std::vector<ArchivedInvoiceNumber>& archive, const QString& invoiceNumber,
                           int year);

// The invoice of `archive`, other than the one numbered `invoiceNumber` dated in `year`, whose
// file `sendNumber` names (as ProposedSendNumber gives it, the invoice shown counted as stored);
// nothing when no other invoice's file has that name.
std::optional<ArchivedInvoiceNumber> SendNumberHolder(const std::vector<ArchivedInvoiceNumber>& archive,
                                                      const QString& invoiceNumber, int year,
                                                      const QString& sendNumber);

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
