#include "FattureXMLModel.h"

#include "InvoiceRecord.h"

#include <common/AppContext.h>
#include <common/DateText.h>
#include <common/DocumentNumbers.h>
#include <common/FileLog.h>
#include <common/HeldFile.h>
#include <common/RecordLayout.h>
#include <common/TextHelpers.h>
#include <common/WholeFile.h>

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
    for (size_t i = 0; i < archive.size(); ++i)
        if (sameInvoiceNumber(archive[i], invoiceNumber, year)) return {std::move(archive), i};
    archive.push_back({invoiceNumber, year});
    const size_t appended = archive.size() - 1;
    return {std::move(archive), appended};
}

constexpr size_t NoOwner = size_t(-1);

// The invoice of `invoices` each remembered name belongs to, NoOwner for none. A stored invoice's
// name is found at its position, while the record there still holds its number and year as
// `stored` has them; the name of a file written before its invoice was stored goes to the first
// invoice of that number and year.
std::vector<size_t> ownersOf(const WrittenSendNumbers& written,
                             const std::vector<ArchivedInvoiceNumber>& stored,
                             const std::vector<ArchivedInvoiceNumber>& invoices)
{
    std::vector<size_t> owners(written.size(), NoOwner);
    for (size_t w = 0; w < written.size(); ++w) {
        const WrittenSendNumber& name = written[w];
        const int year = yearOf(name.date);
        if (name.position >= 1) {
            const size_t at = size_t(name.position - 1);
            if (at < stored.size() && at < invoices.size() &&
                sameInvoiceNumber(stored[at], name.number, year))
                owners[w] = at;
            continue;
        }
        for (size_t i = 0; i < invoices.size() && owners[w] == NoOwner; ++i)
            if (sameInvoiceNumber(invoices[i], name.number, year)) owners[w] = i;
    }
    return owners;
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
        if (!whole || position < 0 || TrimText(sendNumber).isEmpty()) return std::nullopt;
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
                           int year, const WrittenSendNumbers& written, int position)
{
    const ShownIn shown = withInvoice(archive, invoiceNumber, year, position);
    return givenNames(shown.invoices, written, ownersOf(written, archive, shown.invoices))[shown.own];
}

std::optional<ArchivedInvoiceNumber> SendNumberHolder(const std::vector<ArchivedInvoiceNumber>& archive,
                                                      const QString& invoiceNumber, int year,
                                                      const QString& sendNumber,
                                                      const WrittenSendNumbers& written, int position)
{
    const ShownIn shown = withInvoice(archive, invoiceNumber, year, position);
    const std::vector<size_t> owners = ownersOf(written, archive, shown.invoices);
    const std::vector<QString> names = givenNames(shown.invoices, written, owners);
    const QString wanted = sendNumberKey(sendNumber);
    for (size_t i = 0; i < shown.invoices.size(); ++i)
        if (i != shown.own && sendNumberKey(names[i]) == wanted) return shown.invoices[i];
    for (size_t w = 0; w < written.size(); ++w) {
        if (owners[w] == shown.own || sendNumberKey(written[w].sendNumber) != wanted) continue;
        if (owners[w] != NoOwner) return shown.invoices[owners[w]];
        return ArchivedInvoiceNumber(written[w].number, yearOf(written[w].date), written[w].date);
    }
    return std::nullopt;
}

bool RememberSendNumber(WrittenSendNumbers& written, const std::vector<ArchivedInvoiceNumber>& archive,
                        const QString& invoiceNumber, const QString& date, const QString& sendNumber,
                        int position)
{
    const ShownIn shown = withInvoice(archive, invoiceNumber, yearOf(date), position);
    const std::vector<size_t> owners = ownersOf(written, archive, shown.invoices);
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

bool FollowSavedInvoice(WrittenSendNumbers& written, int position, const ArchivedInvoiceNumber& before,
                        const ArchivedInvoiceNumber& after)
{
    bool followed = false;
    for (WrittenSendNumber& name : written) {
        const bool mine = (name.position == position || name.position == 0) &&
                          sameInvoiceNumber(before, name.number, yearOf(name.date));
        if (!mine) continue;
        name.position = position;
        name.number = TrimText(after.number);
        name.date = after.date;
        followed = true;
    }
    return followed;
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
        throw WrittenNamesError(FileFailure(
            "cannot read", path, QStringLiteral("it is not a list of the names of written files")));
    return std::move(*written);
}

} // namespace

WrittenSendNumbers ReadWrittenSendNumbers(const QString& path)
{
    const FileHead file = ReadFileHead(path, MaxWrittenNamesBytes);
    if (file.missing) return {};
    if (!file.failure.isEmpty()) throw WrittenNamesError(FileFailure("cannot read", path, file.failure));
    if (!file.whole) throw WrittenNamesError(FileFailure("cannot read", path, tooLargeForNames()));
    return parsedNames(path, file.bytes);
}

bool UpdateWrittenSendNumbers(const QString& path, const std::function<bool(WrittenSendNumbers&)>& change)
{
    try {
        HeldFile held(path);
        WrittenSendNumbers written =
            parsedNames(path, held.readAll(MaxWrittenNamesBytes, tooLargeForNames()));
        if (!change(written)) return false;
        WriteWholeFile(path, WrittenSendNumbersBytes(written));
        held.written();
        return true;
    } catch (const FileWriteError& failure) {
        throw WrittenNamesError(failure.what());
    }
}

QString WrittenNamesFailureText(const WrittenNamesError& failure, bool writing)
{
    return QStringLiteral("Attenzione: impossibile %1 il file \"%2\" dei nomi dei file XML già creati, che "
                          "tiene a ogni fattura il nome del suo file.%3%4")
        .arg(writing ? QStringLiteral("aggiornare") : QStringLiteral("leggere"), WrittenNamesFileName,
             MessageBreak, QString::fromStdString(failure.what()));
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
