#include "WholeFile.h"

#include "FileLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

// Drops the temporary file and reports the step that failed with the system's reason, read
// before the clean-up can change errno.
[[noreturn]] void abandon(QSaveFile& file, const char* what, int errorNumber)
{
    const QString reason = SystemReason(errorNumber, file.errorString());
    file.cancelWriting();
    throw FileWriteError(FileFailure(what, file.fileName(), reason));
}

void put(QSaveFile& file, QByteArrayView bytes)
{
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) abandon(file, "cannot write", errno);
}

void writeWhole(const QString& path, const std::function<void(QSaveFile&)>& fill)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) abandon(file, "cannot create", errno);
    fill(file);
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) abandon(file, "cannot write", errno);
    // commit() syncs too but ignores the result; a disk that finds itself full only now says so
    // here.
    errno = 0;
    if (!SyncToDisk(file.handle())) abandon(file, "cannot sync", errno);
    errno = 0;
    if (!file.commit())
        throw FileWriteError(FileFailure("cannot replace", path, SystemReason(errno, file.errorString())));
}

} // namespace

void WriteWholeFile(const QString& path, QByteArrayView bytes)
{
    writeWhole(path, [bytes](QSaveFile& file) { put(file, bytes); });
}

void CopyWholeFile(QFile& source, const QString& destination)
{
    writeWhole(destination, [&source](QSaveFile& file) {
        char buffer[64 * 1024];
        for (;;) {
            errno = 0;
            const qint64 read = source.read(buffer, sizeof buffer);
            if (read == 0) return;
            if (read < 0) {
                const QString reason = SystemReason(errno, source.errorString());
                file.cancelWriting();
                throw FileWriteError(FileFailure("cannot read", source.fileName(), reason));
            }
            put(file, QByteArrayView(buffer, read));
        }
    });
}

void RemoveSaveLeftovers(const QString& path)
{
    const QFileInfo target(path);
    // The temporary name is the target's plus a dot and six random letters.
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z]{6}")));
    const QDir folder = target.dir();
    for (const QString& name :
         folder.entryList({target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
        if (leftover.match(name).hasMatch() && !QFile::remove(folder.filePath(name)))
            LogFileFailure("cannot remove", folder.filePath(name),
                           QStringLiteral("left by an interrupted save"));
}

bool SyncToDisk(int handle)
{
    return ::fsync(handle) == 0 || errno == EINVAL || errno == EROFS;
}

void SyncFolderOf(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    errno = 0;
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0 || !SyncToDisk(handle))
        LogFileFailure("cannot sync the folder of", path, SystemReason(errno, QString()));
    if (handle >= 0) ::close(handle);
}
