#include "Preventivi.h"

#include "DatiVeicolo.h"
#include "DocumentSettings.h"
#include "DocumentsHelp.h"
#include "QuoteRecord.h"

namespace {

DocumentEditorSetup quoteSetup()
{
    DocumentEditorSetup setup;
    setup.caption = QStringLiteral(" Brindel 3.0 - Archivio Preventivi");
    setup.layout = &QuoteLayout();
    setup.transport = &QuoteTransportFields();
    setup.token = QStringLiteral("preventivi");
    setup.numberingSection = QuoteNumberingSection;
    setup.numberingCaption = QStringLiteral(" Impostazione inizio numerazione preventivi");
    setup.numberCaption = QStringLiteral("Preventivo n.");
    setup.totalCaption = QStringLiteral("TOTALE PREVENTIVO:");
    setup.flagCaption = QStringLiteral("In sospeso");
    setup.documentName = QStringLiteral("del preventivo");
    setup.transportCommand = {QStringLiteral("cmdDatiComputer"), QStringLiteral("Altre informazioni"),
                              QStringLiteral("Apri la finestra per l'inserimento dei dati del veicolo.")};
    setup.hints = {
        {QStringLiteral("cmdNuovo"),
         QStringLiteral("Predispone la schermata per l'emissione di un nuovo preventivo.")},
        {QStringLiteral("cmdSalva"), QStringLiteral("Salva o aggiorna il preventivo corrente.")},
        {QStringLiteral("cmdTrova"), QStringLiteral("Trova un preventivo in archivio.")},
        {QStringLiteral("cmdSospese"), QStringLiteral("Visualizza il riepilogo dei preventivi in sospeso.")},
        {QStringLiteral("cmdAnteprima"),
         QStringLiteral("Visualizza l'anteprima di stampa del preventivo corrente.")},
        {QStringLiteral("cmdStampa"), QStringLiteral("Stampa il preventivo corrente.")},
        {QStringLiteral("cmdPDF"), QStringLiteral("Esporta il preventivo corrente in formato PDF.")},
        {QStringLiteral("cmdPrimo"), QStringLiteral("Visualizza il primo preventivo in archivio.")},
        {QStringLiteral("cmdIndietro"), QStringLiteral("Visualizza il preventivo precedente in archivio.")},
        {QStringLiteral("cmdAvanti"), QStringLiteral("Visualizza il preventivo successivo in archivio.")},
        {QStringLiteral("cmdUltimo"), QStringLiteral("Visualizza l'ultimo preventivo in archivio.")},
        {QStringLiteral("cmdNumerazione"),
         QStringLiteral("Imposta il numero iniziale per la numerazione dei preventivi.")},
        {QStringLiteral("cmdEsporta"),
         QStringLiteral("Esporta i preventivi in archivio in un foglio di calcolo.")},
        {QStringLiteral("impCliente"),
         QStringLiteral("Importa i dati del cliente e del veicolo dall'archivio anagrafico.")},
        {QStringLiteral("chkSaldata"), QStringLiteral("Contrassegna come preventivo in sospeso.")},
    };
    setup.rules = QuoteNumberRules();
    setup.numberInput =
        InputRow(QStringLiteral("txtNumFatt"), KeyFilterKind::None, QStringLiteral("txtData"));
    setup.dateInput =
        InputRow(QStringLiteral("txtData"), KeyFilterKind::None, QStringLiteral("txtPagamento"));
    setup.numberLength = 30;
    setup.dateLength = 20;
    setup.helpTitle = QuoteHelpTitle;
    setup.helpParagraphs = QuoteHelpParagraphs();
    setup.openTransport = [](QWidget* editor) { TfrmDatiVeicolo::ShowFor(editor); };
    return setup;
}

} // namespace

TfrmPreventivi::TfrmPreventivi(QWidget* parent) : DocumentEditor(quoteSetup(), parent) {}
