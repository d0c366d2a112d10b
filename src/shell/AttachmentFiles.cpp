#include "AttachmentFiles.h"

#include <common/AppContext.h>
#include <common/FileLog.h>
#include <common/RecordLayout.h>
#include <common/TextHelpers.h>
#include <common/WholeFile.h>
#include <common/Windows1252.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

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

QString CopyFailedText(FileFailureKind kind = FileFailureKind::Other)
{
    return WriteFailureText(
        QStringLiteral("Attenzione: impossibile copiare il file nella cartella dei documenti allegati.") +
            TwoBreaks +
            QStringLiteral(
                "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                "programma."),
        kind);
}

QString UnreadableText()
{
    return QStringLiteral("Attenzione: impossibile leggere il file scelto.") + TwoBreaks +
           QStringLiteral("Il file non è stato allegato.");
}

QString UnstorableNameText(const QString& character)
{
    return QStringLiteral("Attenzione: il nome del file contiene il carattere \"%1\", che non può essere "
                          "memorizzato nell'archivio.")
               .arg(character) +
           TwoBreaks + QStringLiteral("Rinominare il file e allegarlo di nuovo.");
}

QString OverlongNameText(qsizetype length)
{
    return QStringLiteral(
               "Attenzione: il nome del file è lungo %1 caratteri, ma l'archivio può memorizzarne al "
               "massimo %2.")
               .arg(length)
               .arg(LayoutFields::AttachmentCapacity) +
           TwoBreaks + QStringLiteral("Rinominare il file e allegarlo di nuovo.");
}

QString BlankEdgedNameText()
{
    return QStringLiteral("Attenzione: il nome del file inizia o termina con uno spazio, che non può essere "
                          "memorizzato nell'archivio.") +
           TwoBreaks + QStringLiteral("Rinominare il file e allegarlo di nuovo.");
}

// The first character of a file name the record cannot keep, as the message names it; empty when
// there is none. A control character (a line break, a tab, DEL, the C1 codes) would break the
// record's lines in every list and report, and an unseen one (a bidirectional override or
// isolate, a zero-width character, a soft hyphen, a line or paragraph separator, a variation
// selector) would reorder, break or hide the name and the message that shows it: both are
// refused like one outside the code page, and named by their code, since they have no face of
// their own.
QString FirstUnstorableCharacter(const QString& name)
{
    for (const char32_t c : name.toUcs4())
        if (IsUnseenCharacter(c)) return MessageCharacter(c);
    return FirstNotWindows1252(name);
}

AttachOutcome Failed(const QString& message)
{
    return {AttachOutcome::Status::Failed, {}, message};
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
    // The record keeps the bare name in the code page: a name it cannot hold would be stored
    // changed, and the attachment could no longer be found by it. Nothing is copied.
    if (const QString character = FirstUnstorableCharacter(name); !character.isEmpty())
        return Failed(UnstorableNameText(character));
    // The record stores the name trimmed and cut to its field, so "Apri" would look for another file.
    if (name.length() > LayoutFields::AttachmentCapacity) return Failed(OverlongNameText(name.length()));
    if (TrimText(name) != name) return Failed(BlankEdgedNameText());
    if (name.isEmpty() || !QFileInfo(sourcePath).isFile()) {
        LogFileFailure("cannot read", sourcePath, QStringLiteral("not a file"));
        return Failed(UnreadableText());
    }
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        LogFileFailure("cannot read", sourcePath, source.errorString());
        return Failed(UnreadableText());
    }

    // The system says why the folder could not be made (a write-protected disk, a folder without
    // rights), so that the user is told that, not a guess.
    if (::mkdir(QFile::encodeName(AttachmentFolder()).constData(), 0777) != 0) {
        const int error = errno;
        if (error != EEXIST || !QFileInfo(AttachmentFolder()).isDir()) {
            LogFileFailure("cannot create", AttachmentFolder(),
                           SystemReason(error, QStringLiteral("no reason given by the system")));
            return Failed(CopyFailedText(FailureKindOf(error)));
        }
    }

    const QString destination = AttachmentPath(name);
    const QFileInfo existing(destination);
    // A link there is what the question names and what is replaced, even one that leads nowhere.
    if (existing.exists() || existing.isSymLink()) {
        // Picking a file straight from the folder: it is attached as it is. Replacing it with
        // itself would first empty it.
        if (existing.canonicalFilePath() == QFileInfo(sourcePath).canonicalFilePath())
            return {AttachOutcome::Status::Copied, name, {}};
        if (!askOverwrite(OverwriteQuestionText()))
            return {AttachOutcome::Status::Declined, {}, DeclinedText()};
    }

    try {
        CopyWholeFile(source, destination, LinkAtName::Replaced);
    } catch (const FileWriteError& failure) {
        return Failed(CopyFailedText(failure.kind()));
    }
    return {AttachOutcome::Status::Copied, name, {}};
}
