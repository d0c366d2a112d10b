#include "XmlSaveDialog.h"

#include "XmlOutput.h"

#include <common/AppContext.h>
#include <common/WholeFile.h>
#include <ui/Platform.h>

#include <QDate>
#include <QDir>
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

} // namespace

bool WriteXmlOrTell(const QString& path, const QByteArray& bytes)
{
    const QString failure = WriteXmlFile(path, bytes);
    if (failure.isEmpty()) return true;
    ShowErrorBox(failure);
    return false;
}

QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes,
                          QString& lastFolder, const std::function<bool(const QString& path)>& write)
{
    // The first file of a run is proposed in the program folder, wherever the program was started
    // from: a bare name would open the dialog in the working folder.
    const QString proposed =
        lastFolder.isEmpty() ? AppContext::filePath(fileName) : QDir(lastFolder).filePath(fileName);
    const QString path =
        platform().saveFileName(parent, QString(), proposed, QStringLiteral("File XML (*.xml)"),
                                QStringLiteral("xml"), [&bytes](const QString& chosen) {
                                    return replaceQuestion(chosen, bytes);
                                });
    if (path.isEmpty()) return {};
    if (!(write ? write(path) : WriteXmlOrTell(path, bytes))) return {};
    lastFolder = QFileInfo(path).absolutePath();
    return path;
}
