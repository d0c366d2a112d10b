#include "XmlOutput.h"

#include "XmlValues.h"

#include <common/TextHelpers.h>
#include <common/WholeFile.h>

#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>

QString ProposedXmlFileName(const QString& transmitterCode, const QString& sendNumber)
{
    return QStringLiteral("IT") + XmlText(transmitterCode) + QLatin1Char('_') + XmlText(sendNumber) +
           QStringLiteral(".xml");
}

namespace {

// The longest number and date an invoice file holds: what is read past them is no invoice's.
constexpr qsizetype NumberLength = 20;
constexpr qsizetype DateLength = 10;

} // namespace

QString OneLineText(const QString& text, qsizetype length)
{
    QString shown;
    for (const char32_t c : text.toUcs4())
        shown += IsUnseenCharacter(c) ? QString(u' ') : QString::fromUcs4(&c, 1);
    shown = shown.simplified();
    if (shown.size() > length) shown.truncate(shown.at(length - 1).isHighSurrogate() ? length - 1 : length);
    return shown;
}

namespace {

// The invoice a file holds, with the send number of its transmission data read on the way.
std::optional<InvoiceInFile> readInvoiceHead(const QByteArray& bytes, QString& sendNumber)
{
    QXmlStreamReader reader;
    reader.addData(bytes);
    QStringList open; // the elements the reader is in, up to the field read
    InvoiceInFile invoice;
    QString* field = nullptr; // the number or the date while its text is read
    qsizetype fieldLength = 0;
    int inField = 0; // the elements open inside the field, whose text is not the field's
    bool flushed = false;
    const auto read = [&invoice] {
        return invoice.number.isEmpty() && invoice.date.isEmpty() ? std::nullopt : std::optional(invoice);
    };
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // Declared entities can grow a few hundred bytes into gigabytes: such a file is
            // not an invoice of this program, and is not read further.
            return std::nullopt;
        case QXmlStreamReader::StartElement:
            if (field) {
                ++inField;
            } else if (open.value(open.size() - 1) == u"DatiTrasmissione" &&
                       reader.name() == u"ProgressivoInvio") {
                field = &sendNumber;
                fieldLength = NumberLength;
                field->clear();
            } else if (open.value(open.size() - 1) == u"DatiGeneraliDocumento" &&
                       (reader.name() == u"Numero" || reader.name() == u"Data")) {
                const bool number = reader.name() == u"Numero";
                field = number ? &invoice.number : &invoice.date;
                fieldLength = number ? NumberLength : DateLength;
                field->clear();
            } else {
                open << reader.name().toString();
            }
            break;
        case QXmlStreamReader::Characters:
            if (field && inField == 0) *field += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (field) {
                if (inField > 0) {
                    --inField;
                } else {
                    *field = OneLineText(*field, fieldLength);
                    field = nullptr;
                }
            } else if (open.takeLast() == u"DatiGeneraliDocumento") {
                // The first document's general data read: later documents of the file are not asked.
                return read();
            }
            break;
        case QXmlStreamReader::Invalid:
            if (reader.error() != QXmlStreamReader::PrematureEndOfDocumentError ||
                !open.contains(u"DatiGeneraliDocumento"))
                return std::nullopt;
            // The bytes end within the general data, as the start of a longer file does. The
            // reader holds back the text they end in until it sees what follows: a '<' gives it.
            if (field && !flushed) {
                flushed = true;
                reader.addData("<");
                break;
            }
            if (field) *field = OneLineText(*field, fieldLength);
            return read();
        default:
            break;
        }
    }
}

} // namespace

std::optional<InvoiceInFile> InvoiceInXml(const QByteArray& bytes)
{
    QString sendNumber;
    return readInvoiceHead(bytes, sendNumber);
}

QString SendNumberInXml(const QByteArray& bytes)
{
    QString sendNumber;
    return readInvoiceHead(bytes, sendNumber) ? sendNumber : QString();
}

std::optional<InvoiceInFile> InvoiceInXmlFile(const QString& path)
{
    const FileHead head = ReadFileHead(path, InvoiceFileHeadBytes);
    if (!head.failure.isEmpty()) return std::nullopt;
    return InvoiceInXml(head.bytes);
}

QString WriteXmlFile(const QString& path, const QByteArray& bytes)
{
    try {
        // What a save of another invoice's file left here, killed halfway, goes now.
        RemoveSaveLeftoversIn(QFileInfo(path).absolutePath(), QStringLiteral(".xml"));
        WriteWholeFile(path, bytes, LinkAtName::Replaced);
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
