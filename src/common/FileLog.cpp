/*
 * Turns a failed file operation into a log line, an exception text and Italian advice for the
 * user. An errno passes through SystemReason for the maintainer's text and through FailureKindOf
 * for the kind; the kind then selects the advice in FailureAdvice, which WriteFailureText puts
 * into a window's message.
 */
#include "FileLog.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstring>

// The threshold is critical, so the warnings written below stay silent until a logging rule
// enables them.
Q_LOGGING_CATEGORY(lcFiles, "brindel.files", QtCriticalMsg)

void LogFileFailure(const char* what, const QString& path, const QString& reason)
{
    qCWarning(lcFiles).noquote() << what << path << ":" << reason;
}

// Logs as well as building the text, so a caller that throws the result has no need to log it
// again.
std::string FileFailure(const char* what, const QString& path, const QString& reason)
{
    LogFileFailure(what, path, reason);
    return std::string(what) + " " + path.toStdString() + ": " + reason.toStdString();
}

QString SystemReason(int errorNumber, const QString& fallback)
{
    return errorNumber ? QString::fromLocal8Bit(std::strerror(errorNumber)) : fallback;
}

FileFailureKind FailureKindOf(int errorNumber)
{
    // Busy is not among the results: a lock that timed out has no errno here, and the caller names
    // that kind itself.
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT: // a quota is full as far as this user is concerned
        return FileFailureKind::DiskFull;
    case EROFS:
        return FileFailureKind::ReadOnly;
    case EACCES:
    case EPERM:
        return FileFailureKind::Denied;
    case EISDIR: // a folder stands under the file's name
        return FileFailureKind::NotAFile;
    default:
        return FileFailureKind::Other;
    }
}

QString DiskFullAdvice(const QString& folder)
{
    return QStringLiteral("Il disco che contiene %1 è pieno. Liberare spazio sul disco e riprovare.")
        .arg(folder);
}

QString BusyAdvice()
{
    return QStringLiteral(
        "Il file è in uso da un'altra postazione di lavoro. Riprovare tra qualche istante.");
}

QString FailureAdvice(FileFailureKind kind, const QString& folder, const QString& file)
{
    switch (kind) {
    case FileFailureKind::Busy:
        return BusyAdvice();
    case FileFailureKind::DiskFull:
        return DiskFullAdvice(folder);
    case FileFailureKind::ReadOnly:
        return QStringLiteral("Il disco che contiene %1 è protetto da scrittura. Rimuovere la protezione "
                              "e riprovare.")
            .arg(folder);
    case FileFailureKind::Denied:
        // The folder opens the sentence, so its first letter is split off and capitalised: "la
        // cartella scelta" gives "L" and "a cartella scelta".
        return QStringLiteral("%1%2 non consente la scrittura. Accertarsi di possedere i privilegi di "
                              "scrittura e riprovare.")
            .arg(folder.left(1).toUpper(), folder.mid(1));
    case FileFailureKind::NotAFile:
        // An archive has a text of its own.
        if (file == SettingsFileText)
            return QStringLiteral(
                       "%1%2 contiene, al posto del file delle impostazioni, un file che non è un file di "
                       "impostazioni (una cartella o un file speciale). Spostarlo o rinominarlo e riprovare.")
                .arg(folder.left(1).toUpper(), folder.mid(1));
        // With "DDT.pdf" the text reads 'al posto del file "DDT.pdf", una cartella'; with no name,
        // %3 vanishes and the comma follows "file" directly.
        return QStringLiteral(
                   "%1%2 contiene, al posto del file%3, una cartella o un file speciale con lo stesso "
                   "nome. Spostarlo o rinominarlo e riprovare.")
            .arg(folder.left(1).toUpper(), folder.mid(1),
                 file.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(file));
    case FileFailureKind::Other:
        break;
    }
    // Empty tells WriteFailureText to return its message unchanged.
    return {};
}

QString WriteFailureText(const QString& message, FileFailureKind kind, const QString& folder,
                         const QString& file)
{
    const QString advice = FailureAdvice(kind, folder, file);
    if (advice.isEmpty()) return message;
    // The windows part their paragraphs with either pair of line ends.
    static const QRegularExpression paragraphBreak(QStringLiteral("\\n\\r\\n\\r|\\r\\n\\r\\n"));
    const QRegularExpressionMatch found = paragraphBreak.match(message);
    if (!found.hasMatch()) return message + QStringLiteral("\n\r\n\r") + advice;
    // Keeps the first paragraph with its own break and drops all that follows: "A\n\r\n\rB"
    // becomes "A\n\r\n\r" and the advice, B being the guessed advice it replaces.
    return message.left(found.capturedEnd()) + advice;
}
