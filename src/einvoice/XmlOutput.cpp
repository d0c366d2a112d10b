#include "XmlOutput.h"

#include "XmlValues.h"

#include <common/WholeFile.h>

#include <QStringList>
#include <QXmlStreamReader>

QString ProposedXmlFileName(const QString& transmitterCode, const QString& sendNumber)
{
    return QStringLiteral("IT") + XmlText(transmitterCode) + QLatin1Char('_') + XmlText(sendNumber) +
           QStringLiteral(".xml");
}

std::optional<InvoiceInFile> InvoiceInXml(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    QStringList open; // the elements the reader is in
    InvoiceInFile invoice;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (open.value(open.size() - 1) == u"DatiGeneraliDocumento") {
                QString* field = reader.name() == u"Numero" ? &invoice.number
                                 : reader.name() == u"Data" ? &invoice.date
                                                            : nullptr;
                if (field) {
                    *field = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                    continue;
                }
            }
            open << reader.name().toString();
            break;
        case QXmlStreamReader::EndElement:
            // The first document's general data read: later documents of the file are not asked.
            if (open.takeLast() == u"DatiGeneraliDocumento")
                return invoice.number.isEmpty() && invoice.date.isEmpty() ? std::nullopt
                                                                          : std::optional(invoice);
            break;
        default:
            break;
        }
    }
    return std::nullopt;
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
