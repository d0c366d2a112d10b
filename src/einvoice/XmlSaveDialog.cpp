#include "XmlSaveDialog.h"

#include "XmlOutput.h"

#include <common/AppContext.h>
#include <common/WholeFile.h>
#include <ui/Platform.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// The question before the file at `path` is replaced by `bytes`: one of the program's own when the
// file holds another invoice, else none (the dialog's own question).
QString replaceQuestion(const QString& path, const QByteArray& bytes)
{
    const FileHead head = ReadFileHead(path, InvoiceFileHeadBytes);
    if (!head.failure.isEmpty()) return {};
    const std::optional<InvoiceInFile> held = InvoiceInXml(head.bytes);
    if (!held) return {};
    // Two invoices, of two workstations or of one before and after its number was stored, may bear
    // one number and date: a file sent under another send number is another invoice's file.
    const QString heldName = SendNumberInXml(head.bytes);
    const QString ownName = SendNumberInXml(bytes);
    const bool otherName = !heldName.isEmpty() && heldName.compare(ownName, Qt::CaseInsensitive) != 0;
    if (held == InvoiceInXml(bytes) && !otherName) return {};
    // What is not a date is not shown as one.
    const QDate date = QDate::fromString(held->date, QStringLiteral("yyyy-MM-dd"));
    QString invoice;
    if (!held->number.isEmpty()) invoice += QStringLiteral(" n. ") + held->number;
    if (date.isValid()) invoice += QStringLiteral(" del ") + date.toString(QStringLiteral("dd/MM/yyyy"));
    if (held == InvoiceInXml(bytes))
        return QStringLiteral(
                   "Attenzione: il file \"%1\" contiene già la fattura%2 con Progressivo invio %3: è "
                   "il file di un'altra fattura, o di un altro invio, non di quella mostrata "
                   "(Progressivo invio %4).\n\r\n\rSostituirlo con il file di questa fattura?")
            .arg(QFileInfo(path).fileName(), invoice, heldName, ownName);
    return QStringLiteral("Attenzione: il file \"%1\" contiene già la fattura%2, non quella mostrata.\n\r\n\r"
                          "Sostituirlo con il file di questa fattura?")
        .arg(QFileInfo(path).fileName(), invoice);
}

// Ends the dialog at a file whose name was given to another invoice.
struct NameGivenAt
{
    SentFile file;
};

} // namespace

std::optional<SentFile> OtherInvoiceUnderSendNumber(const QString& path, const QByteArray& bytes)
{
    const FileHead head = ReadFileHead(path, InvoiceFileHeadBytes);
    if (!head.failure.isEmpty()) return std::nullopt;
    const std::optional<InvoiceInFile> held = InvoiceInXml(head.bytes);
    const QString heldName = SendNumberInXml(head.bytes);
    if (!held || heldName.isEmpty() || heldName.compare(SendNumberInXml(bytes), Qt::CaseInsensitive) != 0 ||
        held == InvoiceInXml(bytes))
        return std::nullopt;
    return SentFile{path, heldName, *held};
}

std::vector<SentFile> FilesOfOtherSends(const QString& folder, const QString& transmitterCode,
                                        const QByteArray& bytes)
{
    std::vector<SentFile> found;
    const QString code = transmitterCode.trimmed();
    if (code.isEmpty()) return found;
    const QString ownName = SendNumberInXml(bytes);
    const std::optional<InvoiceInFile> ownInvoice = InvoiceInXml(bytes);
    // A folder of years of files stays quick: the reading stops at its bounds.
    QElapsedTimer clock;
    clock.start();
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("IT%1_?????.xml").arg(code)}, QDir::Files | QDir::Readable,
                               QDir::Name | QDir::IgnoreCase);
    for (qsizetype i = 0; i < names.size() && i < SentFilesRead && clock.elapsed() < SentFilesReadMs; ++i) {
        const QString path = QDir(folder).filePath(names[i]);
        const FileHead head = ReadFileHead(path, InvoiceFileHeadBytes);
        if (!head.failure.isEmpty()) continue;
        const std::optional<InvoiceInFile> held = InvoiceInXml(head.bytes);
        const QString heldName = SendNumberInXml(head.bytes);
        if (!held || heldName.isEmpty()) continue;
        if (heldName.compare(ownName, Qt::CaseInsensitive) == 0 && held == ownInvoice) continue;
        found.push_back({path, heldName, *held});
    }
    return found;
}

bool WriteXmlOrTell(const QString& path, const QByteArray& bytes)
{
    const QString failure = WriteXmlFile(path, bytes);
    if (failure.isEmpty()) return true;
    ShowErrorBox(failure);
    return false;
}

QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes,
                          QString& lastFolder, const std::function<bool(const QString& path)>& write,
                          const std::function<void(const SentFile& file)>& nameGiven)
{
    // The first file of a run is proposed in the program folder, wherever the program was started
    // from: a bare name would open the dialog in the working folder.
    const QString proposed =
        lastFolder.isEmpty() ? AppContext::filePath(fileName) : QDir(lastFolder).filePath(fileName);
    QString path;
    try {
        path = platform().saveFileName(parent, QString(), proposed, QStringLiteral("File XML (*.xml)"),
                                       QStringLiteral("xml"), [&](const QString& chosen) {
                                           // Its name is not this invoice's to take: no question.
                                           if (nameGiven)
                                               if (auto given = OtherInvoiceUnderSendNumber(chosen, bytes))
                                                   throw NameGivenAt{*given};
                                           return replaceQuestion(chosen, bytes);
                                       });
    } catch (const NameGivenAt& given) {
        nameGiven(given.file);
        return {};
    }
    if (path.isEmpty()) return {};
    if (!(write ? write(path) : WriteXmlOrTell(path, bytes))) return {};
    lastFolder = QFileInfo(path).absolutePath();
    return path;
}
