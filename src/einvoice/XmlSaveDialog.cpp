#include "XmlSaveDialog.h"

#include "XmlOutput.h"

#include <common/AppContext.h>
#include <common/WholeFile.h>
#include <ui/Platform.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// The invoice and the send number of the file at `path`, read within bounds; nothing when it holds
// no invoice.
std::optional<SentFile> sentFileAt(const QString& path)
{
    const FileHead head = ReadFileHead(path, InvoiceFileHeadBytes);
    if (!head.failure.isEmpty()) return std::nullopt;
    const std::optional<InvoiceInFile> held = InvoiceInXml(head.bytes);
    if (!held) return std::nullopt;
    return SentFile{path, SendNumberInXml(head.bytes), *held};
}

bool sameSendNumber(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

RememberedFile rememberedOf(const RememberedFileOf& remembered, const SentFile& file)
{
    return remembered && !file.sendNumber.isEmpty() ? remembered(file) : RememberedFile::Unknown;
}

// The question before the file at `path` is replaced by `bytes`: one of the program's own when the
// file holds another invoice, else none (the dialog's own question).
QString replaceQuestion(const QString& path, const QByteArray& bytes, const RememberedFileOf& remembered)
{
    const std::optional<SentFile> file = sentFileAt(path);
    if (!file) return {};
    const std::optional<InvoiceInFile> own = InvoiceInXml(bytes);
    const QString ownName = SendNumberInXml(bytes);
    // Two invoices, of two workstations or of one before and after its number was stored, may bear
    // one number and date: a file sent under another send number is another invoice's file.
    const bool otherName = !file->sendNumber.isEmpty() && !sameSendNumber(file->sendNumber, ownName);
    if (file->invoice == own && !otherName) return {};
    const QString name = QFileInfo(path).fileName();
    const QString invoice = InvoiceInFileText(file->invoice);
    // This invoice's own file, written before the invoice was changed, or put there by a backup.
    if (file->invoice != own && rememberedOf(remembered, *file) == RememberedFile::ThisInvoice)
        return QStringLiteral(
                   "Attenzione: il file \"%1\" porta il Progressivo invio %2, che il programma ha dato "
                   "al file XML di questa fattura, ma contiene la fattura%3, non quella mostrata così "
                   "come è salvata.\n\r\n\rSostituirlo con il file della fattura mostrata?")
            .arg(name, file->sendNumber, invoice);
    if (file->invoice == own)
        return QStringLiteral(
                   "Attenzione: il file \"%1\" contiene già la fattura%2 con Progressivo invio %3: è "
                   "il file di un'altra fattura, o di un altro invio, non di quella mostrata "
                   "(Progressivo invio %4).\n\r\n\rSostituirlo con il file di questa fattura?")
            .arg(name, invoice, file->sendNumber, ownName);
    return QStringLiteral("Attenzione: il file \"%1\" contiene già la fattura%2, non quella mostrata.\n\r\n\r"
                          "Sostituirlo con il file di questa fattura?")
        .arg(name, invoice);
}

// Ends the dialog at a file whose name was given to another invoice.
struct NameGivenAt
{
    SentFile file;
};

// Any file at the name proposed for `bytes` (`fileName`, the transmitter's code and the send
// number) that is not this invoice's own: its name proves that send number given, whatever the
// file holds or bears inside. Nothing for a file at another name, or this invoice's own.
std::optional<SentFile> otherFileAtProposedName(const QString& path, const QString& fileName,
                                                const QByteArray& bytes, const RememberedFileOf& remembered)
{
    if (QFileInfo(path).fileName().compare(fileName, Qt::CaseInsensitive) != 0) return std::nullopt;
    const QString ownName = SendNumberInXml(bytes);
    const std::optional<SentFile> file = sentFileAt(path);
    if (!file) return SentFile{path, ownName, {}};
    if (file->invoice == InvoiceInXml(bytes)) return std::nullopt; // another send of it: asked
    if (rememberedOf(remembered, *file) == RememberedFile::ThisInvoice) return std::nullopt;
    return SentFile{path, ownName, file->invoice};
}

} // namespace

std::optional<SentFile> OtherInvoiceUnderSendNumber(const QString& path, const QByteArray& bytes,
                                                    const RememberedFileOf& remembered)
{
    std::optional<SentFile> file = sentFileAt(path);
    if (!file || file->sendNumber.isEmpty() || !sameSendNumber(file->sendNumber, SendNumberInXml(bytes)) ||
        file->invoice == InvoiceInXml(bytes))
        return std::nullopt;
    const RememberedFile whose = rememberedOf(remembered, *file);
    if (whose == RememberedFile::ThisInvoice) return std::nullopt;
    file->remembered = whose == RememberedFile::ItsInvoice;
    return file;
}

std::vector<SentFile> FilesOfOtherSends(const QString& folder, const QString& transmitterCode,
                                        const QByteArray& bytes, const RememberedFileOf& remembered)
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
        std::optional<SentFile> file = sentFileAt(QDir(folder).filePath(names[i]));
        if (!file || file->sendNumber.isEmpty()) continue;
        // This invoice's own file: it holds this invoice under its name, or the names say it is.
        if (sameSendNumber(file->sendNumber, ownName) && file->invoice == ownInvoice) continue;
        const RememberedFile whose = rememberedOf(remembered, *file);
        if (whose == RememberedFile::ThisInvoice) continue;
        file->remembered = whose == RememberedFile::ItsInvoice;
        found.push_back(*file);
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
                          const std::function<void(const SentFile& file)>& nameGiven,
                          const RememberedFileOf& remembered)
{
    // The first file of a run is proposed in the program folder, wherever the program was started
    // from: a bare name would open the dialog in the working folder.
    const QString proposed =
        lastFolder.isEmpty() ? AppContext::filePath(fileName) : QDir(lastFolder).filePath(fileName);
    QString path;
    try {
        path = platform().saveFileName(
            parent, QString(), proposed, QStringLiteral("File XML (*.xml)"), QStringLiteral("xml"),
            [&](const QString& chosen) {
                // Its name is not this invoice's to take: no question.
                if (nameGiven) {
                    if (auto given = OtherInvoiceUnderSendNumber(chosen, bytes, remembered))
                        throw NameGivenAt{*given};
                    if (auto other = otherFileAtProposedName(chosen, fileName, bytes, remembered))
                        throw NameGivenAt{*other};
                }
                return replaceQuestion(chosen, bytes, remembered);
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
