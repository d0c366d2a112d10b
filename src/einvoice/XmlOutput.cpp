#include "XmlOutput.h"

#include "XmlValues.h"

#include <QLoggingCategory>
#include <QSaveFile>

namespace {
Q_LOGGING_CATEGORY(lcXmlFile, "brindel.einvoice.xml")
}

QString ProposedXmlFileName(const QString& transmitterCode, const QString& sendNumber)
{
    return QStringLiteral("IT") + XmlText(transmitterCode) + QLatin1Char('_') + XmlText(sendNumber) +
           QStringLiteral(".xml");
}

QString WriteXmlFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    const QString reason = file.errorString();
    if (written) {
        written = file.commit();
    } else {
        file.cancelWriting();
    }
    if (written) return {};
    qCWarning(lcXmlFile) << "cannot write" << path << ":" << (reason.isEmpty() ? file.errorString() : reason);
    return QStringLiteral("Attenzione: non è stato possibile creare il file XML \"%1\".\n\r\n\r"
                          "Verificare che la cartella scelta consenta la scrittura e che il file non sia "
                          "aperto in un altro programma.")
        .arg(path);
}
