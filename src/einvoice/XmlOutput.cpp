#include "XmlOutput.h"

#include "XmlValues.h"

#include <common/WholeFile.h>

QString ProposedXmlFileName(const QString& transmitterCode, const QString& sendNumber)
{
    return QStringLiteral("IT") + XmlText(transmitterCode) + QLatin1Char('_') + XmlText(sendNumber) +
           QStringLiteral(".xml");
}

QString WriteXmlFile(const QString& path, const QByteArray& bytes)
{
    try {
        WriteWholeFile(path, bytes);
        return {};
    } catch (const FileWriteError& failure) {
        // The cause is logged under the file category.
        return WriteFailureText(
            QStringLiteral("Attenzione: non è stato possibile creare il file XML \"%1\".\n\r\n\r"
                           "Verificare che la cartella scelta consenta la scrittura e che il file non sia "
                           "aperto in un altro programma.")
                .arg(path),
            failure.kind(), QStringLiteral("la cartella scelta"));
    }
}
