/*
 * Fills the setup that makes the shared document editor a DDT editor: its wording, hints, number
 * rules, input rows and transport dialog. TfrmDDT passes it to DocumentEditor, which keeps it and
 * builds its widgets from it. The lambdas capture nothing, so they can run long after ddtSetup()
 * has returned.
 */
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
    setup.kind = DocumentKind::Ddt;
    setup.numberingSection = DdtNumberingSection;
    setup.numberingCaption = QStringLiteral(" Impostazione inizio numerazione Documenti di Trasporto");
    setup.numberCaption = QStringLiteral("DDT n.");
    setup.totalCaption = QStringLiteral("TOTALE DDT:");
    setup.flagCaption = QStringLiteral("Consegnato");
    // The noun and the plural fill the shared hints, so cmdStampa's reads "Stampa il Documento di
    // Trasporto corrente."
    setup.noun = QStringLiteral("Documento di Trasporto");
    setup.plural = QStringLiteral("Documenti di Trasporto");
    // The handler stays empty here: buildHeader() sets one that calls openTransport with the
    // editor.
    setup.transportCommand = {QStringLiteral("cmdDatiTrasporto"),
                              QStringLiteral("Dati trasporto"),
                              QStringLiteral("Apri la finestra per l'inserimento dei dati del trasporto."),
                              {}};
    setup.pendingPicture = Glyph::RedTruck;
    // These are searched before the shared and standard hints, so an entry here wins over one for
    // the same component there.
    setup.hints = {
        {QStringLiteral("cmdSospese"),
         QStringLiteral("Visualizza il riepilogo dei DDT relativi ai carichi non ancora consegnati.")},
        {QStringLiteral("impCliente"),
         QStringLiteral("Importa i dati del cliente dall'archivio anagrafico.")},
        {QStringLiteral("chkSaldata"),
         QStringLiteral("Contrassegna come Documento di Trasporto consegnato.")},
    };
    setup.rules = DdtNumberRules();
    // A DDT number is letters and digits in capitals; its date is only picked or set to today.
    setup.numberInput = InputRow(QStringLiteral("txtNumFatt"), KeyFilterKind::Alnum,
                                 QStringLiteral("txtData"), Tidy::TrimUpper, Tidy::TrimUpper);
    setup.dateInput = InputRow(
        QStringLiteral("txtData"), KeyFilterKind::Picker, QStringLiteral("txtPagamento"), Tidy::None,
        Tidy::None,
        [] {
            if (QWidget* editor = Forms::find(QStringLiteral("frmDDT")))
                TfrmCalendario::ShowFor(editor, QStringLiteral("dataddt"));
        },
        true);
    setup.numberLength = 10;
    // Ten X's, from the length set just above, give buildHeader() the widest number to fit the
    // edit to; an empty form would skip that fit.
    setup.numberForm = QString(setup.numberLength, u'X');
    setup.dateLength = 10;
    setup.helpTitle = DdtHelpTitle;
    setup.helpParagraphs = DdtHelpParagraphs();
    setup.openTransport = [](QWidget* editor) { TfrmDatiTrasporto::ShowFor(editor); };
    return setup;
}

} // namespace

TfrmDDT::TfrmDDT(QWidget* parent) : DocumentEditor(ddtSetup(), parent) {}
