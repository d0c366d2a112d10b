#include "FileLog.h"

#include <cerrno>
#include <cstring>

Q_LOGGING_CATEGORY(lcFiles, "brindel.files", QtCriticalMsg)

void LogFileFailure(const char* what, const QString& path, const QString& reason)
{
    qCWarning(lcFiles).noquote() << what << path << ":" << reason;
}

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
    // A quota is full as far as this user is concerned.
    return errorNumber == ENOSPC || errorNumber == EDQUOT ? FileFailureKind::DiskFull
                                                          : FileFailureKind::Other;
}
