#include "RegistryExport.h"

#include <shell/Guida.h>

ExportWindowConfig RegistryExport(RegistryExportSpec spec)
{
    ExportWindowConfig config;
    config.caption = QStringLiteral(" Esporta archivio %1 in Microsoft Excel").arg(spec.people);
    config.archiveFileName = spec.archiveFileName;
    config.layout = spec.layout;
    config.sheetName = spec.sheetName;
    config.fileName = spec.fileName;
    config.columns = std::move(spec.columns);
    config.helpTitle = QStringLiteral("Esportazione archivio %1 in Microsoft Excel.").arg(spec.people);
    config.helpParagraphs = {
        QStringLiteral("Il pulsante Esporta archivio scrive i dati anagrafici di tutti i %1 in un foglio di "
                       "lavoro di Microsoft Excel, che può essere aperto da qualsiasi programma in grado di "
                       "leggere i file XLS.")
            .arg(spec.people),
        QStringLiteral("Quando si apre la finestra con la griglia dei dati, un clic sull'icona di Excel crea "
                       "subito il file XLS, che può essere aperto immediatamente rispondendo Sì alla domanda "
                       "successiva."),
        QStringLiteral("A questo punto basta salvare il file con il nome che si preferisce."),
    };
    config.showHelp = ShowHelp;
    return config;
}
