#include "HeldFile.h"

#include "FileLock.h"
#include "FileLog.h"
#include "WholeFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The byte every writer of such a file locks, far past the end of any of them.
constexpr off_t WriterByte = off_t(1) << 62;

// Tries a write gives another program's replacement of the file before it reports the file busy.
constexpr int HoldAttempts = 100;

[[noreturn]] void failWith(const char* what, const QString& path, int errorNumber)
{
    throw FileWriteError(
        FileFailure(what, path, SystemReason(errorNumber, QStringLiteral("no reason given by the system"))),
        FailureKindOf(errorNumber));
}

// A folder, pipe or device stands at the file's name: no file of the program's.
FileWriteError notAFile(const QString& path)
{
    return FileWriteError(FileFailure("cannot open for writing", path, QStringLiteral("it is no regular file")),
                          FileFailureKind::NotAFile);
}

} // namespace

HeldFile::HeldFile(const QString& path, Hold hold) : m_path(path), m_name(QFile::encodeName(path)), m_hold(hold)
{
    for (int attempt = 1;; ++attempt) {
        open();
        if (missing()) return;
        switch (WaitForLock(m_handle, hold == Hold::Shared ? F_RDLCK : F_WRLCK, WriterByte, m_path)) {
        case LockWait::Unsupported:
            return;
        case LockWait::Busy:
            release();
            throw FileWriteError(
                FileFailure(
                    "in use by another program:", m_path,
                    QStringLiteral("its lock was not obtained within %1 ms").arg(LockTimeout().count())),
                FileFailureKind::Busy);
        case LockWait::Taken:
            break;
        }
        if (namesHandle()) return;
        // Replaced or removed by another program's write while this one waited.
        release();
        if (attempt == HoldAttempts)
            throw FileWriteError(
                FileFailure("in use by another program:", m_path,
                            QStringLiteral("replaced %1 times while its lock was awaited").arg(HoldAttempts)),
                FileFailureKind::Busy);
    }
}

HeldFile::~HeldFile()
{
    release();
}

QByteArray HeldFile::readAll(qint64 limit, const QString& tooLarge) const
{
    QByteArray bytes;
    if (missing()) return bytes;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_handle, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failWith("cannot read", m_path, errno);
        if (got == 0) return bytes;
        bytes.append(buffer, got);
        if (bytes.size() > limit) throw FileWriteError(FileFailure("cannot read", m_path, tooLarge));
    }
}

void HeldFile::open()
{
    m_created = false;
    if (m_hold == Hold::Shared) {
        // Never blocks on a pipe under the name, which the check below then refuses.
        m_handle = ::open(m_name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (m_handle < 0 && errno == ENOENT) return;
        if (m_handle < 0) failWith("cannot open for reading", m_path, errno);
    }
    for (; m_handle < 0;) {
        m_handle = ::open(m_name.constData(), O_RDWR | O_CLOEXEC);
        if (m_handle >= 0 || errno != ENOENT) break;
        // Another program may create it at the same moment: then that one is opened.
        m_handle = ::open(m_name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_handle >= 0) {
            m_created = true;
            break;
        }
        if (errno != EEXIST) break;
        // The name is there and its file is not: a link that leads nowhere, which neither call
        // would ever open.
        struct stat named;
        if (::lstat(m_name.constData(), &named) == 0 && S_ISLNK(named.st_mode)) throw notAFile(m_path);
    }
    if (m_handle < 0 && errno == EISDIR) throw notAFile(m_path);
    if (m_handle < 0) failWith("cannot open for writing", m_path, errno);
    if (m_hold == Hold::Shared) {
        const int flags = ::fcntl(m_handle, F_GETFL);
        if (flags >= 0) ::fcntl(m_handle, F_SETFL, flags & ~O_NONBLOCK);
    }
    // A pipe under the name would keep the read waiting for ever.
    struct stat status;
    const int error = ::fstat(m_handle, &status) != 0 ? errno : 0;
    if (error || !S_ISREG(status.st_mode)) {
        ::close(m_handle);
        m_handle = -1;
        if (error) failWith("cannot open for writing", m_path, error);
        throw notAFile(m_path);
    }
}

bool HeldFile::namesHandle() const
{
    struct stat named;
    struct stat held;
    return ::stat(m_name.constData(), &named) == 0 && ::fstat(m_handle, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

void HeldFile::release()
{
    // Removes the file this one created and left empty, then closes it, which drops the lock.
    if (m_handle < 0) return;
    if (m_created && namesHandle() && ::unlink(m_name.constData()) != 0)
        LogFileFailure("cannot remove the file made for its lock", m_path,
                       SystemReason(errno, QStringLiteral("no reason given by the system")));
    ::close(m_handle);
    m_handle = -1;
    m_created = false;
}
