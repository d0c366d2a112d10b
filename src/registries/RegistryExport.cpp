/*
 * Turns the setup of one registry into a complete export window configuration. The registry's own
 * parts pass through unchanged, while the caption, the help title and the first help paragraph are
 * templates that receive the noun in `people`: "clienti" gives "Esporta archivio clienti in un
 * foglio di calcolo".
 */
#include "RegistryExport.h"

#include <shell/Guida.h>

ExportWindowConfig RegistryExport(RegistryExportSetup setup)
{
    ExportWindowConfig config;
    config.caption = QStringLiteral(" Esporta archivio %1 in un foglio di calcolo").arg(setup.people);
    config.archiveFileName = setup.archiveFileName;
    // Only the pointer is copied, so the layout must outlive the configuration.
    config.layout = setup.layout;
    config.sheetName = setup.sheetName;
    config.fileName = setup.fileName;
    config.columns = std::move(setup.columns);
    config.helpTitle = QStringLiteral("Esportazione archivio %1 in un foglio di calcolo.").arg(setup.people);
    config.helpParagraphs = {
        QStringLiteral("Il pulsante Esporta archivio scrive i dati anagrafici di tutti i %1 in un foglio di "
                       "calcolo, che può essere aperto da qualsiasi programma in grado di "
                       "leggere i file XLS.")
            .arg(setup.people),
        QStringLiteral("Quando si apre la finestra con la griglia dei dati, un clic sull'icona del foglio di calcolo crea "
                       "subito il file XLS, che può essere aperto immediatamente rispondendo Sì alla domanda "
                       "successiva."),
        QStringLiteral("A questo punto basta salvare il file con il nome che si preferisce."),
    };
    config.showHelp = ShowHelp;
    return config;
}
