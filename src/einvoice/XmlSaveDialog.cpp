#include "XmlSaveDialog.h"

#include "XmlOutput.h"

#include <common/AppContext.h>
#include <ui/Platform.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

// The question before the file at `path` is replaced by `bytes`: one of the program's own when the
// file holds another invoice, else none (the dialog's own question).
QString replaceQuestion(const QString& path, const QByteArray& bytes)
{
    const std::optional<InvoiceInFile> held = InvoiceInXmlFile(path);
    if (!held || held == InvoiceInXml(bytes)) return {};
    // What is not a date is not shown as one.
    const QDate date = QDate::fromString(held->date, QStringLiteral("yyyy-MM-dd"));
    QString invoice;
    if (!held->number.isEmpty()) invoice += QStringLiteral(" n. ") + held->number;
    if (date.isValid()) invoice += QStringLiteral(" del ") + date.toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("Attenzione: il file \"%1\" contiene già la fattura%2, non quella mostrata.\n\r\n\r"
                          "Sostituirlo con il file di questa fattura?")
        .arg(QFileInfo(path).fileName(), invoice);
}

} // namespace

QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes,
                          QString& lastFolder)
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
    const QString failure = WriteXmlFile(path, bytes);
    if (!failure.isEmpty()) {
        ShowErrorBox(failure);
        return {};
    }
    lastFolder = QFileInfo(path).absolutePath();
    return path;
}
