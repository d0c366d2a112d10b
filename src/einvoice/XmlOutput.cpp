#include "XmlOutput.h"

#include "XmlValues.h"

#include <common/TextHelpers.h>
#include <common/WholeFile.h>

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

QString ProposedXmlFileName(const QString& transmitterCode, const QString& sendNumber)
{
    return QStringLiteral("IT") + XmlText(transmitterCode) + QLatin1Char('_') + XmlText(sendNumber) +
           QStringLiteral(".xml");
}

namespace {

// The longest texts an invoice file holds: what is read past them is no invoice's.
constexpr qsizetype NumberLength = 20;
constexpr qsizetype DateLength = 10;
constexpr qsizetype CompanyNameLength = 80;
constexpr qsizetype PersonNameLength = 60;
constexpr qsizetype TotalLength = 16;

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
    QString companyName, firstName, lastName; // the buyer's
    QString* field = nullptr;                 // the text read while it is read
    qsizetype fieldLength = 0;
    int inField = 0; // the elements open inside the field, whose text is not the field's
    bool flushed = false;
    const auto read = [&] {
        invoice.buyer =
            !companyName.isEmpty() ? companyName : QStringList{firstName, lastName}.join(u' ').trimmed();
        const bool none = invoice.number.isEmpty() && invoice.date.isEmpty();
        return none ? std::nullopt : std::optional(invoice);
    };
    const auto within = [&open](std::initializer_list<const char16_t*> path) {
        if (open.size() < qsizetype(path.size())) return false;
        qsizetype at = open.size() - qsizetype(path.size());
        for (const char16_t* name : path)
            if (open[at++] != QStringView(name)) return false;
        return true;
    };
    // The fields read, each by the elements it lies in.
    const auto fieldAt = [&](QStringView name) -> std::pair<QString*, qsizetype> {
        if (within({u"DatiTrasmissione"}) && name == u"ProgressivoInvio") return {&sendNumber, NumberLength};
        if (within({u"DatiGeneraliDocumento"})) {
            if (name == u"Numero") return {&invoice.number, NumberLength};
            if (name == u"Data") return {&invoice.date, DateLength};
            if (name == u"ImportoTotaleDocumento") return {&invoice.total, TotalLength};
        }
        if (within({u"CessionarioCommittente", u"DatiAnagrafici", u"Anagrafica"})) {
            if (name == u"Denominazione") return {&companyName, CompanyNameLength};
            if (name == u"Nome") return {&firstName, PersonNameLength};
            if (name == u"Cognome") return {&lastName, PersonNameLength};
        }
        return {nullptr, 0};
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
            } else if (const auto [at, length] = fieldAt(reader.name()); at) {
                field = at;
                fieldLength = length;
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

QString InvoiceInFileText(const InvoiceInFile& invoice)
{
    // What is not a date or an amount is not shown as one.
    const QDate date = QDate::fromString(invoice.date, QStringLiteral("yyyy-MM-dd"));
    static const QRegularExpression amount(QStringLiteral("^-?[0-9]{1,13}(\\.[0-9]{1,8})?$"));
    QString text;
    if (!invoice.number.isEmpty()) text += QStringLiteral(" n. ") + invoice.number;
    if (date.isValid()) text += QStringLiteral(" del ") + date.toString(QStringLiteral("dd/MM/yyyy"));
    if (!invoice.buyer.isEmpty()) text += QStringLiteral(" di ") + invoice.buyer;
    if (amount.match(invoice.total).hasMatch())
        text +=
            QStringLiteral(", totale ") + QString(invoice.total).replace(u'.', u',') + QStringLiteral(" €");
    return text;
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
