/*
 * Works out the number of a new invoice and the five-character name its XML file is sent under,
 * and holds the editor's fixed texts and required fields. Numbers and dates are read from the
 * archive, each remembered name is tied to an invoice by ownersOf, and givenNames then walks the
 * invoices in stored order so that no two share a name. The questions about the invoice on screen
 * go through namedInvoices, which first puts that invoice, as edited, among the stored ones.
 * Nothing is cached between calls apart from constant tables: the same archive and remembered
 * names give the same answers.
 */
#include "FattureXMLModel.h"

#include "DataCheck.h"
#include "InvoiceRecord.h"
#include "XmlOutput.h"

#include <common/DateText.h>
#include <common/DocumentNumbers.h>
#include <common/RecordLayout.h>
#include <common/TextHelpers.h>

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <gmpxx.h>

// Each row pairs a key's text with the editor field that shows the same datum. SellerComponents
// takes its names from here in this order, so a row added or moved changes both. The table is
// built at the first call and lives until the program ends, so the reference stays valid.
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

// Adds the count of archived invoices to the first number and pads the sum to five figures: "1"
// with 12 archived gives "00013". A longer sum is left as it is, so "99999" with 1 gives "100000".
std::optional<QString> ProposedInvoiceNumber(const QString& startText, int archivedCount)
{
    QString digits = TrimText(startText);
    if (digits.isEmpty()) digits = QStringLiteral("1");
    // One plus sign is tolerated and taken off here, because the digits check below would refuse
    // it.
    if (digits.startsWith(u'+')) digits.remove(0, 1);
    // The second test for empty catches a text that was a lone "+". Only digits may reach
    // mpz_class, whose constructor throws on text that is no number.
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
// A character's place in this string is the value of the figure: fourFigures reads it one way and
// CounterIndexOf the other, so the order must not change.
const QString Base36 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// Fills the figures from the right, lowest first, keeping leading zeros: 1116 is 31 * 36, which
// gives "00V0". The value must lie from 0 to FourFigures - 1, since higher figures would be
// dropped; callers pass a remainder.
QString fourFigures(qint64 value)
{
    QString figures(4, u'0');
    for (int i = 3; i >= 0; --i, value /= 36)
        figures[i] = Base36.at(int(value % 36));
    return figures;
}

// Number 12 of 2024 makes 24 * 100000 + 12 = 2400012. That holds FourFigures (1679616) once, hence
// the letter B, and the remainder 720396 is written FFV0: the name is "BFFV0".
std::optional<QString> yearCoded(const QString& invoiceNumber, int year)
{
    if (year < 2000) return std::nullopt;
    const QString key = DocumentNumberKey(invoiceNumber);
    bool whole = false;
    const qint64 number = key.toLongLong(&whole);
    // toLongLong also accepts a sign, so the digits are checked as well. The limit of 99999 keeps
    // a number from running into the next year's block of 100000 values.
    if (!whole || !IsAllDigits(key) || number > 99999) return std::nullopt;
    const qint64 value = qint64(year - 2000) * 100000 + number;
    // Past this bound the letter would go beyond Z.
    if (value >= 26 * FourFigures) return std::nullopt;
    return QChar(u'A' + int(value / FourFigures)) + fourFigures(value % FourFigures);
}

// Where the search for a free name of a year and number starts: the same on every installation
// and in every run, so that a file written again keeps its name.
qint64 startingFigures(const QString& key, int year)
{
    // The hash is computed here with fixed constants because the result ends up in file names and
    // has to stay the same; changing the constants or the hashed text would move the names that
    // are not yet remembered.
    quint64 hash = 14695981039346656037ull; // FNV-1a
    for (const char byte : (QString::number(year) + QLatin1Char('/') + key).toUtf8()) {
        // The cast matters: where char is signed, a UTF-8 byte above 127 would otherwise be
        // sign-extended and alter the upper bits too.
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

// The ordinary name is the last five characters of the number, so "123456" gives "23456". With
// earlierYear set the year is coded in, and a number that cannot be coded, such as one with
// letters, falls back to the ordinary name.
QString TransmissionCounter(const QString& invoiceNumber, int year, bool earlierYear)
{
    const QString plain = RightText(TrimText(invoiceNumber), 5);
    if (!earlierYear) return plain;
    return yearCoded(invoiceNumber, year).value_or(plain);
}

// One stretch of the record that holds both the number and the date. The reader and
// ArchivedInvoiceNumbersOf both take it from here, so the bytes read and the offset they are
// copied to agree.
RecordSpan ArchivedNumbersSpan()
{
    return NumberFields(InvoiceLayout(), QStringLiteral("Numero"), QStringLiteral("Data")).span();
}

// The spans must have been read with ArchivedNumbersSpan. The result keeps the archive's order, so
// the invoice at index i is the record at position i + 1, which the position arithmetic of the
// later functions relies on.
std::vector<ArchivedInvoiceNumber> ArchivedInvoiceNumbersOf(const RecordSpans& stored)
{
    const RecordSpan span = ArchivedNumbersSpan();
    std::vector<ArchivedInvoiceNumber> result;
    result.reserve(size_t(stored.count));
    // Each span is read in its place in an otherwise empty record.
    QByteArray bytes(InvoiceLayout().size(), '\0');
    for (int position = 1; position <= stored.count; ++position) {
        // One buffer serves all the records: each copy overwrites the whole span, so nothing of
        // the record before shows through. Only Numero and Data may be read from it, as the other
        // fields stay zero bytes.
        std::memcpy(bytes.data() + span.offset, stored.at(position).data(), size_t(span.length));
        const Record record(InvoiceLayout(), bytes);
        const QString dateText = record.text(QStringLiteral("Data"));
        // A date that cannot be read gives year 0 and does not drop the invoice: leaving it out
        // would shift the positions of those after it.
        const QDate date = ParseDateText(dateText);
        result.push_back(
            {record.text(QStringLiteral("Numero")), date.isValid() ? date.year() : 0, TrimText(dateText)});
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

// The year is part of the identity because numbering may start again each year. Two invoices whose
// dates cannot be read both have year 0 and match when their number keys do.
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
    // Only the copy is changed, and it keeps the stored date. The caller's archive still has the
    // old number, which lets ownersOf notice that the invoice on screen was renumbered.
    if (position >= 1 && size_t(position) <= archive.size()) {
        ArchivedInvoiceNumber& shown = archive[size_t(position - 1)];
        shown.number = invoiceNumber;
        shown.year = year;
        return {std::move(archive), size_t(position - 1)};
    }
    // NotStored skips the search: a new invoice is appended even when its number and year are
    // already archived, so it never takes over the stored one's name.
    if (position != NotStored)
        for (size_t i = 0; i < archive.size(); ++i)
            if (sameInvoiceNumber(archive[i], invoiceNumber, year)) return {std::move(archive), i};
    archive.push_back({invoiceNumber, year});
    // Taken before the return, because the braces are evaluated from left to right and the vector
    // would already have been moved from.
    const size_t appended = archive.size() - 1;
    return {std::move(archive), appended};
}

// Also what size_t(position - 1) becomes for position 0, so a position must be checked before it
// is compared with an owner.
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
    // The bounds come first, as they guard both lookups. An invoice appended by withInvoice lies
    // past the end of `stored` and so owns no remembered name. If the record at position 3 is
    // stored as number 7 but shown as 8, a name written for 7 is not its own either.
    const auto holds = [&](size_t at, const WrittenSendNumber& name) {
        const int year = yearOf(name.date);
        return at < stored.size() && at < invoices.size() &&
               sameInvoiceNumber(stored[at], name.number, year) &&
               sameInvoiceNumber(invoices[at], name.number, year);
    };
    // This pass must finish before the next one, which needs to know every invoice already named
    // at its position. Several names may belong to one invoice.
    for (size_t w = 0; w < written.size(); ++w) {
        const WrittenSendNumber& name = written[w];
        if (name.position < 1 || !holds(size_t(name.position - 1), name)) continue;
        owners[w] = size_t(name.position - 1);
        named[owners[w]] = true;
    }
    // Only position 0 marks a name without a position. Other values below 1 are passed over by
    // both loops and keep NoOwner.
    for (size_t w = 0; w < written.size(); ++w) {
        const WrittenSendNumber& name = written[w];
        if (name.position != 0) continue;
        std::optional<size_t> only;
        bool several = false;
        for (size_t i = 0; i < stored.size(); ++i) {
            if (!holds(i, name)) continue;
            // Set from the second match on. With two stored invoices of the same number and year
            // there is no telling whose the name is, so it is left without an owner.
            several = several || only.has_value();
            only = i;
        }
        if (only && !several && !named[*only]) owners[w] = *only;
    }
    // A name found on a file is no invoice's, and takes no name from the invoice a line remembers
    // it for: only the file that holds another invoice than the line says was found, and the name
    // was given whoever's file that is.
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
        // insert replaces an earlier entry, which is how the last name in `written` wins. The
        // older ones stay in `taken`.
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
        // Tells whether an invoice of an earlier year has already used this number. With number
        // 00012 stored for 2023 and then for 2024, the first is named "00012" and the second
        // "BFFV0". Year 0 never counts as later.
        const bool later = invoice.year > 0 && earliest != firstYear.cend() && *earliest < invoice.year;
        QString name = kept.value(i);
        // A kept name skips the choice below; it is already in `taken`, so testing it there would
        // find it occupied by itself.
        if (name.isEmpty()) {
            const std::optional<QString> asked =
                later ? yearCoded(invoice.number, invoice.year) : RightText(TrimText(invoice.number), 5);
            // Nothing was asked for when the year could not be coded. A name can also be occupied
            // within one year: 00012 and 100012 share their last five characters, and the second
            // goes on to the search.
            if (asked && !taken.contains(sendNumberKey(*asked))) {
                name = *asked;
            } else {
                const qint64 start = startingFigures(key, invoice.year);
                // Tries each of the 1679616 endings at most once, going round from ZZZZ to 0000.
                // If all were occupied the name would stay empty.
                for (qint64 step = 0; step < FourFigures && name.isEmpty(); ++step) {
                    // yearCoded reaches the letter Z only from year 2419 on, so until then these
                    // names stay apart from the year-coded ones. They are built in upper case and
                    // need no sendNumberKey.
                    const QString free = QStringLiteral("Z") + fourFigures((start + step) % FourFigures);
                    if (!taken.contains(free)) name = free;
                }
            }
            taken.insert(sendNumberKey(name));
        }
        names.push_back(name);
        // Done after the invoice has its name, so that it compares itself only with those before
        // it. A record with no readable year is not noted. `earliest` is still valid here, since
        // firstYear has not changed since the lookup.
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

// Keeps the two views apart: `archive` is what the records hold, `shown.invoices` the same with
// the edited invoice put in. The owners are found by comparing them, the names then given from the
// second.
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
// Comes to 10 * 26 * 46656 = 12130560 names, which fits an int.
constexpr int CounterNames = 10 * CounterLetters * CounterFigures;

} // namespace

// Writes a digit, a letter and three figures: 0 gives "0A000", 46656 "0B000", 1213056 "1A000", and
// the last is "9ZZZZ". The leading digit sets these names apart from the year-coded and Z names,
// the letter after it from names made of figures alone.
std::optional<QString> CounterSendNumber(int index)
{
    if (index < 0 || index >= CounterNames) return std::nullopt;
    // The remainder is below 36 * 36 * 36, so the figure cut off is always 0.
    const QString figures = fourFigures(index % CounterFigures).right(3);
    const int letter = (index / CounterFigures) % CounterLetters;
    return QString(QChar(u'0' + index / (CounterLetters * CounterFigures))) + QChar(u'A' + letter) + figures;
}

// The inverse of CounterSendNumber, also for a name in lower case or with spaces around it:
// "0b00a" gives 46656 + 10 = 46666. A name of another shape has no index.
std::optional<int> CounterIndexOf(const QString& sendNumber)
{
    const QString name = sendNumberKey(sendNumber);
    // The length is tested first, which makes the two character lookups valid.
    if (name.size() != 5 || !name.at(0).isDigit() || name.at(1) < u'A' || name.at(1) > u'Z')
        return std::nullopt;
    int figures = 0;
    for (const QChar figure : name.mid(2)) {
        const qsizetype value = Base36.indexOf(figure);
        if (value < 0) return std::nullopt;
        figures = figures * 36 + int(value);
    }
    return (name.at(0).unicode() - u'0') * CounterLetters * CounterFigures +
           (name.at(1).unicode() - u'A') * CounterFigures + figures;
}

// With no invoice on screen the archive stands for both views, so only the stored number and year
// decide whether a remembered name still belongs.
std::vector<QString> GivenSendNumbers(const std::vector<ArchivedInvoiceNumber>& archive,
                                      const WrittenSendNumbers& written)
{
    return givenNames(archive, written, ownersOf(written, archive, archive));
}

// Returns an empty text when the counter's names have run out, so the result must be checked
// before it names a file.
QString ProposedSendNumber(const std::vector<ArchivedInvoiceNumber>& archive, const QString& invoiceNumber,
                           int year, const KnownSendNumbers& known, int position)
{
    const NamedInvoices named = namedInvoices(archive, invoiceNumber, year, known.written, position);
    // Without a counter the name made from the number stands. An invoice with a remembered name
    // keeps it even when there is a counter, so writing its file again does not rename it.
    if (!known.counter || named.shownRemembered) return named.names[named.shown.own];
    // Names were lost: a name from a number may be one that a lost line gave to another invoice
    // (one renumbered since). Every name the program can still see is avoided.
    QSet<QString> taken{sendNumberKey(known.lastGiven)};
    for (const WrittenSendNumber& name : known.written)
        taken.insert(sendNumberKey(name.sendNumber));
    for (const QString& name : named.names)
        taken.insert(sendNumberKey(name));
    // Starts at the counter's value and passes over occupied names; it ends at the latest where
    // CounterSendNumber has no name for the index.
    for (int index = *known.counter;; ++index) {
        const std::optional<QString> name = CounterSendNumber(index);
        if (!name) return QString();
        if (!taken.contains(*name)) return *name;
    }
}

// Answers who else has this name; nothing means that it is free or the shown invoice's own. The
// stored invoices are asked first, then the remembered names, last the name given most recently.
// The comparison ignores case and outer spaces.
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
        // Reached when the name is an older one of an invoice that now goes by another, since the
        // loop above compares current names only.
        if (named.owners[w] != NoOwner) return named.shown.invoices[named.owners[w]];
        // The name's invoice is not in the archive as it was written, so the answer is put
        // together from the remembered line and marked as not stored.
        ArchivedInvoiceNumber elsewhere(name.number, yearOf(name.date), name.date);
        elsewhere.stored = false;
        return elsewhere;
    }
    // The last name given may have lost its line, and then nothing tells whose it was: the answer
    // has an empty number and year 0. A line that gives the name to the shown invoice settles the
    // matter beforehand.
    if (!ownName && !known.lastGiven.isEmpty() && sendNumberKey(known.lastGiven) == wanted) {
        ArchivedInvoiceNumber unknown(QString(), 0);
        unknown.stored = false;
        return unknown;
    }
    return std::nullopt;
}

// Gives the line to remember after a file is written, or nothing when the position is no record or
// the invoice already has this name. A name that only belonged to it under an earlier number gets
// a new line.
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
    // Number and date come from the stored record, not from the screen, because ownersOf will
    // compare the line with that record.
    return WrittenSendNumber{position, TrimText(sendNumber), TrimText(stored.number), stored.date};
}

// The names come in the order they were remembered, so the last is the one givenNames keeps for
// the invoice.
QStringList RememberedSendNumbers(const std::vector<ArchivedInvoiceNumber>& archive,
                                  const WrittenSendNumbers& written, int position)
{
    QStringList names;
    const std::vector<size_t> owners = ownersOf(written, archive, archive);
    // Without the test, position 0 would become NoOwner and match every name that belongs to no
    // invoice.
    for (size_t w = 0; w < written.size(); ++w)
        if (position >= 1 && owners[w] == size_t(position - 1)) names << TrimText(written[w].sendNumber);
    return names;
}

// Looks at the remembered lines alone, without the archive or the position, and compares the whole
// date, not just the year. Names found in the folder do not count.
bool RemembersSendNumberFor(const WrittenSendNumbers& written, const QString& sendNumber,
                            const QString& number, const QDate& date)
{
    const QString wanted = sendNumberKey(sendNumber);
    // An invalid date is refused at once: two invalid QDate values compare equal, so it would
    // otherwise match a line whose date cannot be read.
    return date.isValid() && std::any_of(written.begin(), written.end(), [&](const WrittenSendNumber& name) {
               return name.position != FoundInFolder && sendNumberKey(name.sendNumber) == wanted &&
                      DocumentNumberKey(name.number) == DocumentNumberKey(number) &&
                      ParseDateText(name.date) == date;
           });
}

QString RowPageCaption(int firstRow, int lastRow)
{
    return QStringLiteral("-----  Linee da %1 a %2  -----").arg(firstRow).arg(lastRow);
}

// The fields run from the header to the seller, the buyer and the first row of goods. The number
// after a message is 1, 2 or 3 for these last three groups, and the header fields leave it out.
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

// Each pair is a control's name and its hint. The names are plain text that the compiler does not
// check, so a control renamed in the form must be renamed here too.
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
