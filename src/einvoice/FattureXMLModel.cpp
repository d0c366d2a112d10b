#include "FattureXMLModel.h"

#include "InvoiceRecord.h"

#include <common/DocumentNumbers.h>
#include <common/RecordLayout.h>
#include <common/TextHelpers.h>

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

QString TransmissionCounter(const QString& invoiceNumber, int year, bool earlierYear)
{
    const QString plain = RightText(TrimText(invoiceNumber), 5);
    if (!earlierYear || year < 2000) return plain;
    const QString key = DocumentNumberKey(invoiceNumber);
    bool whole = false;
    const qint64 number = key.toLongLong(&whole);
    if (!whole || !IsAllDigits(key) || number > 99999) return plain;
    // Year and number as one value, written in a letter (A-Z) then four figures of base 36.
    constexpr qint64 Figures = 36 * 36 * 36 * 36;
    const qint64 value = qint64(year - 2000) * 100000 + number;
    if (value >= 26 * Figures) return plain;
    static const QString Digits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString counter(5, u'A');
    counter[0] = QChar(u'A' + int(value / Figures));
    qint64 rest = value % Figures;
    for (int i = 4; i >= 1; --i, rest /= 36)
        counter[i] = Digits.at(int(rest % 36));
    return counter;
}

bool EarlierYearHoldsNumber(const QString& path, const QString& invoiceNumber, int year)
{
    const NumberFields numbers(InvoiceLayout(), QStringLiteral("Numero"), QStringLiteral("Data"));
    const RecordSpans stored = InvoiceFile(path).readSpans(numbers.span());
    const QString key = DocumentNumberKey(invoiceNumber);
    for (int position = 1; position <= stored.count; ++position) {
        const DocumentNumber number = numbers.at(stored, position);
        if (number.key == key && !number.year.isEmpty() && number.year.toInt() < year) return true;
    }
    return false;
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
