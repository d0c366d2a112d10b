#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <sys/fanotify.h>
#include <thread>
#include <unistd.h>

// Holds one program at its opens of one file, as a slow disk or a busy scheduler may: each time
// the process `held` opens the file named `name` in `folder`, `between` runs, in a thread of the
// test, before the open goes on. Every other process's opens go on at once, so `between` may run
// other programs on the same files. It uses the kernel's permission events on opens, which only a
// run with the right to administer the system gets (CI runs as root); elsewhere active() is false.
// Programs forked by the test must be forked before it is made: it runs threads.
class HeldOpens
{
public:
    HeldOpens(const QString& folder, QString name, pid_t held, std::function<void()> between)
        : m_name(std::move(name)), m_held(held), m_between(std::move(between))
    {
        m_events = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY | O_CLOEXEC);
        if (m_events < 0) return;
        // The folder's children: the file is replaced whole at every write, so its name is watched,
        // not the file it names now.
        if (::fanotify_mark(m_events, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                            QFile::encodeName(folder).constData()) != 0 ||
            ::pipe2(m_stop, O_CLOEXEC) != 0) {
            ::close(m_events);
            m_events = -1;
            return;
        }
        m_answering = std::thread([this] { answer(); });
        m_holding = std::thread([this] { hold(); });
    }
    ~HeldOpens()
    {
        if (m_events < 0) return;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_holding.join();
        if (::write(m_stop[1], "x", 1) != 1) {
        }
        m_answering.join();
        ::close(m_stop[0]);
        ::close(m_stop[1]);
        ::close(m_events);
    }
    HeldOpens(const HeldOpens&) = delete;
    HeldOpens& operator=(const HeldOpens&) = delete;

    bool active() const { return m_events >= 0; }
    // How many opens were held.
    int held() const { return m_count; }

private:
    void allow(int file) const
    {
        const fanotify_response response{file, FAN_ALLOW};
        if (::write(m_events, &response, sizeof response) != sizeof response) {
        }
        ::close(file);
    }
    // Answers every open at once but the held program's opens of the file, which wait for `between`.
    void answer()
    {
        alignas(fanotify_event_metadata) char buffer[8192];
        for (;;) {
            pollfd watched[2] = {{m_events, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            if (::poll(watched, 2, -1) < 0) continue;
            if (watched[1].revents) break;
            const ssize_t got = ::read(m_events, buffer, sizeof buffer);
            if (got <= 0) continue;
            auto* event = reinterpret_cast<const fanotify_event_metadata*>(buffer);
            for (ssize_t left = got; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
                if (event->fd < 0) continue;
                if (event->pid == m_held && openedName(event->fd) == m_name) {
                    std::lock_guard lock(m_mutex);
                    if (!m_stopping) {
                        m_parked.push_back(event->fd);
                        m_wake.notify_all();
                        continue;
                    }
                }
                allow(event->fd);
            }
        }
    }
    // Runs `between` for each held open, then lets it go on.
    void hold()
    {
        for (;;) {
            int file = -1;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_parked.empty(); });
                if (m_parked.empty()) return;
                file = m_parked.front();
                m_parked.pop_front();
            }
            ++m_count;
            m_between();
            allow(file);
        }
    }
    static QString openedName(int file)
    {
        char target[4096];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(file);
        const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
        return length > 0 ? QFileInfo(QFile::decodeName(QByteArray(target, int(length)))).fileName() : QString();
    }

    QString m_name;
    pid_t m_held;
    std::function<void()> m_between;
    int m_events = -1;
    int m_stop[2] = {-1, -1};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<int> m_parked;
    bool m_stopping = false;
    std::atomic<int> m_count{0};
    std::thread m_answering;
    std::thread m_holding;
};
