#include "FattureXMLModel.h"

#include "DataCheck.h"
#include "InvoiceRecord.h"
#include "XmlOutput.h"

#include <common/AppContext.h>
#include <common/DateText.h>
#include <common/DocumentNumbers.h>
#include <common/FileLog.h>
#include <common/HeldFile.h>
#include <common/IniFile.h>
#include <common/RecordLayout.h>
#include <common/TextHelpers.h>
#include <common/WholeFile.h>

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <gmpxx.h>

const std::vector<SellerKey>& SellerKeys()
{
    static const std::vector<SellerKey> keys{
        {QStringLiteral("Denominazione Ditta"), QStringLiteral("txtDenominazioneDitta")},
        {QStringLiteral("Cognome Titolare"), QStringLiteral("txtCognomeDitta")},
        {QStringLiteral("Nome Titolare"), QStringLiteral("txtNomeDitta")},
        {QStringLiteral("Partita Iva"), QStringLiteral("txtIdCodiceDitta")},
        {QStringLiteral("Codice Fiscale"), QStringLiteral("txtCodFiscDitta")},
        {QStringLiteral("Regime Fiscale"), QStringLiteral("txtRegimeFiscaleDitta")},
        {QStringLiteral("Indirizzo Sede"), QStringLiteral("txtIndirizzoDitta")},
        {QStringLiteral("Comune Sede"), QStringLiteral("txtComuneDitta")},
        {QStringLiteral("Cap Sede"), QStringLiteral("txtCapDitta")},
        {QStringLiteral("Provincia Sede"), QStringLiteral("txtProvDitta")},
        {QStringLiteral("Telefono Preferenziale"), QStringLiteral("txtTelefonoDitta")},
        {QStringLiteral("Email Preferenziale"), QStringLiteral("txtEmailDitta")},
        {QStringLiteral("Ufficio Rea"), QStringLiteral("txtUfficioDitta")},
        {QStringLiteral("Numero Rea"), QStringLiteral("txtNumeroREADitta")},
        {QStringLiteral("Capitale Sociale"), QStringLiteral("txtCapitaleSociale")},
        {QStringLiteral("Socio Unico"), QStringLiteral("txtSocioUnico")},
        {QStringLiteral("Stato Liquidazione"), QStringLiteral("txtStatoLiquidazioneDitta")},
    };
    return keys;
}

std::optional<QString> ProposedInvoiceNumber(const QString& startText, int archivedCount)
{
    QString digits = TrimText(startText);
    if (digits.isEmpty()) digits = QStringLiteral("1");
    if (digits.startsWith(u'+')) digits.remove(0, 1);
    if (digits.isEmpty() || !IsAllDigits(digits)) return std::nullopt;
    // Any first number may be kept in the settings: the sum is exact, and whether it fits the
    // record is New's question.
    mpz_class number(digits.toStdString(), 10);
    number += archivedCount;
    const QString sum = QString::fromStdString(number.get_str());
    return sum.length() >= 5 ? sum : QString(5 - sum.length(), QLatin1Char('0')) + sum;
}

namespace {

// The year and the number as one value, written in a letter (A-Z) then four figures of base 36;
// nothing for a number that is no whole number up to 99999 or a year outside 2000-2435.
constexpr qint64 FourFigures = 36 * 36 * 36 * 36;
const QString Base36 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

QString fourFigures(qint64 value)
{
    QString figures(4, u'0');
    for (int i = 3; i >= 0; --i, value /= 36)
        figures[i] = Base36.at(int(value % 36));
    return figures;
}

std::optional<QString> yearCoded(const QString& invoiceNumber, int year)
{
    if (year < 2000) return std::nullopt;
    const QString key = DocumentNumberKey(invoiceNumber);
    bool whole = false;
    const qint64 number = key.toLongLong(&whole);
    if (!whole || !IsAllDigits(key) || number > 99999) return std::nullopt;
    const qint64 value = qint64(year - 2000) * 100000 + number;
    if (value >= 26 * FourFigures) return std::nullopt;
    return QChar(u'A' + int(value / FourFigures)) + fourFigures(value % FourFigures);
}

// Where the search for a free name of a year and number starts: the same on every installation
// and in every run, so that a file written again keeps its name.
qint64 startingFigures(const QString& key, int year)
{
    quint64 hash = 14695981039346656037ull; // FNV-1a
    for (const char byte : (QString::number(year) + QLatin1Char('/') + key).toUtf8()) {
        hash ^= quint8(byte);
        hash *= 1099511628211ull;
    }
    return qint64(hash % quint64(FourFigures));
}

// Send numbers name files: a shared folder may hold "ab123" and "AB123" as one file.
QString sendNumberKey(const QString& name)
{
    return TrimText(name).toUpper();
}

} // namespace

QString TransmissionCounter(const QString& invoiceNumber, int year, bool earlierYear)
{
    const QString plain = RightText(TrimText(invoiceNumber), 5);
    if (!earlierYear) return plain;
    return yearCoded(invoiceNumber, year).value_or(plain);
}

std::vector<ArchivedInvoiceNumber> ReadArchivedInvoiceNumbers(const QString& path)
{
    const NumberFields numbers(InvoiceLayout(), QStringLiteral("Numero"), QStringLiteral("Data"));
    const RecordSpan span = numbers.span();
    const RecordSpans stored = InvoiceFile(path).readSpans(span);
    std::vector<ArchivedInvoiceNumber> result;
    result.reserve(size_t(stored.count));
    // Each span is read in its place in an otherwise empty record.
    QByteArray bytes(InvoiceLayout().size(), '\0');
    for (int position = 1; position <= stored.count; ++position) {
        std::memcpy(bytes.data() + span.offset, stored.at(position).data(), size_t(span.length));
        const Record record(InvoiceLayout(), bytes);
        const QString dateText = record.text(QStringLiteral("Data"));
        const QDate date = ParseDateText(dateText);
        result.push_back({record.text(QStringLiteral("Numero")), date.isValid() ? date.year() : 0,
                          TrimText(dateText)});
    }
    return result;
}

namespace {

int yearOf(const QString& date)
{
    const QDate parsed = ParseDateText(date);
    return parsed.isValid() ? parsed.year() : 0;
}

bool sameInvoiceNumber(const ArchivedInvoiceNumber& invoice, const QString& number, int year)
{
    return invoice.year == year && DocumentNumberKey(invoice.number) == DocumentNumberKey(number);
}

// The invoices of the archive with the one shown among them, and its place there.
struct ShownIn
{
    std::vector<ArchivedInvoiceNumber> invoices;
    size_t own = 0;
};

// The invoice at `position` when that is a record of the archive, its number and year as shown;
// else the first stored invoice of that number and year, or one appended after the others.
ShownIn withInvoice(std::vector<ArchivedInvoiceNumber> archive, const QString& invoiceNumber, int year,
                    int position)
{
    if (position >= 1 && size_t(position) <= archive.size()) {
        ArchivedInvoiceNumber& shown = archive[size_t(position - 1)];
        shown.number = invoiceNumber;
        shown.year = year;
        return {std::move(archive), size_t(position - 1)};
    }
    if (position != NotStored)
        for (size_t i = 0; i < archive.size(); ++i)
            if (sameInvoiceNumber(archive[i], invoiceNumber, year)) return {std::move(archive), i};
    archive.push_back({invoiceNumber, year});
    const size_t appended = archive.size() - 1;
    return {std::move(archive), appended};
}

constexpr size_t NoOwner = size_t(-1);

// The invoice of `invoices` each remembered name belongs to, NoOwner for none. A stored invoice's
// name is found at its position, while the record there still holds its number and year as
// `stored` has them. The name of a file written before its invoice was stored goes to the first
// invoice of that number and year that has no name at its position: a name that followed its
// invoice into the record is the one it keeps, and a new invoice of another program, stored
// first with that number, is not given it. `fresh`, when it is not NoOwner, is the new invoice
// shown, appended to the stored ones: it takes such a name when it is among `own`, the program's
// own reservations for it, and, unless `freshIsNew`, by its number and year too.
std::vector<size_t> ownersOf(const WrittenSendNumbers& written,
                             const std::vector<ArchivedInvoiceNumber>& stored,
                             const std::vector<ArchivedInvoiceNumber>& invoices, size_t fresh = NoOwner,
                             bool freshIsNew = false, const WrittenSendNumbers& own = {})
{
    std::vector<size_t> owners(written.size(), NoOwner);
    std::vector<bool> named(invoices.size(), false);
    for (size_t w = 0; w < written.size(); ++w) {
        const WrittenSendNumber& name = written[w];
        if (name.position < 1) continue;
        const size_t at = size_t(name.position - 1);
        if (at < stored.size() && at < invoices.size() &&
            sameInvoiceNumber(stored[at], name.number, yearOf(name.date))) {
            owners[w] = at;
            named[at] = true;
        }
    }
    for (size_t w = 0; w < written.size(); ++w) {
        const WrittenSendNumber& name = written[w];
        if (name.position >= 1) continue;
        if (fresh != NoOwner && std::find(own.begin(), own.end(), name) != own.end()) {
            owners[w] = fresh;
            continue;
        }
        const int year = yearOf(name.date);
        for (size_t i = 0; i < invoices.size() && owners[w] == NoOwner; ++i)
            if (!named[i] && !(i == fresh && freshIsNew) && sameInvoiceNumber(invoices[i], name.number, year))
                owners[w] = i;
    }
    return owners;
}

// The owners of `written` among `shown`'s invoices.
std::vector<size_t> ownersShown(const WrittenSendNumbers& written,
                                const std::vector<ArchivedInvoiceNumber>& archive, const ShownIn& shown,
                                int position, const WrittenSendNumbers& own)
{
    const size_t fresh = shown.own >= archive.size() ? shown.own : NoOwner;
    return ownersOf(written, archive, shown.invoices, fresh, position == NotStored, own);
}

std::vector<QString> givenNames(const std::vector<ArchivedInvoiceNumber>& invoices,
                                const WrittenSendNumbers& written, const std::vector<size_t>& owners)
{
    // A remembered name is its file's: no other invoice is given it, whether or not its invoice is
    // still stored. The last one remembered for an invoice is the name it keeps.
    QSet<QString> taken;
    QHash<size_t, QString> kept;
    for (size_t w = 0; w < written.size(); ++w) {
        taken.insert(sendNumberKey(written[w].sendNumber));
        if (owners[w] != NoOwner) kept.insert(owners[w], TrimText(written[w].sendNumber));
    }
    // The earliest year of every number among the invoices stored so far: an invoice is named
    // from those before it alone, so one stored after it, of any year, renames none.
    QHash<QString, int> firstYear;
    std::vector<QString> names;
    names.reserve(invoices.size());
    for (size_t i = 0; i < invoices.size(); ++i) {
        const ArchivedInvoiceNumber& invoice = invoices[i];
        const QString key = DocumentNumberKey(invoice.number);
        const auto earliest = firstYear.constFind(key);
        const bool later = invoice.year > 0 && earliest != firstYear.cend() && *earliest < invoice.year;
        QString name = kept.value(i);
        if (name.isEmpty()) {
            const std::optional<QString> asked =
                later ? yearCoded(invoice.number, invoice.year) : RightText(TrimText(invoice.number), 5);
            if (asked && !taken.contains(sendNumberKey(*asked))) {
                name = *asked;
            } else {
                const qint64 start = startingFigures(key, invoice.year);
                for (qint64 step = 0; step < FourFigures && name.isEmpty(); ++step) {
                    const QString free = QStringLiteral("Z") + fourFigures((start + step) % FourFigures);
                    if (!taken.contains(free)) name = free;
                }
            }
            taken.insert(sendNumberKey(name));
        }
        names.push_back(name);
        if (invoice.year > 0 && (earliest == firstYear.cend() || invoice.year < *earliest))
            firstYear.insert(key, invoice.year);
    }
    return names;
}

QByteArray encodedField(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

} // namespace

QByteArray WrittenSendNumbersBytes(const WrittenSendNumbers& written)
{
    QByteArray bytes;
    for (const WrittenSendNumber& name : written)
        bytes += QByteArray::number(name.position) + ';' + encodedField(name.sendNumber) + ';' +
                 encodedField(name.number) + ';' + encodedField(name.date) + "\r\n";
    return bytes;
}

std::optional<WrittenSendNumbers> ParseWrittenSendNumbers(const QByteArray& bytes)
{
    WrittenSendNumbers written;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() != 4) return std::nullopt;
        bool whole = false;
        const int position = fields[0].toInt(&whole);
        const auto text = [](const QByteArray& field) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
        };
        const QString sendNumber = text(fields[1]);
        // A name is a send number as the program gives them: five letters or digits. Any other
        // text (markup, a line feed, a right-to-left override) is no name of the program's.
        if (!whole || position < 0 || !IsSendNumber(sendNumber)) return std::nullopt;
        written.push_back({position, sendNumber, text(fields[2]), text(fields[3])});
    }
    return written;
}

std::vector<QString> GivenSendNumbers(const std::vector<ArchivedInvoiceNumber>& archive,
                                      const WrittenSendNumbers& written)
{
    return givenNames(archive, written, ownersOf(written, archive, archive));
}

QString ProposedSendNumber(const std::vector<ArchivedInvoiceNumber>& archive, const QString& invoiceNumber,
                           int year, const WrittenSendNumbers& written, int position,
                           const WrittenSendNumbers& own)
{
    const ShownIn shown = withInvoice(archive, invoiceNumber, year, position);
    return givenNames(shown.invoices, written,
                      ownersShown(written, archive, shown, position, own))[shown.own];
}

std::optional<ArchivedInvoiceNumber> SendNumberHolder(const std::vector<ArchivedInvoiceNumber>& archive,
                                                      const QString& invoiceNumber, int year,
                                                      const QString& sendNumber,
                                                      const WrittenSendNumbers& written, int position,
                                                      const WrittenSendNumbers& own)
{
    const ShownIn shown = withInvoice(archive, invoiceNumber, year, position);
    const std::vector<size_t> owners = ownersShown(written, archive, shown, position, own);
    const std::vector<QString> names = givenNames(shown.invoices, written, owners);
    const QString wanted = sendNumberKey(sendNumber);
    for (size_t i = 0; i < shown.invoices.size(); ++i)
        if (i != shown.own && sendNumberKey(names[i]) == wanted) return shown.invoices[i];
    for (size_t w = 0; w < written.size(); ++w) {
        if (owners[w] == shown.own || sendNumberKey(written[w].sendNumber) != wanted) continue;
        if (owners[w] != NoOwner) return shown.invoices[owners[w]];
        ArchivedInvoiceNumber elsewhere(written[w].number, yearOf(written[w].date), written[w].date);
        elsewhere.stored = false;
        return elsewhere;
    }
    return std::nullopt;
}

bool RememberSendNumber(WrittenSendNumbers& written, const std::vector<ArchivedInvoiceNumber>& archive,
                        const QString& invoiceNumber, const QString& date, const QString& sendNumber,
                        int position, const WrittenSendNumbers& own)
{
    const ShownIn shown = withInvoice(archive, invoiceNumber, yearOf(date), position);
    const std::vector<size_t> owners = ownersShown(written, archive, shown, position, own);
    // A stored invoice is remembered at its position, with its number and date as stored: what the
    // record holds until the invoice is saved again.
    const bool stored = shown.own < archive.size();
    const WrittenSendNumber remembered =
        stored ? WrittenSendNumber{int(shown.own) + 1, TrimText(sendNumber),
                                   TrimText(archive[shown.own].number), archive[shown.own].date}
               : WrittenSendNumber{0, TrimText(sendNumber), TrimText(invoiceNumber), TrimText(date)};
    for (size_t w = 0; w < written.size(); ++w) {
        if (owners[w] != shown.own || sendNumberKey(written[w].sendNumber) != sendNumberKey(sendNumber))
            continue;
        // Written before the invoice was stored: now it is found by its position.
        if (written[w].position > 0 || !stored) return false;
        written[w] = remembered;
        return true;
    }
    written.push_back(remembered);
    return true;
}

bool NamesBeforeSave(WrittenSendNumbers& written, const std::vector<ArchivedInvoiceNumber>& archive,
                     int position, const ArchivedInvoiceNumber& after)
{
    const std::vector<size_t> owners = ownersOf(written, archive, archive);
    WrittenSendNumbers added;
    for (size_t w = 0; w < written.size(); ++w) {
        if (position < 1 || owners[w] != size_t(position - 1)) continue;
        const WrittenSendNumber copy{position, TrimText(written[w].sendNumber), TrimText(after.number),
                                     TrimText(after.date)};
        if (std::find(written.begin(), written.end(), copy) == written.end() &&
            std::find(added.begin(), added.end(), copy) == added.end())
            added.push_back(copy);
    }
    written.insert(written.end(), added.begin(), added.end());
    return !added.empty();
}

bool NamesAfterSave(WrittenSendNumbers& written, int position, const ArchivedInvoiceNumber& stored)
{
    const auto holds = [&](const WrittenSendNumber& name) {
        return name.position == position && sameInvoiceNumber(stored, name.number, yearOf(name.date));
    };
    QSet<QString> kept;
    for (const WrittenSendNumber& name : written)
        if (holds(name)) kept.insert(sendNumberKey(name.sendNumber));
    // A name is one file's: its copies that are not the invoice as stored, at its position or
    // without one, go.
    const auto before = written.size();
    std::erase_if(written, [&](const WrittenSendNumber& name) {
        return (name.position == position || name.position == 0) && !holds(name) &&
               kept.contains(sendNumberKey(name.sendNumber));
    });
    return written.size() != before;
}

bool NamesOfStoredInvoice(WrittenSendNumbers& written, const WrittenSendNumbers& own, int position,
                          const ArchivedInvoiceNumber& stored)
{
    bool changed = false;
    for (WrittenSendNumber& name : written) {
        if (name.position != 0 || std::find(own.begin(), own.end(), name) == own.end()) continue;
        name = {position, name.sendNumber, TrimText(stored.number), TrimText(stored.date)};
        changed = true;
    }
    return changed;
}

std::optional<WrittenSendNumber>
ReservedForAnotherNewInvoice(const WrittenSendNumbers& written,
                             const std::vector<ArchivedInvoiceNumber>& archive, const QString& number,
                             int year, const WrittenSendNumbers& own)
{
    const std::vector<size_t> owners = ownersOf(written, archive, archive);
    const ArchivedInvoiceNumber invoice(number, year);
    for (size_t w = 0; w < written.size(); ++w) {
        const WrittenSendNumber& name = written[w];
        if (name.position == 0 && owners[w] == NoOwner &&
            sameInvoiceNumber(invoice, name.number, yearOf(name.date)) &&
            std::find(own.begin(), own.end(), name) == own.end())
            return name;
    }
    return std::nullopt;
}

QString ReservedNumberText(const WrittenSendNumber& reserved)
{
    return QStringLiteral(
               "Attenzione: il file XML con Progressivo invio %1 è stato creato per una fattura n. %2 "
               "del %3 che non è in archivio (non ancora salvata, su questa o su un'altra postazione "
               "di lavoro). Salvata con lo stesso numero, questa fattura prenderebbe il nome di quel "
               "file.%4Indicare un numero diverso, oppure salvare prima la fattura per cui il file è "
               "stato creato.")
        .arg(TrimText(reserved.sendNumber), OneLineText(reserved.number), OneLineText(reserved.date),
             MessageBreak);
}

QString WrittenNamesPath()
{
    return AppContext::filePath(WrittenNamesFileName);
}

namespace {

QString tooLargeForNames()
{
    return QStringLiteral("it holds more than %1 bytes, more than the names the program writes")
        .arg(MaxWrittenNamesBytes);
}

WrittenSendNumbers parsedNames(const QString& path, const QByteArray& bytes)
{
    std::optional<WrittenSendNumbers> written = ParseWrittenSendNumbers(bytes);
    if (!written)
        throw WrittenNamesError(
            WrittenNamesFault::NotProgramsFormat,
            FileFailure("cannot read", path,
                        QStringLiteral("it is not a list of the names of written files")));
    return std::move(*written);
}

// A link under the file's name that leads nowhere: read, it would be a missing file, and the
// names written so far forgotten.
void refuseDanglingLink(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        throw WrittenNamesError(
            WrittenNamesFault::DanglingLink,
            FileFailure("cannot read", path, QStringLiteral("a link that leads nowhere")));
}

struct NamesMark
{
    int count = 0;
    QString last;
};

NamesMark readMark(const QString& markPath)
{
    try {
        const IniFile ini(markPath);
        return {ini.value(WrittenNamesMarkSection, WrittenNamesMarkCountKey).toInt(),
                ini.value(WrittenNamesMarkSection, WrittenNamesMarkLastKey)};
    } catch (const IniError& failure) {
        throw WrittenNamesError(WrittenNamesFault::Unreadable, failure.what());
    }
}

// Names held nowhere (the file missing or empty) are none only while the mark counts none.
void refuseLostNames(const QString& path, const QString& markPath, bool missing)
{
    const NamesMark mark = readMark(markPath);
    if (mark.count <= 0) return;
    WrittenNamesError lost(missing ? WrittenNamesFault::MissingWhileNamed
                                   : WrittenNamesFault::EmptyWhileNamed,
                           FileFailure("cannot read", path,
                                       QStringLiteral("%1, but %2 names were given, the last %3")
                                           .arg(missing ? "it is missing" : "it is empty")
                                           .arg(mark.count)
                                           .arg(mark.last)));
    lost.markedCount = mark.count;
    lost.markedLast = mark.last;
    throw lost;
}

void writeMark(const QString& markPath, const WrittenSendNumbers& written)
{
    const QString count = QString::number(written.size());
    const QString last = written.empty() ? QString() : TrimText(written.back().sendNumber);
    try {
        IniFile::update(markPath, [&](IniFile& ini) {
            if (ini.value(WrittenNamesMarkSection, WrittenNamesMarkCountKey) == count &&
                ini.value(WrittenNamesMarkSection, WrittenNamesMarkLastKey) == last)
                return false;
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkCountKey, count);
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkLastKey, last);
            return true;
        });
    } catch (const IniError& failure) {
        throw WrittenNamesError(WrittenNamesFault::Unwritable, failure.what(), failure.kind());
    }
}

} // namespace

WrittenSendNumbers ReadWrittenSendNumbers(const QString& path, const QString& markPath)
{
    refuseDanglingLink(path);
    const FileHead file = ReadFileHead(path, MaxWrittenNamesBytes);
    if (file.missing) {
        refuseLostNames(path, markPath, true);
        return {};
    }
    if (file.irregular)
        throw WrittenNamesError(WrittenNamesFault::NotAFile, FileFailure("cannot read", path, file.failure));
    if (!file.failure.isEmpty())
        throw WrittenNamesError(WrittenNamesFault::Unreadable, FileFailure("cannot read", path, file.failure),
                                FailureKindOf(file.errorNumber));
    if (!file.whole)
        throw WrittenNamesError(WrittenNamesFault::TooLarge,
                                FileFailure("cannot read", path, tooLargeForNames()));
    WrittenSendNumbers written = parsedNames(path, file.bytes);
    if (written.empty()) refuseLostNames(path, markPath, false);
    return written;
}

bool UpdateWrittenSendNumbers(const QString& path, const std::function<bool(WrittenSendNumbers&)>& change,
                              const QString& markPath)
{
    refuseDanglingLink(path);
    try {
        const bool existed = QFileInfo::exists(path);
        HeldFile held(path);
        WrittenSendNumbers written =
            parsedNames(path, held.readAll(MaxWrittenNamesBytes, tooLargeForNames()));
        if (written.empty()) refuseLostNames(path, markPath, !existed);
        if (!change(written)) return false;
        // The mark counts the names before the file holds them, so that a names file lost after
        // any write is told; when none is left, it follows the file.
        if (!written.empty()) writeMark(markPath, written);
        WriteWholeFile(path, WrittenSendNumbersBytes(written));
        held.written();
        if (written.empty()) writeMark(markPath, written);
        return true;
    } catch (const FileWriteError& failure) {
        throw WrittenNamesError(failure.kind() == FileFailureKind::NotAFile ? WrittenNamesFault::NotAFile
                                                                            : WrittenNamesFault::Unwritable,
                                failure.what(), failure.kind());
    }
}

QString WrittenNamesFailureText(const WrittenNamesError& failure, bool writing)
{
    // The cause, with the file and the system's reason, goes to the log; the user reads why.
    LogFileFailure(writing ? "cannot update the names of written XML files"
                           : "cannot read the names of written XML files",
                   WrittenNamesPath(), QString::fromStdString(failure.what()));
    QString reason;
    switch (failure.fault()) {
    case WrittenNamesFault::Unreadable:
        reason = failure.kind() == FileFailureKind::Denied
                     ? QStringLiteral("Non si possiedono i privilegi per leggerlo. Accertarsi di possedere i "
                                      "privilegi di lettura e riprovare.")
                     : QStringLiteral("Il sistema non ne ha permesso la lettura. Verificare il disco della "
                                      "cartella di installazione del programma e riprovare.");
        break;
    case WrittenNamesFault::TooLarge:
        reason =
            QStringLiteral("Il file è più grande di quanto il programma vi scriva: non è nel formato del "
                           "programma. Rimettere il file da una copia di sicurezza e riprovare.");
        break;
    case WrittenNamesFault::NotProgramsFormat:
        reason = QStringLiteral("Il file non è nel formato del programma: una sua riga non è il nome di un "
                                "file XML creato. Rimettere il file da una copia di sicurezza e riprovare.");
        break;
    case WrittenNamesFault::NotAFile:
        reason = QStringLiteral("La cartella di installazione del programma contiene, al posto del file, una "
                                "cartella o un file speciale. Spostarlo o rinominarlo, rimettere il file da "
                                "una copia di sicurezza e riprovare.");
        break;
    case WrittenNamesFault::DanglingLink:
        reason =
            QStringLiteral("Al posto del file c'è un collegamento che non porta a nessun file. Rimettere "
                           "il file da una copia di sicurezza e riprovare.");
        break;
    case WrittenNamesFault::MissingWhileNamed:
    case WrittenNamesFault::EmptyWhileNamed:
        reason =
            QStringLiteral("Il file %1, ma il programma ha già dato %2 nomi a file XML creati (l'ultimo è "
                           "%3). Rimettere il file da una copia di sicurezza e riprovare: senza di esso lo "
                           "stesso Progressivo invio potrebbe essere dato a due fatture.")
                .arg(failure.fault() == WrittenNamesFault::MissingWhileNamed ? QStringLiteral("manca")
                                                                             : QStringLiteral("è vuoto"))
                .arg(failure.markedCount)
                .arg(IsSendNumber(failure.markedLast) ? TrimText(failure.markedLast) : QStringLiteral("?"));
        break;
    case WrittenNamesFault::Unwritable:
        reason = FailureAdvice(failure.kind());
        if (reason.isEmpty() || failure.kind() == FileFailureKind::NotAFile)
            reason = QStringLiteral("Il sistema non ne ha permesso la scrittura. Verificare il disco e i "
                                    "privilegi della cartella di installazione del programma e riprovare.");
        break;
    }
    return QStringLiteral("Attenzione: impossibile %1 il file \"%2\" dei nomi dei file XML già creati, che "
                          "tiene a ogni fattura il nome del suo file.%3%4")
        .arg(writing ? QStringLiteral("aggiornare") : QStringLiteral("leggere"), WrittenNamesFileName,
             MessageBreak, reason);
}

QString RowPageCaption(int firstRow, int lastRow)
{
    return QStringLiteral("-----  Linee da %1 a %2  -----").arg(firstRow).arg(lastRow);
}

const std::vector<InvoiceRequiredField>& InvoiceRequiredFields()
{
    static const std::vector<InvoiceRequiredField> fields{
        {QStringLiteral("txtTipoDocumento"),
         QStringLiteral("Attenzione: è obbligatorio indicare la tipologia di documento.")},
        {QStringLiteral("txtNumero"),
         QStringLiteral(
             "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento.")},
        {QStringLiteral("txtData"),
         QStringLiteral("Attenzione: è obbligatorio indicare la data di emissione del documento.")},
        {QStringLiteral("txtDenominazioneDitta"),
         QStringLiteral("Attenzione: è obbligatorio indicare la denominazione della Ditta emittente.") +
             MessageBreak +
             QStringLiteral("Se tale denominazione non esiste, ripetere il cognome e nome del titolare nello "
                            "stesso campo."),
         1},
        {QStringLiteral("txtDenominazioneCliente"),
         QStringLiteral("Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente.") +
             MessageBreak +
             QStringLiteral("Se tale denominazione non esiste, ripetere il cognome e nome del cliente nello "
                            "stesso campo."),
         2},
        {QStringLiteral("txtQuant01"),
         QStringLiteral(
             "Attenzione: è obbligatorio compilare il campo della quantità nella prima linea relativa ai "
             "beni e servizi forniti."),
         3, true},
        {QStringLiteral("txtDescBene01"),
         QStringLiteral(
             "Attenzione: è obbligatorio compilare il campo della descrizione nella prima linea relativa ai "
             "beni e servizi forniti."),
         3, true},
        {QStringLiteral("txtPrezzoUni01"),
         QStringLiteral(
             "Attenzione: è obbligatorio compilare il campo del prezzo unitario nella prima linea relativa "
             "ai beni e servizi forniti."),
         3, true},
    };
    return fields;
}

const std::vector<std::pair<QString, QString>>& InvoiceEditorHints()
{
    static const std::vector<std::pair<QString, QString>> hints{
        {QStringLiteral("cmdNuovo"),
         QStringLiteral("Prepara la schermata per l'emissione di una nuova fattura.")},
        {QStringLiteral("cmdSalva"), QStringLiteral("Salva in archivio la fattura corrente.")},
        {QStringLiteral("cmdTrova"), QStringLiteral("Trova una fattura in archivio.")},
        {QStringLiteral("cmdDaSaldare"),
         QStringLiteral("Visualizza il riepilogo delle fatture non saldate.")},
        {QStringLiteral("cmdFile"), QStringLiteral("Allega file alla fattura corrente.")},
        {QStringLiteral("cmdImportaPrev"), QStringLiteral("Importa i dati da un preventivo in archivio.")},
        {QStringLiteral("cmdStampa"),
         QStringLiteral("Stampa il documento di sintesi della fattura corrente.")},
        {QStringLiteral("cmdPrimo"), QStringLiteral("Visualizza la prima fattura in archivio.")},
        {QStringLiteral("cmdIndietro"), QStringLiteral("Visualizza la fattura precedente in archivio.")},
        {QStringLiteral("cmdAvanti"), QStringLiteral("Visualizza la fattura successiva in archivio.")},
        {QStringLiteral("cmdUltimo"), QStringLiteral("Visualizza l'ultima fattura in archivio.")},
        {QStringLiteral("cmdEsporta"),
         QStringLiteral("Esporta le fatture in archivio in un foglio di calcolo.")},
        {QStringLiteral("cmdNumerazione"),
         QStringLiteral("Imposta il numero iniziale per la numerazione automatica delle fatture.")},
        {QStringLiteral("cmdGuida"), QStringLiteral("Visualizza la guida in linea.")},
        {QStringLiteral("cmdEsci"), QStringLiteral("Esci da questa schermata di lavoro.")},
        {QStringLiteral("chkSaldata"),
         QStringLiteral("Spunta questa casella per indicare che la fattura è stata saldata.")},
        {QStringLiteral("btnSezioneBlu_01"),
         QStringLiteral("Visualizza la sezione relativa ai dati della ditta emittente.")},
        {QStringLiteral("btnSezioneBlu_02"),
         QStringLiteral("Visualizza la sezione relativa ai dati del cliente.")},
        {QStringLiteral("btnSezioneBlu_03"),
         QStringLiteral("Visualizza la sezione relativa ai dati dei beni e servizi.")},
        {QStringLiteral("btnSezioneBlu_04"),
         QStringLiteral("Visualizza la sezione relativa al riepilogo degli importi.")},
        {QStringLiteral("btnSezioneBlu_05"),
         QStringLiteral("Visualizza la sezione relativa alla creazione del file XML.")},
        {QStringLiteral("btnSezioneBlu_06"),
         QStringLiteral("Visualizza la sezione relativa ad altri dati facoltativi.")},
        {QStringLiteral("btnIdCodiceDitta"), QStringLiteral("Controlla il numero di partita IVA.")},
        {QStringLiteral("btnIdCodiceCliente"), QStringLiteral("Controlla il numero di partita IVA.")},
        {QStringLiteral("btnCodFiscDitta"), QStringLiteral("Controlla il codice fiscale.")},
        {QStringLiteral("btnCodFiscCliente"), QStringLiteral("Controlla il codice fiscale.")},
        {QStringLiteral("btnLogo"), QStringLiteral("Carica il logo della Ditta emittente.")},
        {QStringLiteral("btnIban"), QStringLiteral("Controlla il codice IBAN.")},
        {QStringLiteral("btnAvanti"),
         QStringLiteral("Visualizza la pagina successiva dell'elenco dei beni e servizi.")},
        {QStringLiteral("btnIndietro"),
         QStringLiteral("Visualizza la pagina precedente dell'elenco dei beni e servizi.")},
        {QStringLiteral("btnCalcolaTotFattura"),
         QStringLiteral("Calcola il totale degli importi in fattura IVA inclusa.")},
        {QStringLiteral("btnRiepilogo"),
         QStringLiteral(
             "Controlla i dati immessi nei campi e visualizza il riepilogo degli importi totali.")},
        {QStringLiteral("btnControlloDati"),
         QStringLiteral("Controlla di aver inserito tutti i dati richiesti nei campi di testo.")},
        {QStringLiteral("btnCreaXML"),
         QStringLiteral("Salva sul tuo computer il file XML da inviare all'Agenzia delle Entrate.")},
        {QStringLiteral("btnVisualizzaXML"),
         QStringLiteral("Collegati al sito Fatture e Corrispettivi dell'Agenzia delle Entrate e trasmetti la "
                        "fattura elettronica.")},
        {QStringLiteral("hlpCodiceDest"),
         QStringLiteral("Visualizza le informazioni relative al Codice Destinatario.")},
    };
    return hints;
}

QStringList SellerComponents()
{
    QStringList names;
    for (const SellerKey& key : SellerKeys())
        names << key.component;
    return names;
}
