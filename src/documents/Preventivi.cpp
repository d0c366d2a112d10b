/*
 * Describes the quote editor as data: quoteSetup() fills a DocumentEditorSetup with the kind,
 * captions, number rules, input rows and help, and the constructor hands it to DocumentEditor,
 * which does the work.
 */
#include "Preventivi.h"

#include "DatiVeicolo.h"
#include "DocumentSettings.h"
#include "DocumentsHelp.h"
#include "QuoteRecord.h"

namespace {

// A free function, because its result is needed as an argument of the base constructor, before the
// editor itself exists.
DocumentEditorSetup quoteSetup()
{
    DocumentEditorSetup setup;
    setup.caption = QStringLiteral(" Brindel 3.0 - Archivio Preventivi");
    setup.kind = DocumentKind::Quote;
    // The same section that the "preventivi" entry of the first-number dialog uses; the two must
    // agree for a number set there to count here.
    setup.numberingSection = QuoteNumberingSection;
    setup.numberingCaption = QStringLiteral(" Impostazione inizio numerazione preventivi");
    setup.numberCaption = QStringLiteral("Preventivo n.");
    setup.totalCaption = QStringLiteral("TOTALE PREVENTIVO:");
    // For quotes the check box chkSaldata means pending, as this caption and its hint below both
    // say.
    setup.flagCaption = QStringLiteral("In sospeso");
    setup.noun = QStringLiteral("preventivo");
    setup.plural = QStringLiteral("preventivi");
    setup.transportCommand = {QStringLiteral("cmdDatiComputer"),
                              QStringLiteral("Altre informazioni"),
                              QStringLiteral("Apri la finestra per l'inserimento dei dati del veicolo."),
                              {}};
    setup.hints = {
        {QStringLiteral("cmdSospese"), QStringLiteral("Visualizza il riepilogo dei preventivi in sospeso.")},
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
    // Captures nothing and receives the editor as its argument, so it stays valid after this
    // function returns.
    setup.openTransport = [](QWidget* editor) { TfrmDatiVeicolo::ShowFor(editor); };
    return setup;
}

} // namespace

TfrmPreventivi::TfrmPreventivi(QWidget* parent) : DocumentEditor(quoteSetup(), parent) {}
