#include "FattureXMLModel.h"

#include "InvoiceRecord.h"

#include <common/DateText.h>
#include <common/DocumentNumbers.h>
#include <common/RecordLayout.h>
#include <common/TextHelpers.h>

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

std::vector<QString> GivenSendNumbers(const std::vector<ArchivedInvoiceNumber>& archive)
{
    // The earliest year of every number among the invoices stored so far: an invoice is named
    // from those before it alone, so one stored after it, of any year, renames none.
    QHash<QString, int> firstYear;
    QSet<QString> taken;
    std::vector<QString> names;
    names.reserve(archive.size());
    for (const ArchivedInvoiceNumber& invoice : archive) {
        const QString key = DocumentNumberKey(invoice.number);
        const auto earliest = firstYear.constFind(key);
        const bool later = invoice.year > 0 && earliest != firstYear.cend() && *earliest < invoice.year;
        const std::optional<QString> asked =
            later ? yearCoded(invoice.number, invoice.year) : RightText(TrimText(invoice.number), 5);
        QString name;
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
        names.push_back(name);
        if (invoice.year > 0 && (earliest == firstYear.cend() || invoice.year < *earliest))
            firstYear.insert(key, invoice.year);
    }
    return names;
}

namespace {

// The archive with the invoice of `invoiceNumber` and `year` in it, and its place there: the
// first stored invoice of that number and year, or one appended after the others.
std::pair<std::vector<ArchivedInvoiceNumber>, size_t> withInvoice(std::vector<ArchivedInvoiceNumber> archive,
                                                                  const QString& invoiceNumber, int year)
{
    const QString key = DocumentNumberKey(invoiceNumber);
    for (size_t i = 0; i < archive.size(); ++i)
        if (archive[i].year == year && DocumentNumberKey(archive[i].number) == key) return {std::move(archive), i};
    archive.push_back({invoiceNumber, year});
    const size_t appended = archive.size() - 1;
    return {std::move(archive), appended};
}

} // namespace

QString ProposedSendNumber(const std::vector<ArchivedInvoiceNumber>& archive, const QString& invoiceNumber,
                           int year)
{
    const auto [invoices, own] = withInvoice(archive, invoiceNumber, year);
    return GivenSendNumbers(invoices)[own];
}

std::optional<ArchivedInvoiceNumber> SendNumberHolder(const std::vector<ArchivedInvoiceNumber>& archive,
                                                      const QString& invoiceNumber, int year,
                                                      const QString& sendNumber)
{
    const auto [invoices, own] = withInvoice(archive, invoiceNumber, year);
    const std::vector<QString> names = GivenSendNumbers(invoices);
    const QString wanted = sendNumberKey(sendNumber);
    for (size_t i = 0; i < invoices.size(); ++i)
        if (i != own && sendNumberKey(names[i]) == wanted) return invoices[i];
    return std::nullopt;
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
