#include "AttachmentFiles.h"

#include <common/AppContext.h>
#include <common/FileLog.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString FolderName = QStringLiteral("Documenti_Allegati");
const QString TwoBreaks = QStringLiteral("\r\n\r\n");

QString DeclinedText()
{
    return QStringLiteral(
               "Attenzione: il file non è stato allegato perché nella cartella dei documenti allegati "
               "è già presente un file con lo stesso nome.") +
           TwoBreaks +
           QStringLiteral("Rinominare il file da allegare oppure acconsentire alla sovrascrittura.");
}

QString CopyFailedText()
{
    return QStringLiteral("Attenzione: impossibile copiare il file nella cartella dei documenti allegati.") +
           TwoBreaks +
           QStringLiteral(
               "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
               "programma.");
}

QString UnreadableText()
{
    return QStringLiteral("Attenzione: impossibile leggere il file scelto.") + TwoBreaks +
           QStringLiteral("Il file non è stato allegato.");
}

AttachOutcome Failed(const QString& message)
{
    return {AttachOutcome::Status::Failed, {}, message};
}

// Writes the whole source through a temporary file that replaces the destination only once
// complete, so an interrupted copy never leaves a damaged attachment behind.
bool CopyReplacing(QFile& source, const QString& destination)
{
    QSaveFile target(destination);
    if (!target.open(QIODevice::WriteOnly)) {
        LogFileFailure("cannot write", destination, target.errorString());
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read < 0) {
            LogFileFailure("cannot read", source.fileName(), source.errorString());
            target.cancelWriting();
            return false;
        }
        if (read == 0) break;
        if (target.write(buffer, read) != read) {
            LogFileFailure("cannot write", destination, target.errorString());
            target.cancelWriting();
            return false;
        }
    }
    if (target.commit()) return true;
    LogFileFailure("cannot write", destination, target.errorString());
    return false;
}

} // namespace

QString AttachmentFolder()
{
    return AppContext::filePath(FolderName);
}

QString AttachmentPath(const QString& name)
{
    return AttachmentFolder() + u'/' + name;
}

QString BareFileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString OverwriteQuestionText()
{
    return QStringLiteral(
               "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.") +
           TwoBreaks + QStringLiteral("Si vuole sovrascrivere il file esistente?");
}

AttachOutcome AttachFile(const QString& sourcePath, const OverwriteQuestion& askOverwrite)
{
    const QString name = BareFileName(sourcePath);
    QFile source(sourcePath);
    if (name.isEmpty() || !QFileInfo(sourcePath).isFile() || !source.open(QIODevice::ReadOnly)) {
        LogFileFailure("cannot read", sourcePath, source.errorString());
        return Failed(UnreadableText());
    }

    if (!QDir().mkpath(AttachmentFolder())) {
        LogFileFailure("cannot create", AttachmentFolder(), QStringLiteral("folder not made"));
        return Failed(CopyFailedText());
    }

    const QString destination = AttachmentPath(name);
    const QFileInfo existing(destination);
    if (existing.exists()) {
        // Picking a file straight from the folder: it is attached as it is. Replacing it with
        // itself would first empty it.
        if (existing.canonicalFilePath() == QFileInfo(sourcePath).canonicalFilePath())
            return {AttachOutcome::Status::Copied, name, {}};
        if (!askOverwrite(OverwriteQuestionText()))
            return {AttachOutcome::Status::Declined, {}, DeclinedText()};
    }

    if (!CopyReplacing(source, destination)) return Failed(CopyFailedText());
    return {AttachOutcome::Status::Copied, name, {}};
}
