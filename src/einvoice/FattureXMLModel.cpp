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
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gmpxx.h>
#include <unistd.h>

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

RecordSpan ArchivedNumbersSpan()
{
    return NumberFields(InvoiceLayout(), QStringLiteral("Numero"), QStringLiteral("Data")).span();
}

std::vector<ArchivedInvoiceNumber> ArchivedInvoiceNumbersOf(const RecordSpans& stored)
{
    const RecordSpan span = ArchivedNumbersSpan();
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

std::vector<ArchivedInvoiceNumber> ReadArchivedInvoiceNumbers(const QString& path)
{
    return ArchivedInvoiceNumbersOf(InvoiceFile(path).readSpans(ArchivedNumbersSpan()));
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

// The invoice of `invoices` each remembered name belongs to, NoOwner for none. A name is found at
// its position, while the record there holds the number and year it was written with, both as
// stored (`stored`) and as the invoice shown has them (`invoices`). A name an earlier version
// wrote without a position goes to the one stored invoice of its number and year that has no name
// at its position.
std::vector<size_t> ownersOf(const WrittenSendNumbers& written,
                             const std::vector<ArchivedInvoiceNumber>& stored,
                             const std::vector<ArchivedInvoiceNumber>& invoices)
{
    std::vector<size_t> owners(written.size(), NoOwner);
    std::vector<bool> named(invoices.size(), false);
    const auto holds = [&](size_t at, const WrittenSendNumber& name) {
        const int year = yearOf(name.date);
        return at < stored.size() && at < invoices.size() && sameInvoiceNumber(stored[at], name.number, year) &&
               sameInvoiceNumber(invoices[at], name.number, year);
    };
    for (size_t w = 0; w < written.size(); ++w) {
        const WrittenSendNumber& name = written[w];
        if (name.position < 1 || !holds(size_t(name.position - 1), name)) continue;
        owners[w] = size_t(name.position - 1);
        named[owners[w]] = true;
    }
    for (size_t w = 0; w < written.size(); ++w) {
        const WrittenSendNumber& name = written[w];
        if (name.position >= 1) continue;
        std::optional<size_t> only;
        bool several = false;
        for (size_t i = 0; i < stored.size(); ++i) {
            if (!holds(i, name)) continue;
            several = several || only.has_value();
            only = i;
        }
        if (only && !several && !named[*only]) owners[w] = *only;
    }
    return owners;
}

// The names the invoices ask for, each told apart from those before it and from `taken`.
std::vector<QString> givenNames(const std::vector<ArchivedInvoiceNumber>& invoices,
                                const WrittenSendNumbers& written, const std::vector<size_t>& owners)
{
    // A remembered name is its file's: no other invoice is given it, whether or not its invoice is
    // still stored as it was. The last one remembered for an invoice is the name it keeps.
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

// The invoices with the one shown among them, their names, and whether the one shown keeps a name
// remembered for it.
struct NamedInvoices
{
    ShownIn shown;
    std::vector<size_t> owners;
    std::vector<QString> names;
    bool shownRemembered = false;
};

NamedInvoices namedInvoices(const std::vector<ArchivedInvoiceNumber>& archive, const QString& invoiceNumber,
                            int year, const WrittenSendNumbers& written, int position)
{
    NamedInvoices named{withInvoice(archive, invoiceNumber, year, position), {}, {}, false};
    named.owners = ownersOf(written, archive, named.shown.invoices);
    named.names = givenNames(named.shown.invoices, written, named.owners);
    named.shownRemembered =
        std::find(named.owners.begin(), named.owners.end(), named.shown.own) != named.owners.end();
    return named;
}

constexpr int CounterLetters = 26;
constexpr int CounterFigures = 36 * 36 * 36;
constexpr int CounterNames = 10 * CounterLetters * CounterFigures;

} // namespace

std::optional<QString> CounterSendNumber(int index)
{
    if (index < 0 || index >= CounterNames) return std::nullopt;
    const QString figures = fourFigures(index % CounterFigures).right(3);
    const int letter = (index / CounterFigures) % CounterLetters;
    return QString(QChar(u'0' + index / (CounterLetters * CounterFigures))) + QChar(u'A' + letter) + figures;
}

std::optional<int> CounterIndexOf(const QString& sendNumber)
{
    const QString name = sendNumberKey(sendNumber);
    if (name.size() != 5 || !name.at(0).isDigit() || name.at(1) < u'A' || name.at(1) > u'Z') return std::nullopt;
    int figures = 0;
    for (const QChar figure : name.mid(2)) {
        const qsizetype value = Base36.indexOf(figure);
        if (value < 0) return std::nullopt;
        figures = figures * 36 + int(value);
    }
    return (name.at(0).unicode() - u'0') * CounterLetters * CounterFigures +
           (name.at(1).unicode() - u'A') * CounterFigures + figures;
}

std::vector<QString> GivenSendNumbers(const std::vector<ArchivedInvoiceNumber>& archive,
                                      const WrittenSendNumbers& written)
{
    return givenNames(archive, written, ownersOf(written, archive, archive));
}

QString ProposedSendNumber(const std::vector<ArchivedInvoiceNumber>& archive, const QString& invoiceNumber,
                           int year, const KnownSendNumbers& known, int position)
{
    const NamedInvoices named = namedInvoices(archive, invoiceNumber, year, known.written, position);
    if (!known.counter || named.shownRemembered) return named.names[named.shown.own];
    // Names were lost: a name from a number may be one that a lost line gave to another invoice
    // (one renumbered since). Every name the program can still see is avoided.
    QSet<QString> taken{sendNumberKey(known.lastGiven)};
    for (const WrittenSendNumber& name : known.written)
        taken.insert(sendNumberKey(name.sendNumber));
    for (const QString& name : named.names)
        taken.insert(sendNumberKey(name));
    for (int index = *known.counter;; ++index) {
        const std::optional<QString> name = CounterSendNumber(index);
        if (!name) return QString();
        if (!taken.contains(*name)) return *name;
    }
}

std::optional<ArchivedInvoiceNumber> SendNumberHolder(const std::vector<ArchivedInvoiceNumber>& archive,
                                                      const QString& invoiceNumber, int year,
                                                      const QString& sendNumber,
                                                      const KnownSendNumbers& known, int position)
{
    const NamedInvoices named = namedInvoices(archive, invoiceNumber, year, known.written, position);
    const QString wanted = sendNumberKey(sendNumber);
    for (size_t i = 0; i < named.shown.invoices.size(); ++i)
        if (i != named.shown.own && sendNumberKey(named.names[i]) == wanted) return named.shown.invoices[i];
    bool ownName = false;
    for (size_t w = 0; w < known.written.size(); ++w) {
        const WrittenSendNumber& name = known.written[w];
        if (sendNumberKey(name.sendNumber) != wanted) continue;
        if (named.owners[w] == named.shown.own) {
            ownName = true;
            continue;
        }
        if (named.owners[w] != NoOwner) return named.shown.invoices[named.owners[w]];
        ArchivedInvoiceNumber elsewhere(name.number, yearOf(name.date), name.date);
        elsewhere.stored = false;
        return elsewhere;
    }
    if (!ownName && !known.lastGiven.isEmpty() && sendNumberKey(known.lastGiven) == wanted) {
        ArchivedInvoiceNumber unknown(QString(), 0);
        unknown.stored = false;
        return unknown;
    }
    return std::nullopt;
}

std::optional<WrittenSendNumber> NewSendNumberLine(const WrittenSendNumbers& written,
                                                   const std::vector<ArchivedInvoiceNumber>& archive,
                                                   int position, const QString& sendNumber)
{
    if (position < 1 || size_t(position) > archive.size()) return std::nullopt;
    const ArchivedInvoiceNumber& stored = archive[size_t(position - 1)];
    const std::vector<size_t> owners = ownersOf(written, archive, archive);
    for (size_t w = 0; w < written.size(); ++w)
        if (owners[w] == size_t(position - 1) &&
            sendNumberKey(written[w].sendNumber) == sendNumberKey(sendNumber))
            return std::nullopt;
    return WrittenSendNumber{position, TrimText(sendNumber), TrimText(stored.number), stored.date};
}

QByteArray WrittenSendNumberLine(const WrittenSendNumber& name)
{
    const auto encoded = [](const QString& text) { return text.toUtf8().toPercentEncoding(); };
    return QByteArray::number(name.position) + ';' + encoded(name.sendNumber) + ';' + encoded(name.number) +
           ';' + encoded(name.date) + "\r\n";
}

QByteArray WrittenSendNumbersBytes(const WrittenSendNumbers& written)
{
    QByteArray bytes;
    for (const WrittenSendNumber& name : written)
        bytes += WrittenSendNumberLine(name);
    return bytes;
}

namespace {

const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// The lines of a text as any system ends them: CR LF, LF or CR alone.
QList<QByteArray> textLines(QByteArray bytes)
{
    if (bytes.startsWith(ByteOrderMark)) bytes.remove(0, ByteOrderMark.size());
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    return bytes.split('\n');
}

std::optional<WrittenSendNumber> parsedLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.trimmed().split(';');
    if (fields.size() != 4) return std::nullopt;
    bool whole = false;
    const int position = fields[0].toInt(&whole);
    const auto text = [](const QByteArray& field) {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
    };
    const QString sendNumber = text(fields[1]);
    // A name is a send number as the program gives them: five letters or digits. Any other text
    // (markup, a line feed, a right-to-left override) is no name of the program's.
    if (!whole || position < 0 || !IsSendNumber(sendNumber)) return std::nullopt;
    return WrittenSendNumber{position, sendNumber, text(fields[2]), text(fields[3])};
}

} // namespace

ParsedSendNumbers ParseWrittenSendNumbers(const QByteArray& bytes)
{
    ParsedSendNumbers parsed;
    const QList<QByteArray> lines = textLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        if (const std::optional<WrittenSendNumber> name = parsedLine(lines[i]))
            parsed.names.push_back(*name);
        else
            parsed.foreignLines.push_back(int(i + 1));
    }
    return parsed;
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

// A link under the file's name that leads nowhere: read, it would be a missing file, and written,
// a file made somewhere else.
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
    int given = 0;
    QString last;
    std::optional<int> counter;
};

NamesMark readMark(const QString& markPath)
{
    try {
        const IniFile ini(markPath);
        NamesMark mark{ini.value(WrittenNamesMarkSection, WrittenNamesMarkCountKey).toInt(),
                       TrimText(ini.value(WrittenNamesMarkSection, WrittenNamesMarkLastKey)), std::nullopt};
        bool whole = false;
        const int counter = ini.value(WrittenNamesMarkSection, WrittenNamesMarkCounterKey).toInt(&whole);
        if (whole) mark.counter = std::max(counter, 0);
        return mark;
    } catch (const IniError& failure) {
        // The settings file has a message of its own where the editor reads the seller and the
        // rates; the names go on with what the file of names holds.
        LogFileFailure("cannot read the mark of the names of written XML files", markPath,
                       QString::fromStdString(failure.what()));
        return {};
    }
}

// True when the file at `path` exists and refuses to be opened for writing by itself (its rights
// or an immutable attribute), which its folder's rights do not decide.
bool refusesWriting(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int handle = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle >= 0) {
        ::close(handle);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}

// Raises the mark to `change`'s values: the names given are never lowered, nor the counter.
void raiseMark(const QString& markPath, int given, const QString& last, std::optional<int> counter)
{
    try {
        IniFile::update(markPath, [&](IniFile& ini) {
            bool changed = false;
            const auto raise = [&](const QString& key, int value) {
                bool whole = false;
                const int old = ini.value(WrittenNamesMarkSection, key).toInt(&whole);
                if (whole && old >= value) return;
                ini.setValue(WrittenNamesMarkSection, key, QString::number(value));
                changed = true;
            };
            raise(WrittenNamesMarkCountKey, given);
            if (counter) raise(WrittenNamesMarkCounterKey, *counter);
            if (!last.isEmpty() && ini.value(WrittenNamesMarkSection, WrittenNamesMarkLastKey) != last) {
                ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkLastKey, last);
                changed = true;
            }
            return changed;
        });
    } catch (const IniError& failure) {
        throw WrittenNamesError(refusesWriting(markPath) ? WrittenNamesFault::MarkProtected
                                                         : WrittenNamesFault::MarkUnwritable,
                                failure.what(), failure.kind());
    }
}

// What the file holds beside the mark: nothing when every name given is there.
std::optional<LostSendNumbers> lostNames(bool missing, const ParsedSendNumbers& parsed, const NamesMark& mark)
{
    LostSendNumbers lost;
    lost.given = mark.given;
    lost.held = int(parsed.names.size());
    lost.lastGiven = mark.last;
    lost.foreignLines = parsed.foreignLines;
    const bool lastHeld = mark.last.isEmpty() ||
                          std::any_of(parsed.names.begin(), parsed.names.end(), [&](const WrittenSendNumber& name) {
                              return sendNumberKey(name.sendNumber) == sendNumberKey(mark.last);
                          });
    if (!parsed.foreignLines.empty())
        lost.kind = LostSendNumbers::Kind::ForeignLines;
    else if (parsed.names.empty() && (mark.given > 0 || !mark.last.isEmpty()))
        lost.kind = missing ? LostSendNumbers::Kind::Missing : LostSendNumbers::Kind::Empty;
    else if (lost.held < mark.given || !lastHeld)
        lost.kind = LostSendNumbers::Kind::Older;
    else
        return std::nullopt;
    return lost;
}

// Reads the file within bounds; throws when it cannot be read at all.
FileHead readNamesFile(const QString& path)
{
    refuseDanglingLink(path);
    FileHead file = ReadFileHead(path, MaxWrittenNamesBytes);
    if (file.missing) return file;
    if (file.irregular)
        throw WrittenNamesError(WrittenNamesFault::NotAFile, FileFailure("cannot read", path, file.failure),
                                FileFailureKind::NotAFile);
    if (!file.failure.isEmpty())
        throw WrittenNamesError(WrittenNamesFault::Unreadable, FileFailure("cannot read", path, file.failure),
                                FailureKindOf(file.errorNumber));
    if (!file.whole)
        throw WrittenNamesError(WrittenNamesFault::TooLarge,
                                FileFailure("cannot read", path, tooLargeForNames()));
    return file;
}

} // namespace

KnownSendNumbers ReadKnownSendNumbers(const QString& path, std::optional<LostSendNumbers>* lost,
                                      const QString& markPath)
{
    // A write killed before its rename leaves its temporary file; another program's write in
    // progress holds its own, which stays.
    const QFileInfo info(path);
    RemoveSaveLeftoversIn(info.absolutePath(), info.fileName());
    const FileHead file = readNamesFile(path);
    const ParsedSendNumbers parsed = ParseWrittenSendNumbers(file.bytes);
    const NamesMark mark = readMark(markPath);
    KnownSendNumbers known{parsed.names, mark.counter, mark.last};
    const std::optional<LostSendNumbers> found = lostNames(file.missing, parsed, mark);
    if (lost) *lost = std::nullopt;
    if (found && !known.counter) {
        // From now on, names come from the counter, which the mark keeps whatever becomes of the
        // file of names: told once, when it starts.
        raiseMark(markPath, 0, QString(), 0);
        known.counter = 0;
        if (lost) *lost = found;
    }
    return known;
}

void AddWrittenSendNumber(const QString& path, const WrittenSendNumber& line, const QString& markPath)
{
    refuseDanglingLink(path);
    try {
        HeldFile file(path);
        QByteArray bytes = file.readAll(MaxWrittenNamesBytes, tooLargeForNames());
        // Every line the file holds stays as it is, the user's among them.
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r')) bytes += "\r\n";
        bytes += WrittenSendNumberLine(line);
        WriteWholeFile(path, bytes);
        file.written();
        // The file holds the name before the mark counts it, so a write killed between the two
        // leaves a file that holds more than the mark counts, never less; and the mark is raised
        // while the file is held, so that two programs' marks follow their files in order.
        const NamesMark mark = readMark(markPath);
        std::optional<int> counter;
        if (mark.counter)
            if (const std::optional<int> index = CounterIndexOf(line.sendNumber)) counter = *index + 1;
        raiseMark(markPath, int(ParseWrittenSendNumbers(bytes).names.size()), TrimText(line.sendNumber), counter);
    } catch (const FileWriteError& failure) {
        const WrittenNamesFault fault = failure.kind() == FileFailureKind::NotAFile ? WrittenNamesFault::NotAFile
                                        : refusesWriting(path)                      ? WrittenNamesFault::Protected
                                                                                    : WrittenNamesFault::Unwritable;
        throw WrittenNamesError(fault, failure.what(), failure.kind());
    }
}

QString LostSendNumbersText(const LostSendNumbers& lost)
{
    const auto names = [](int count) {
        return count == 1 ? QStringLiteral("1 nome") : QStringLiteral("%1 nomi").arg(count);
    };
    const QString last = IsSendNumber(lost.lastGiven)
                             ? QStringLiteral(" (l'ultimo è %1)").arg(TrimText(lost.lastGiven))
                             : QString();
    QString found;
    switch (lost.kind) {
    case LostSendNumbers::Kind::Missing:
        found = QStringLiteral("manca, ma il programma ha già dato %1 a file XML creati%2.")
                    .arg(names(lost.given), last);
        break;
    case LostSendNumbers::Kind::Empty:
        found = QStringLiteral("è vuoto, ma il programma ha già dato %1 a file XML creati%2.")
                    .arg(names(lost.given), last);
        break;
    case LostSendNumbers::Kind::ForeignLines: {
        QStringList numbers;
        for (const int line : lost.foreignLines)
            numbers << QString::number(line);
        found = QStringLiteral("contiene righe che non sono nomi di file XML scritti dal programma (%1 %2): i "
                               "nomi che vi erano non si possono leggere.")
                    .arg(numbers.size() == 1 ? QStringLiteral("riga") : QStringLiteral("righe"),
                         numbers.join(QStringLiteral(", ")));
        break;
    }
    case LostSendNumbers::Kind::Older:
        found = lost.held < lost.given
                    ? QStringLiteral("contiene %1, ma il programma ne ha già dati %2%3: è una copia meno "
                                     "recente.")
                          .arg(names(lost.held), QString::number(lost.given), last)
                    : QStringLiteral("non contiene l'ultimo nome dato a un file XML creato (%1): è una copia "
                                     "meno recente.")
                          .arg(TrimText(lost.lastGiven));
        break;
    }
    return QStringLiteral(
               "Attenzione: il file \"%1\" dei nomi dei file XML già creati %2%3Il lavoro può continuare: "
               "d'ora in poi il programma propone ai nuovi file XML un Progressivo invio di una serie "
               "propria (%4, %5, ...), diverso da ogni nome che può aver già dato, e nessun nome che "
               "risulta già dato viene proposto a un'altra fattura.%3Se il Sistema di Interscambio "
               "rifiutasse un file come duplicato, è possibile scrivere un altro Progressivo invio al "
               "posto di quello proposto e creare di nuovo il file.")
        .arg(WrittenNamesFileName, found, MessageBreak, *CounterSendNumber(0), *CounterSendNumber(1));
}

QString WrittenNamesFailureText(const WrittenNamesError& failure, bool writing)
{
    const bool mark =
        failure.fault() == WrittenNamesFault::MarkUnwritable || failure.fault() == WrittenNamesFault::MarkProtected;
    // The cause, with the file and the system's reason, goes to the log; the user reads why.
    LogFileFailure(writing ? "cannot update the names of written XML files"
                           : "cannot read the names of written XML files",
                   mark ? InvoiceSettingsFilePath() : WrittenNamesPath(), QString::fromStdString(failure.what()));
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
    case WrittenNamesFault::Protected:
    case WrittenNamesFault::MarkProtected:
        reason = QStringLiteral("Il file è protetto da scrittura. Rimuovere la protezione del file e riprovare.");
        break;
    case WrittenNamesFault::Unwritable:
    case WrittenNamesFault::MarkUnwritable:
        reason = FailureAdvice(failure.kind());
        if (reason.isEmpty() || failure.kind() == FileFailureKind::NotAFile)
            reason = QStringLiteral("Il sistema non ne ha permesso la scrittura. Verificare il disco e i "
                                    "privilegi della cartella di installazione del programma e riprovare.");
        break;
    }
    if (mark)
        return QStringLiteral("Attenzione: impossibile aggiornare il file delle impostazioni \"%1\", che conta "
                              "i nomi dati ai file XML creati. Il file XML non è stato creato.%2%3")
            .arg(InvoiceSettingsFileName, MessageBreak, reason);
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
