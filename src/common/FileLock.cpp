/*
 * Takes and drops locks on one byte of an open file. lockByte makes a single try that does not
 * wait for another holder, and WaitForLock repeats it until the lock is taken, refused or past the
 * deadline. A refusal goes to noteUnsupported, which tells it once; the timeout, the test switch
 * and that flag are shared by the whole program.
 */
#include "FileLock.h"

#include "FileLog.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>

namespace {

std::atomic<qint64> lockTimeoutMs{5000};
std::atomic_bool locksRefused{false};
std::atomic_bool locklessTold{false};

std::function<void(const QString&)>& locklessNotice()
{
    static std::function<void(const QString&)> notice;
    return notice;
}

enum class LockResult
{
    Taken,
    Busy,
    Unsupported
};

LockResult lockByte(int handle, short type, off_t byte)
{
    // Unlocking still passes, so a lock taken before the switch was set can be dropped. errno is
    // set because WaitForLock reports it.
    if (locksRefused && type != F_UNLCK) {
        errno = ENOLCK;
        return LockResult::Unsupported;
    }
    // Zeroed because the F_OFD commands fail with EINVAL unless l_pid is 0.
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    for (;;) {
        if (::fcntl(handle, F_OFD_SETLK, &lock) == 0) return LockResult::Taken;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EACCES) return LockResult::Busy;
        return LockResult::Unsupported;
    }
}

void noteUnsupported(const QString& path, int errorNumber)
{
    // The exchange lets one thread through even when several meet a refusal together.
    if (locklessTold.exchange(true)) return;
    LogFileFailure("cannot lock, so it is used as by a single program:", path,
                   SystemReason(errorNumber, QStringLiteral("locks refused")));
    if (locklessNotice()) locklessNotice()(path);
}

} // namespace

LockWait WaitForLock(int handle, short type, off_t byte, const QString& path)
{
    return WaitForLock(handle, type, byte, path, LockTimeout());
}

LockWait WaitForLock(int handle, short type, off_t byte, const QString& path, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout.count());
    unsigned long pause = 1;
    for (;;) {
        switch (lockByte(handle, type, byte)) {
        case LockResult::Taken:
            return LockWait::Taken;
        case LockResult::Unsupported:
            noteUnsupported(path, errno);
            return LockWait::Unsupported;
        case LockResult::Busy:
            break;
        }
        // Tested after a try, so a timeout of 0 still makes one attempt.
        if (deadline.hasExpired()) return LockWait::Busy;
        QThread::msleep(pause);
        // Pauses run 1, 2, 4, 8, 8... ms, so a freed lock is noticed within about 8 ms.
        pause = std::min<unsigned long>(pause * 2, 8);
    }
}

void Unlock(int handle, off_t byte)
{
    lockByte(handle, F_UNLCK, byte);
}

std::chrono::milliseconds LockTimeout()
{
    return std::chrono::milliseconds(lockTimeoutMs.load());
}

void SetLockTimeout(std::chrono::milliseconds timeout)
{
    lockTimeoutMs = timeout.count();
}

void SetLocklessNotice(std::function<void(const QString&)> notice)
{
    locklessNotice() = std::move(notice);
}

void RefuseLocksForTests(bool refuse)
{
    locksRefused = refuse;
    locklessTold = false;
}
