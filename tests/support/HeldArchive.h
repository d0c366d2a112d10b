/*
 * Two pipes join the processes: on one the child reports that it is inside the archive's update,
 * on the other it waits there until the destructor closes the write end.
 */
#pragma once

#include <common/RecordFile.h>

#include <optional>
#include <sys/wait.h>
#include <unistd.h>

// Another workstation in the middle of a save: a child process that holds the archive for
// writing (its first record must exist) until the object goes.
class HeldArchive
{
public:
    explicit HeldArchive(const RecordFile& archive)
    {
        int held[2], release[2];
        if (::pipe(held) != 0) return;
        if (::pipe(release) != 0) {
            ::close(held[0]);
            ::close(held[1]);
            return;
        }
        m_child = ::fork();
        // The child drops its own copy of the release pipe's write end, without which its read
        // below would never meet end of file.
        if (m_child == 0) {
            ::close(held[0]);
            ::close(release[1]);
            try {
                archive.update(1, [&](const QByteArray&) -> std::optional<QByteArray> {
                    char byte = 1;
                    if (::write(held[1], &byte, 1) == 1)
                        while (::read(release[0], &byte, 1) > 0) {
                        }
                    return std::nullopt;
                });
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        ::close(held[1]);
        ::close(release[0]);
        m_release = release[1];
        char byte = 0;
        // A child that fails before its byte exits, so this read returns 0 instead of blocking,
        // and holding() stays false.
        m_holding = m_child > 0 && ::read(held[0], &byte, 1) == 1;
        ::close(held[0]);
    }
    ~HeldArchive()
    {
        // Closing comes before waiting, since the child ends only once its read does.
        if (m_release >= 0) ::close(m_release);
        if (m_child > 0) ::waitpid(m_child, nullptr, 0);
    }
    HeldArchive(const HeldArchive&) = delete;
    HeldArchive& operator=(const HeldArchive&) = delete;

    bool holding() const { return m_holding; }

private:
    pid_t m_child = -1;
    int m_release = -1;
    bool m_holding = false;
};
