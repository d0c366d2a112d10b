/*
 * Supplies what the generic export window needs to list and export invoices: the archive, its
 * record layout, the columns, the date field and the help texts. ShowInvoiceExport builds the
 * window, whose constructor hands the finished configuration to the base class, so the behaviour
 * set here is data rather than overridden methods.
 */
#include "ExpFattureXML.h"

#include "InvoiceLists.h"
#include "InvoiceRecord.h"

#include <shell/Guida.h>

ExportWindowConfig InvoiceExportConfig()
{
    ExportWindowConfig config;
    config.caption = QStringLiteral(" Esporta archivio fatture in un foglio di calcolo");
    config.archiveFileName = InvoiceFileName;
    // Only the address is stored, so the layout that InvoiceLayout() refers to must outlive the
    // configuration and the window using it.
    config.layout = &InvoiceLayout();
    config.sheetName = QStringLiteral("Riepilogo Fatture");
    config.fileName = QStringLiteral("Riepilogo_Fatture.xls");
    config.columns = InvoiceExportColumns();
    config.intervalDateField = InvoiceDateField;
    config.helpTitle =
        QStringLiteral("Riepilogo fatture emesse ed esportazione dati in un foglio di calcolo.");
    config.helpParagraphs = {
        QStringLiteral(
            "E' possibile visualizzare il riepilogo delle fatture emesse indicando un intervallo di "
            "tempo anche superiore a un anno solare. Il riepilogo può essere esportato in un foglio "
            "di calcolo, che può essere aperto da qualsiasi programma in grado di leggere i file "
            "XLS. Per ottenerlo basta indicare la data di inizio e la data di fine dell'intervallo "
            "e premere il pulsante Visualizza riepilogo."),
        QStringLiteral(
            "Dopo aver ottenuto la griglia dei dati, per esportare il riepilogo, basta fare clic "
            "sull'icona del foglio di calcolo. Viene così creato subito un file XLS con le fatture "
            "elencate, che può essere aperto immediatamente rispondendo Sì alla domanda "
            "successiva."),
        QStringLiteral(
            "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un "
            "nome qualsiasi."),
    };
    config.showHelp = ShowHelp;
    return config;
}

// The configuration is built before the base constructor runs, so it cannot depend on any state of
// this window.
TfrmExpFattureXML::TfrmExpFattureXML(QWidget* parent) : ExportWindow(InvoiceExportConfig(), parent)
{
    setObjectName(QStringLiteral("frmExpFattureXML"));
}

void ShowInvoiceExport(QWidget* caller)
{
    // A local despite having a parent: it is destroyed when this function returns, and its
    // destructor detaches it from the caller, so Qt does not delete it twice.
    TfrmExpFattureXML window(caller);
    window.showModal();
}
