#include "FattureXMLModel.h"

#include <common/RecordLayout.h>
#include <common/TextHelpers.h>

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
    const QString start = TrimText(startText);
    qlonglong first = 1;
    if (!start.isEmpty()) {
        bool ok = false;
        first = start.toLongLong(&ok);
        if (!ok || first < 0) return std::nullopt;
    }
    const QString digits = QString::number(first + archivedCount);
    return digits.length() >= 5 ? digits : QString(5 - digits.length(), QLatin1Char('0')) + digits;
}

QString TransmissionCounter(const QString& invoiceNumber)
{
    return RightText(TrimText(invoiceNumber), 5);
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

std::optional<QString> FitNumberText(const QString& text, int capacity)
{
    QString fitted = TrimText(text);
    const qsizetype comma = fitted.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        while (fitted.length() > capacity && fitted.length() > comma + 1 && fitted.endsWith(QLatin1Char('0')))
            fitted.chop(1);
        if (fitted.length() > capacity && fitted.endsWith(QLatin1Char(','))) fitted.chop(1);
    }
    if (fitted.length() > capacity) return std::nullopt;
    return fitted;
}

QString NumberTooLongWarning(const QString& field, int capacity)
{
    return QStringLiteral(
               "Attenzione: il numero indicato nel campo \"%1\" è troppo lungo per essere archiviato.")
               .arg(field) +
           MessageBreak + QStringLiteral("Il campo può contenere al massimo %1 caratteri.").arg(capacity);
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

const std::vector<InvoiceNumberField>& InvoiceNumberFields()
{
    static const std::vector<InvoiceNumberField> fields = [] {
        std::vector<InvoiceNumberField> list{
            {QStringLiteral("txtCapitaleSociale"), QStringLiteral("CapitaleSociale"),
             QStringLiteral("Capitale sociale")},
            {QStringLiteral("txtImportoBollo"), QStringLiteral("ImportoBollo"),
             QStringLiteral("Importo bollo virtuale")},
            {QStringLiteral("txtImportoPagamento"), QStringLiteral("ImportoPagamento"),
             QStringLiteral("Importo del pagamento")},
        };
        const std::pair<const char*, const char*> rowColumns[] = {
            {"Quant", "Quant."},     {"PrezzoUni", "Prezzo unitario"},
            {"PercSconto", "% Sc."}, {"Imponibile", "Imponibile"},
            {"PercIva", "% IVA"},    {"PrezzoTot", "Prezzo totale"},
        };
        for (int row = 1; row <= 50; ++row)
            for (const auto& [stem, caption] : rowColumns)
                list.push_back(
                    {QStringLiteral("txt") + NumberedName(QString::fromLatin1(stem), row),
                     NumberedName(QString::fromLatin1(stem), row),
                     QStringLiteral("%1 della linea %2").arg(QString::fromUtf8(caption)).arg(row)});
        list.push_back({QStringLiteral("lblAllImponibile"), QStringLiteral("AllImponibile"),
                        QStringLiteral("Imponibile")});
        list.push_back(
            {QStringLiteral("lblAllImposta"), QStringLiteral("AllImposta"), QStringLiteral("Imposta")});
        list.push_back({QStringLiteral("lblTotFattura"), QStringLiteral("TotFattura"),
                        QStringLiteral("Totale fattura")});
        return list;
    }();
    return fields;
}

QStringList SellerComponents()
{
    QStringList names;
    for (const SellerKey& key : SellerKeys())
        names << key.component;
    return names;
}
