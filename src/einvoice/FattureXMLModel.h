#pragma once

#include <common/FileLog.h>
#include <common/RecordFile.h>
#include <common/VatRates.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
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
    // False for the invoice of a remembered file that is not in the archive.
    bool stored = true;
};
// The numbers and years of the invoices of the archive at `path`, in file order; only those
// fields are read. Throws ArchiveError.
std::vector<ArchivedInvoiceNumber> ReadArchivedInvoiceNumbers(const QString& path);
// The same from the spans of the number and the date (ArchivedNumbersSpan), as an operation that
// holds the archive reads them.
RecordSpan ArchivedNumbersSpan();
std::vector<ArchivedInvoiceNumber> ArchivedInvoiceNumbersOf(const RecordSpans& spans);

// A name given to a written XML file, as the program remembers it. Only a stored invoice's file is
// written, so a name is its invoice's: the record at `position` in the archive (records are never
// deleted or moved) while that record holds the number and the year of the date the file was
// written with. A record that no longer does (renumbered, redated into another year, or another
// invoice after an archive was put back from a shorter copy and grown again) is another document
// for the agency: the name stays its file's, and no invoice is proposed it again. A line without
// a position, as an earlier version wrote for an invoice not yet stored, goes to the one stored
// invoice of its number and year that has no name at its position; failing that, it stays a name
// that was given.
//
// A name found on a file of another invoice in the folder a file was to go to (FoundInFolder) is
// no invoice's: it proves the name given, so no invoice is proposed it. It never takes a name from
// the invoice a line remembers it for: a file of that name is found only where the names do not
// say whose it is.
inline constexpr int FoundInFolder = -1;
struct WrittenSendNumber
{
    int position = 0; // 1-based; 0: written by an earlier version before its invoice was stored;
                      // FoundInFolder: found on another invoice's file
    QString sendNumber;
    QString number;
    QString date;
    bool operator==(const WrittenSendNumber&) const = default;
};
using WrittenSendNumbers = std::vector<WrittenSendNumber>;

// What the program can vouch for of the names it gave: the names it can read, and, once names
// were found lost, the counter its new names come from instead of the invoice numbers.
struct KnownSendNumbers
{
    WrittenSendNumbers written;
    // Set from the first time names were found lost: the index of the next counter name.
    std::optional<int> counter;
    // The last name the program gave, as the mark keeps it: given, whether or not the file has it.
    QString lastGiven;
};

// A name of the program's own counter, used only once names were found lost: a figure, a letter
// and three figures of base 36 ("0A000", "0A001", ...): no year-coded or "Z" name begins with a
// figure, and no invoice numbered as the program numbers them (figures only) ends with such five
// characters. Nothing when `index` is out of range.
std::optional<QString> CounterSendNumber(int index);
// The index of a counter name; nothing for another name.
std::optional<int> CounterIndexOf(const QString& sendNumber);

// The "Progressivo invio" each invoice of `archive` is given, in file order, no two alike (capitals
// and small letters count as one: a shared folder may not tell file names apart by them). An
// invoice whose file was written (`written`) keeps the name it was given; each name remembered
// stays its file's alone. Every other invoice asks for a name: the number's last five characters,
// or, when an invoice stored before it has the same number ("00008" and "8" are one number) in an
// earlier year, TransmissionCounter's letter and four figures where the number and year make them.
// It is given that name unless a remembered file or an invoice before it in the file has it; then,
// and for a number no year can be joined to (letters in it, above 99999, a year outside
// 2000-2435), "Z" and four figures of base 36, the first free one from a start the year and the
// number fix. Without remembered names, a name so depends only on the invoices stored before it.
std::vector<QString> GivenSendNumbers(const std::vector<ArchivedInvoiceNumber>& archive,
                                      const WrittenSendNumbers& written = {});

// The invoice shown is new, not yet stored: it is one appended after the stored invoices, never a
// stored one of its number and year (another workstation may have stored an invoice of that number
// meanwhile). Its position, for the functions below that take one.
inline constexpr int NotStored = -1;

// The "Progressivo invio" proposed for the invoice shown, numbered `invoiceNumber` and dated in
// `year` (0: no date), with `archive` the invoices stored, in file order: the invoice is the one at
// `position` when that is a record of the archive (the number and date shown taking the place of
// the stored ones), one appended for NotStored, else the first stored invoice of that number and
// year, else one appended. So it is never another invoice's name. Once names were found lost
// (`known.counter`), an invoice without a name it can read is proposed the first counter name from
// there that no name read, no invoice's name from its number and no last name given can be.
QString ProposedSendNumber(const std::vector<ArchivedInvoiceNumber>& archive, const QString& invoiceNumber,
                           int year, const KnownSendNumbers& known = {}, int position = 0);

// The invoice, other than the one shown (as ProposedSendNumber finds it), whose file `sendNumber`
// names: a stored invoice given that name, or the invoice a remembered file of that name was
// written for (as remembered, when it is no longer in the archive as it was); nothing when the
// name is free. The last name given, which the names read may have lost, is held by an invoice
// the program cannot name.
std::optional<ArchivedInvoiceNumber> SendNumberHolder(const std::vector<ArchivedInvoiceNumber>& archive,
                                                      const QString& invoiceNumber, int year,
                                                      const QString& sendNumber,
                                                      const KnownSendNumbers& known = {}, int position = 0);

// The line that remembers the file named `sendNumber` of the stored invoice at `position` (its
// number and date as stored); nothing when `written` already remembers it so.
std::optional<WrittenSendNumber> NewSendNumberLine(const WrittenSendNumbers& written,
                                                   const std::vector<ArchivedInvoiceNumber>& archive,
                                                   int position, const QString& sendNumber);

// The names remembered for the stored invoice at `position` of `archive`, as GivenSendNumbers finds
// them its own, the one it keeps last.
QStringList RememberedSendNumbers(const std::vector<ArchivedInvoiceNumber>& archive,
                                  const WrittenSendNumbers& written, int position);
// `written` remembers `sendNumber` for an invoice numbered `number` and dated `date`: a line of a
// written file (not one found) with that name, number and date. A file bearing that name and
// holding that invoice is the file the line remembers.
bool RemembersSendNumberFor(const WrittenSendNumbers& written, const QString& sendNumber,
                            const QString& number, const QDate& date);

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
