#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

// A second workstation on the same program folder: a copy of this program forked where the test
// stands, so it shows what this one shows (both have pressed New). It waits at a gate, does its
// work when the test opens the gate and reports a text; both programs then work at once.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(const std::function<QString()>& work)
    {
        if (::pipe(m_gate) != 0 || ::pipe(m_report) != 0) return;
        m_pid = ::fork();
        if (m_pid != 0) {
            ::close(m_gate[0]);
            ::close(m_report[1]);
            closedGates().push_back(m_gate[1]);
            return;
        }
        ::close(m_gate[1]);
        ::close(m_report[0]);
        // The gates of the programs forked before this one are the test's to open: a copy held
        // here would keep them shut.
        for (const int gate : closedGates())
            ::close(gate);
        closedGates().clear();
        char byte;
        while (::read(m_gate[0], &byte, 1) > 0) {
        }
        int status = 0;
        try {
            const QByteArray text = work().toUtf8();
            if (::write(m_report[1], text.constData(), size_t(text.size())) != text.size()) status = 2;
        } catch (...) {
            status = 3;
        }
        // Nothing of the test's own ending runs in the copy.
        ::_exit(status);
    }
    ~OtherWorkstation() { report(); }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // Opens the gate.
    void go()
    {
        if (m_gate[1] >= 0) {
            std::erase(closedGates(), m_gate[1]);
            ::close(m_gate[1]);
        }
        m_gate[1] = -1;
    }
    // Waits for the other program; nothing when it failed.
    std::optional<QString> report()
    {
        if (m_pid <= 0) return std::nullopt;
        go();
        QByteArray text;
        char buffer[4096];
        for (ssize_t got; (got = ::read(m_report[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, got);
        ::close(m_report[0]);
        int status = 0;
        const bool ended = ::waitpid(m_pid, &status, 0) == m_pid;
        m_pid = -1;
        if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return QString::fromUtf8(text);
    }

private:
    static std::vector<int>& closedGates()
    {
        static std::vector<int> gates;
        return gates;
    }

    pid_t m_pid = -1;
    int m_gate[2] = {-1, -1};
    int m_report[2] = {-1, -1};
};

// Runs `work` in another process, as a second workstation sharing the program folder does, and
// waits for it to end. The child only uses the archives (never a window). True when `work` ran to
// its end without throwing.
inline bool FromAnotherWorkstation(const std::function<void()>& work)
{
    OtherWorkstation other([&] {
        work();
        return QString();
    });
    return other.started() && other.report().has_value();
}
