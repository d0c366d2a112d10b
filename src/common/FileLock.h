#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <sys/types.h>

// Locks of the operating system on one byte of an open file: what keeps apart the programs of
// several workstations that share the program folder. They are locks of the open file (not of the
// process), released when the file is closed or its program dies, so a program that is killed
// never leaves a file locked. The archives and the settings files take them the same way, with one
// timeout and one notice for a folder that refuses them.

enum class LockWait
{
    Taken,
    // Another program held it for longer than the lock timeout.
    Busy,
    // The file system refuses locks: the file is used as by a single program. The log and the
    // lockless-folder notice have said so, once per run.
    Unsupported,
};

// Takes the lock of `type` (F_RDLCK shared, F_WRLCK exclusive: the file must then be open for
// writing) on `byte` of the open file `handle` of `path`, waiting for other programs' locks for
// up to `timeout` (LockTimeout() unless told) in short pauses.
LockWait WaitForLock(int handle, short type, off_t byte, const QString& path,
                     std::chrono::milliseconds timeout);
LockWait WaitForLock(int handle, short type, off_t byte, const QString& path);
void Unlock(int handle, off_t byte);

// How long a lock is waited for before the operation gives up.
std::chrono::milliseconds LockTimeout();
void SetLockTimeout(std::chrono::milliseconds timeout);
// Called once per run, with the file's path, the first time a lock is refused by the file system.
void SetLocklessNotice(std::function<void(const QString& path)> notice);
// Tests only: every lock is refused as on a file system without locks, and the notice may be
// given once more.
void RefuseLocksForTests(bool refuse);
