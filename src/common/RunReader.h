#pragma once

#include "RecordFile.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// How the lists and the scans read an archive: on reader threads of their own, in runs, each run
// made ready on the thread that read it (RunListQuery, RecordScanner).

// The words of a list line's sort key (ListLines.cpp): the weights of its first characters.
inline constexpr int ListKeyWords = 6;

// A run of an archive, read by a reader thread and made ready there by the reader that read it:
// a list's lines, or the records a scan may take (RecordScanner).
struct ListRun
{
    // A record of the run that passed the criteria and its line in `text`, made with the line's
    // sort key; a line that could not be built is empty and not `built`.
    struct Line
    {
        quint32 record = 0; // within the run
        quint32 offset = 0;
        quint32 length = 0;
        bool built = false;
        std::array<quint64, ListKeyWords> key;
    };

    int first = 0;
    int records = 0;
    // The records of the run no reader can read (UnreadableRecord), left out before any test.
    int noRecords = 0;
    QByteArray bytes;
    QString text;
    std::vector<Line> lines;
};

// The runs' buffers, kept from one list to the next: a list takes those it needs and gives them
// back when it is done, so every list reads into and builds in the same memory whichever thread
// reads, and what is kept is bounded by what one list uses at most.
class KeptRuns
{
public:
    static KeptRuns& get()
    {
        static KeptRuns kept;
        return kept;
    }

    std::vector<ListRun> take(size_t count)
    {
        std::vector<ListRun> runs;
        {
            const std::lock_guard lock(m_mutex);
            while (runs.size() < count && !m_runs.empty()) {
                runs.push_back(std::move(m_runs.back()));
                m_runs.pop_back();
            }
        }
        runs.resize(count);
        for (ListRun& run : runs)
            if (run.bytes.size() < RecordFile::RunBytes)
                run.bytes = QByteArray(RecordFile::RunBytes, Qt::Uninitialized);
        return runs;
    }

    void giveBack(std::vector<ListRun>& runs)
    {
        const std::lock_guard lock(m_mutex);
        for (ListRun& run : runs) {
            if (m_runs.size() >= MostKept) break;
            // The lines of a run of uncommonly long lines are not kept at their length.
            if (run.text.capacity() > RecordFile::RunBytes) run.text = QString();
            if (run.lines.capacity() > size_t(RecordFile::RunBytes) / 64)
                run.lines = std::vector<ListRun::Line>();
            m_runs.push_back(std::move(run));
        }
        runs.clear();
    }

    // Frees the runs beyond `mostBytes` and returns the bytes of those kept. The runs go first
    // into the budget: every list reads into them, however few lines it has.
    qsizetype trim(qsizetype mostBytes)
    {
        std::vector<ListRun> freed;
        qsizetype kept = 0;
        {
            const std::lock_guard lock(m_mutex);
            size_t count = 0;
            while (count < m_runs.size() && kept + bytesOf(m_runs[count]) <= mostBytes)
                kept += bytesOf(m_runs[count++]);
            std::move(m_runs.begin() + qsizetype(count), m_runs.end(), std::back_inserter(freed));
            m_runs.resize(count);
        }
        return kept;
    }

    // The readers a list of `runs` runs has: more than one when there are several runs, each
    // building the lines of what it read beside the others, on the processors the machine has
    // after the list's own and the sorting thread.
    static int readersFor(int runs)
    {
        const int processors = int(std::thread::hardware_concurrency());
        return std::clamp(std::min(processors - 2, MostReaders), 1, std::max(1, runs));
    }
    static constexpr int MostReaders = 4;
    static constexpr size_t Ahead = 2; // runs a reader reads before the list takes them
    static constexpr size_t MostKept = MostReaders * (Ahead + 1) + 1;

private:
    static qsizetype bytesOf(const ListRun& run)
    {
        return run.bytes.capacity() + run.text.capacity() * qsizetype(sizeof(QChar)) +
               qsizetype(run.lines.capacity() * sizeof(ListRun::Line));
    }

    std::mutex m_mutex;
    std::vector<ListRun> m_runs;
};

// Reads the runs of an archive on threads of their own, so that the next runs are read and their
// lines built while the list takes those before: each of `parts` readers opens the archive for
// itself and reads every `parts`-th run, under holds of its own, at most `Ahead` runs ahead of
// the list, and builds the lines of each run it read with no hold. Each run comes in a buffer
// handed back when the list has taken its lines.
class RunReader
{
public:
    using Build = std::function<void(ListRun&)>;

    // The first `records` records of the archive; `build` runs on the reader threads.
    RunReader(const RecordFile& file, int records, int parts, Build build)
        : m_build(std::move(build)), m_parts(size_t(parts))
    {
        m_free = KeptRuns::get().take(m_parts.size() * (Ahead + 1) + 1);
        for (int part = 0; part < parts; ++part)
            m_parts[size_t(part)].thread =
                std::thread([this, &file, share = RunShare{part, parts, records}] { read(file, share); });
    }
    ~RunReader()
    {
        stop();
        for (Part& part : m_parts) {
            part.thread.join();
            for (ListRun& run : part.read)
                m_free.push_back(std::move(run));
        }
        KeptRuns::get().giveBack(m_free);
    }
    RunReader(const RunReader&) = delete;
    RunReader& operator=(const RunReader&) = delete;

    // The next run in file order, or false after the last. Rethrows what stopped a read.
    bool next(ListRun& run) { return next(run, std::chrono::hours(24 * 365)) == Next::Run; }

    enum class Next
    {
        Run,     // the next run in file order
        Waiting, // not read yet after `wait`
        End,     // the last run was taken
    };
    // The next run, waiting at most `wait` for it: a window that takes the runs from its event
    // loop goes on answering while a slow share reads.
    Next next(ListRun& run, std::chrono::milliseconds wait)
    {
        std::unique_lock lock(m_mutex);
        Part& part = m_parts[m_next % m_parts.size()];
        if (!m_changed.wait_for(lock, wait, [&part] { return !part.read.empty() || part.done; }))
            return Next::Waiting;
        if (!part.read.empty()) {
            run = std::move(part.read.front());
            part.read.pop_front();
            ++m_next;
            lock.unlock();
            m_changed.notify_all();
            return Next::Run;
        }
        if (part.failure) std::rethrow_exception(part.failure);
        // A reader that found the archive shorter (a backup put back meanwhile) ends the list.
        lock.unlock();
        stop();
        lock.lock();
        m_changed.wait(lock, [this] {
            return std::all_of(m_parts.begin(), m_parts.end(), [](const Part& p) { return p.done; });
        });
        return Next::End;
    }
    // Takes the runs in file order, each given back once `take` is done with it, until the last
    // (true) or until `end` passes (false: a window's step is over, to be taken up again).
    template <typename Take> bool takeRunsUntil(std::chrono::steady_clock::time_point end, Take&& take)
    {
        ListRun run;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            const Next taken = next(run, std::max(left, std::chrono::milliseconds(0)));
            if (taken == Next::Waiting) return false;
            if (taken == Next::End) return true;
            take(run);
            giveBack(std::move(run));
            if (std::chrono::steady_clock::now() >= end) return false;
        }
    }
    // A run whose lines are taken, for another run.
    void giveBack(ListRun&& run)
    {
        const std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(run));
    }
    // The records of runs that could not be read, known after the last run.
    int unreadable() const
    {
        const std::lock_guard lock(m_mutex);
        int count = 0;
        for (const Part& part : m_parts)
            count += part.unreadable;
        return count;
    }

private:
    static constexpr size_t Ahead = KeptRuns::Ahead;
    struct Stopped
    {
    };
    struct Part
    {
        std::deque<ListRun> read;
        bool done = false;
        std::exception_ptr failure;
        int unreadable = 0;
        std::thread thread;
    };

    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
    }

    // A run for the next one read (there is always one: a reader waits while `Ahead` of its runs
    // wait); the last given back, which is likeliest still at hand. Under m_mutex.
    ListRun takeFree()
    {
        if (m_free.empty()) return {};
        ListRun run = std::move(m_free.back());
        m_free.pop_back();
        return run;
    }

    void read(const RecordFile& file, RunShare share)
    {
        Part& part = m_parts[size_t(share.part)];
        std::exception_ptr failure;
        int unreadable = 0;
        ListRun run;
        try {
            {
                const std::lock_guard lock(m_mutex);
                run = takeFree();
            }
            const auto handOver = [this, &part, &run](int first, int records, QByteArray& bytes) {
                run.first = first;
                run.records = records;
                run.bytes = std::move(bytes);
                m_build(run);
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this, &part] { return m_stopped || part.read.size() < Ahead; });
                if (m_stopped) throw Stopped();
                part.read.push_back(std::move(run));
                run = takeFree();
                bytes = std::move(run.bytes);
                lock.unlock();
                m_changed.notify_all();
            };
            QByteArray buffer = std::move(run.bytes);
            unreadable = file.forEachRun(std::move(buffer), handOver, share);
        } catch (const Stopped&) {
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(m_mutex);
            m_free.push_back(std::move(run)); // its bytes, if not lost with the reading, are made anew
            part.done = true;
            part.failure = failure;
            part.unreadable = unreadable;
        }
        m_changed.notify_all();
    }

    const Build m_build;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Part> m_parts;
    std::vector<ListRun> m_free;
    size_t m_next = 0; // the run the list takes next
    bool m_stopped = false;
};
