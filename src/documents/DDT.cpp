#include "DDT.h"

#include "DatiTrasporto.h"
#include "DdtRecord.h"
#include "DocumentSettings.h"
#include "DocumentsHelp.h"

#include <shell/Calendario.h>
#include <ui/Forms.h>

namespace {

DocumentEditorSetup ddtSetup()
{
    DocumentEditorSetup setup;
    setup.caption = QStringLiteral(" Brindel 3.0 - Archivio Documenti di Trasporto");
    setup.layout = &DdtLayout();
    setup.transport = &DdtTransportFields();
    setup.token = QStringLiteral("ddt");
    setup.numberingSection = DdtNumberingSection;
    setup.numberingCaption = QStringLiteral(" Impostazione inizio numerazione Documenti di Trasporto");
    setup.numberCaption = QStringLiteral("DDT n.");
    setup.totalCaption = QStringLiteral("TOTALE DDT:");
    setup.flagCaption = QStringLiteral("Consegnato");
    setup.documentName = QStringLiteral("del Documento di Trasporto");
    setup.transportCommand = {QStringLiteral("cmdDatiTrasporto"), QStringLiteral("Dati trasporto"),
                              QStringLiteral("Apri la finestra per l'inserimento dei dati del trasporto.")};
    setup.hints = {
        {QStringLiteral("cmdNuovo"),
         QStringLiteral("Predispone la schermata per l'emissione di un nuovo Documento di Trasporto.")},
        {QStringLiteral("cmdSalva"), QStringLiteral("Salva o aggiorna il Documento di Trasporto corrente.")},
        {QStringLiteral("cmdTrova"), QStringLiteral("Trova un Documento di Trasporto in archivio.")},
        {QStringLiteral("cmdSospese"),
         QStringLiteral("Visualizza il riepilogo dei DDT relativi ai carichi non ancora consegnati.")},
        {QStringLiteral("cmdAnteprima"),
         QStringLiteral("Visualizza l'anteprima di stampa del Documento di Trasporto corrente.")},
        {QStringLiteral("cmdStampa"), QStringLiteral("Stampa il Documento di Trasporto corrente.")},
        {QStringLiteral("cmdPDF"),
         QStringLiteral("Esporta il Documento di Trasporto corrente in formato PDF.")},
        {QStringLiteral("cmdPrimo"),
         QStringLiteral("Visualizza il primo Documento di Trasporto in archivio.")},
        {QStringLiteral("cmdIndietro"),
         QStringLiteral("Visualizza il Documento di Trasporto precedente in archivio.")},
        {QStringLiteral("cmdAvanti"),
         QStringLiteral("Visualizza il Documento di Trasporto successivo in archivio.")},
        {QStringLiteral("cmdUltimo"),
         QStringLiteral("Visualizza l'ultimo Documento di Trasporto in archivio.")},
        {QStringLiteral("cmdNumerazione"),
         QStringLiteral("Imposta il numero iniziale per la numerazione dei Documenti di Trasporto.")},
        {QStringLiteral("cmdEsporta"),
         QStringLiteral("Esporta i Documenti di Trasporto in archivio in un foglio di calcolo.")},
        {QStringLiteral("impCliente"),
         QStringLiteral("Importa i dati del cliente dall'archivio anagrafico.")},
        {QStringLiteral("chkSaldata"),
         QStringLiteral("Contrassegna come Documento di Trasporto consegnato.")},
    };
    setup.rules = DdtNumberRules();
    // A DDT number is letters and digits in capitals; its date is only picked or set to today.
    setup.numberInput = InputRow(QStringLiteral("txtNumFatt"), KeyFilterKind::Alnum,
                                 QStringLiteral("txtData"), Tidy::TrimUpper, Tidy::TrimUpper);
    setup.dateInput = InputRow(QStringLiteral("txtData"), KeyFilterKind::Picker,
                               QStringLiteral("txtPagamento"), Tidy::None, Tidy::None, [] {
                                   if (QWidget* editor = Forms::find(QStringLiteral("frmDDT")))
                                       TfrmCalendario::ShowFor(editor, QStringLiteral("dataddt"));
                               });
    setup.numberLength = 10;
    setup.dateLength = 10;
    setup.helpTitle = DdtHelpTitle;
    setup.helpParagraphs = DdtHelpParagraphs();
    setup.openTransport = [](QWidget* editor) { TfrmDatiTrasporto::ShowFor(editor); };
    return setup;
}

} // namespace

TfrmDDT::TfrmDDT(QWidget* parent) : DocumentEditor(ddtSetup(), parent) {}
