#pragma once

#include <common/FileLog.h>
#include <common/VatRates.h>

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

// A name given to a written XML file, as the program remembers it: the names of written files
// never move, whatever is renumbered, redated or stored later. The invoice is its record position
// in the archive (records are never deleted or moved), checked against its number and date as last
// stored there, so that a record that is no longer the invoice (an archive put back from a shorter
// copy and grown again) takes no name of another invoice's file. The file of an invoice not yet
// stored is remembered without a position, by its number and date: the invoice stored later with
// that number in that year has it.
struct WrittenSendNumber
{
    int position = 0; // 1-based; 0: not stored when its file was written
    QString sendNumber;
    QString number;
    QString date;
    bool operator==(const WrittenSendNumber&) const = default;
};
using WrittenSendNumbers = std::vector<WrittenSendNumber>;

// The file of the remembered names: a line a name, "position;send number;number;date", the number
// and the date percent-encoded, so that no character of theirs can end a line or a field.
QByteArray WrittenSendNumbersBytes(const WrittenSendNumbers& written);
// Nothing when the bytes are not such a file: a line that does not read so is not guessed at.
std::optional<WrittenSendNumbers> ParseWrittenSendNumbers(const QByteArray& bytes);

// The "Progressivo invio" each invoice of `archive` is given, in file order, no two alike (capitals
// and small letters count as one: a shared folder may not tell file names apart by them). An
// invoice whose file was written (`written`) keeps the name it was given; each name remembered
// stays its invoice's alone, also when that invoice is no longer in the archive. Every other
// invoice asks for a name: the number's last five characters, or, when an invoice stored before it
// has the same number ("00008" and "8" are one number) in an earlier year, TransmissionCounter's
// letter and four figures where the number and year make them. It is given that name unless a
// remembered file or an invoice before it in the file has it; then, and for a number no year can be
// joined to (letters in it, above 99999, a year outside 2000-2435), "Z" and four figures of base
// 36, the first free one from a start the year and the number fix. Without remembered names, a
// name so depends only on the invoices stored before it, as it always has.
std::vector<QString> GivenSendNumbers(const std::vector<ArchivedInvoiceNumber>& archive,
                                      const WrittenSendNumbers& written = {});

// The invoice shown is new, not yet stored: it is one appended after the stored invoices, never a
// stored one of its number and year (another workstation may have stored an invoice of that number
// meanwhile). Its position, for the functions below that take one.
inline constexpr int NotStored = -1;

// The "Progressivo invio" proposed for the invoice shown, numbered `invoiceNumber` and dated in
// `year` (0: no date), with `archive` the invoices stored, in file order: the invoice is the one at
// `position` when that is a record of the archive (the number and date shown taking the place of
// the stored ones, its remembered name kept), one appended for NotStored, else the first stored
// invoice of that number and year, else one appended. So it is never another invoice's name.
// A name remembered without a position goes to the stored invoice of its number and year that has
// no name remembered at its position; to the appended invoice only when it is among `own`, the
// names this program reserved for the new invoice it shows: another program's new invoice of the
// same number and year is another invoice.
QString ProposedSendNumber(const std::vector<ArchivedInvoiceNumber>& archive, const QString& invoiceNumber,
                           int year, const WrittenSendNumbers& written = {}, int position = 0,
                           const WrittenSendNumbers& own = {});

// The invoice, other than the one shown (as ProposedSendNumber finds it), whose file `sendNumber`
// names: a stored invoice given that name, or the invoice a remembered file of that name was
// written for (as remembered, when it is no longer in the archive); nothing when the name is free.
std::optional<ArchivedInvoiceNumber> SendNumberHolder(const std::vector<ArchivedInvoiceNumber>& archive,
                                                      const QString& invoiceNumber, int year,
                                                      const QString& sendNumber,
                                                      const WrittenSendNumbers& written = {},
                                                      int position = 0, const WrittenSendNumbers& own = {});

// `written` with the file named `sendNumber` of the invoice shown remembered (found as
// ProposedSendNumber finds it; a stored invoice by its position, with its number and date as
// stored); false when it is remembered already.
bool RememberSendNumber(WrittenSendNumbers& written, const std::vector<ArchivedInvoiceNumber>& archive,
                        const QString& invoiceNumber, const QString& date, const QString& sendNumber,
                        int position, const WrittenSendNumbers& own = {});

// A save of the stored invoice at `position` from `before` to `after` is about to be written: each
// name of its files is remembered a second time, for the invoice as it will be stored, beside the
// name as it is, so that whether the save is written, refused or killed halfway, the record at
// `position` keeps its names. False when there is nothing to add.
bool NamesBeforeSave(WrittenSendNumbers& written, const std::vector<ArchivedInvoiceNumber>& archive,
                     int position, const ArchivedInvoiceNumber& after);
// After that save (written or not), `stored` being what the record at `position` holds: the names
// remembered twice keep only the copy of the invoice as stored. False when nothing changes.
bool NamesAfterSave(WrittenSendNumbers& written, int position, const ArchivedInvoiceNumber& stored);
// A new invoice was stored at `position` as `stored`: the names this program reserved for it
// (`own`, remembered without a position) are now its own at its position. False when none was.
bool NamesOfStoredInvoice(WrittenSendNumbers& written, const WrittenSendNumbers& own, int position,
                          const ArchivedInvoiceNumber& stored);

// A name remembered for a file written before its invoice was stored, by another program or in
// an earlier run (not among `own`), whose number and year are `number` and `year` and which no
// stored invoice holds: a new invoice stored with that number would take it. Nothing when there
// is none.
std::optional<WrittenSendNumber>
ReservedForAnotherNewInvoice(const WrittenSendNumbers& written,
                             const std::vector<ArchivedInvoiceNumber>& archive, const QString& number,
                             int year, const WrittenSendNumbers& own);

// What Save tells of a new invoice whose number `reserved`, a file written for another new
// invoice, was remembered with.
QString ReservedNumberText(const WrittenSendNumber& reserved);

// The remembered names, in the program folder beside the invoice archive, whose layout they leave
// as it is.
inline const QString WrittenNamesFileName = QStringLiteral("Progressivi_Invio.txt");
QString WrittenNamesPath();
// The most the file may hold: some sixty bytes a written file. A larger one is not the program's.
inline constexpr qint64 MaxWrittenNamesBytes = 16 * 1024 * 1024;

// Why the remembered names could not be read or written.
enum class WrittenNamesFault
{
    Unreadable,        // the system refused to read it (its reason is logged)
    TooLarge,          // larger than MaxWrittenNamesBytes
    NotProgramsFormat, // a line that is not a name the program writes
    NotAFile,          // a folder, a pipe or a device under its name
    DanglingLink,      // a link that leads nowhere
    MissingWhileNamed, // missing, though names were given to written files
    EmptyWhileNamed,   // empty, though names were given to written files
    Unwritable,        // the system refused to write it or the mark (kind())
};

// The remembered names could not be read or written; what was stored stays as it was. what() is
// for the log (the file and the system's reason); the user is told WrittenNamesFailureText.
class WrittenNamesError : public std::runtime_error
{
public:
    WrittenNamesError(WrittenNamesFault fault, const std::string& what,
                      FileFailureKind kind = FileFailureKind::Other)
        : std::runtime_error(what), m_fault(fault), m_kind(kind)
    {
    }
    WrittenNamesFault fault() const { return m_fault; }
    FileFailureKind kind() const { return m_kind; }
    // For MissingWhileNamed and EmptyWhileNamed: how many names the mark counts, and the last.
    int markedCount = 0;
    QString markedLast;

private:
    WrittenNamesFault m_fault;
    FileFailureKind m_kind;
};

// What the program keeps beside its other settings (the invoice settings file) of the names it
// gave to written files: how many the names file held after its last write, and the last name
// given. A names file that is missing or empty while the mark counts names was lost, and is told,
// never read as no name given.
inline const QString WrittenNamesMarkSection = QStringLiteral("Progressivi Invio");
inline const QString WrittenNamesMarkCountKey = QStringLiteral("Nomi Dati");
inline const QString WrittenNamesMarkLastKey = QStringLiteral("Ultimo Nome");

// The names remembered in the file at `path`; none when it is missing or empty and the mark in the
// settings file at `markPath` counts none. It is read within bounds (MaxWrittenNamesBytes, no pipe
// or device, no link that leads nowhere). Throws WrittenNamesError when it cannot be read, does
// not read as the program writes it, or is missing or empty while the mark counts names.
WrittenSendNumbers ReadWrittenSendNumbers(const QString& path,
                                          const QString& markPath = InvoiceSettingsFilePath());
// Reads the file as it is now, lets `change` change the names and replaces the file whole with
// them, under the file's lock, which every writer takes, so that no other workstation's name falls
// between the read and the write; the mark follows. `change` returns false to write nothing, and
// so does this. Throws WrittenNamesError, the file as it was, and what `change` throws.
bool UpdateWrittenSendNumbers(const QString& path, const std::function<bool(WrittenSendNumbers&)>& change,
                              const QString& markPath = InvoiceSettingsFilePath());
// What the user is told when the names remembered cannot be read (`writing` false) or written:
// Italian, the true reason, no path and no text of the system's.
QString WrittenNamesFailureText(const WrittenNamesError& failure, bool writing);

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
