#pragma once

#include <common/RecordFile.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A folder for tests that kill a program in the middle of a save: in memory where the system has
// one, since a kill is tested there, not a disk, and syncs cost nothing, so the kills fall on the
// writes themselves; the temporary folder elsewhere.
class MemoryFolder : public QTemporaryDir
{
public:
    MemoryFolder() : QTemporaryDir(pattern()) {}

private:
    static QString pattern()
    {
        const QString memory = QStringLiteral("/dev/shm");
        return (QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) + QStringLiteral("/brindel-XXXXXX");
    }
};

// Forks a program that saves record `position` of `archive` over and over, save n with
// `record(n)`, and kills it `delay` after its first save is done, so the kill lands in one of the
// saves that follow however long the child took to start. True when the kill found it saving.
inline bool KillASaveInProgress(const RecordFile& archive, int position, const std::function<QByteArray(int)>& record,
                                std::chrono::microseconds delay)
{
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        try {
            for (int save = 1;; ++save) {
                archive.write(position, record(save));
                if (save == 1 && ::write(ready[1], "1", 1) != 1) ::_exit(2);
            }
        } catch (...) {
            ::_exit(3);
        }
    }
    ::close(ready[1]);
    char sign = 0;
    const bool started = child > 0 && ::read(ready[0], &sign, 1) == 1;
    ::close(ready[0]);
    if (child < 0) return false;
    if (started) std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && started && WIFSIGNALED(status);
}
