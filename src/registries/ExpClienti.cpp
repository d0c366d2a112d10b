#include "ExpClienti.h"

#include "ClientiModel.h"
#include "CustomerRecord.h"

#include <shell/Guida.h>

namespace {

ExportWindowConfig customerExport()
{
    ExportWindowConfig config;
    config.caption = QStringLiteral(" Esporta archivio clienti in Microsoft Excel");
    config.archiveFileName = CustomerFileName;
    config.layout = &CustomerLayout();
    config.sheetName = QStringLiteral("Riepilogo Clienti");
    config.fileName = QStringLiteral("Clienti.xls");
    config.columns = CustomerExportColumns();
    config.helpTitle = QStringLiteral("Esportazione archivio clienti in Microsoft Excel.");
    config.helpParagraphs = {
        QStringLiteral("Il pulsante Esporta archivio scrive i dati anagrafici di tutti i clienti in un foglio di lavoro "
                       "di Microsoft Excel, che può essere aperto da qualsiasi programma in grado di leggere i "
                       "file XLS."),
        QStringLiteral("Quando si apre la finestra con la griglia dei dati, un clic sull'icona di Excel crea subito "
                       "il file XLS, che può essere aperto immediatamente rispondendo Sì alla domanda "
                       "successiva."),
        QStringLiteral("A questo punto basta salvare il file con il nome che si preferisce."),
    };
    config.showHelp = ShowHelp;
    return config;
}

} // namespace

TfrmExpClienti::TfrmExpClienti(QWidget* parent) : ExportWindow(customerExport(), parent) {}

void ShowCustomerExport(QWidget* caller)
{
    TfrmExpClienti window(caller);
    window.showModal();
}
