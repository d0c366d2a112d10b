/*
 * Goes through an archive in two stages. The reader threads list, from the bytes alone, the
 * records of each run that can be read; step() then judges those and hands over the ones taken.
 * The counts build up from step to step, and the records of runs that could not be read join them
 * only at the end.
 */
#include "RecordScan.h"

#include "RunReader.h"

#include <algorithm>

#include <exception>

RecordVerdict JudgeRecord(const RecordTest& test, const Record& record)
{
    if (!test) return RecordVerdict::Taken;
    try {
        const std::optional<bool> taken = test(record);
        if (!taken) return RecordVerdict::Unreadable;
        return *taken ? RecordVerdict::Taken : RecordVerdict::LeftOut;
    } catch (const std::exception&) {
        return RecordVerdict::Unreadable;
    }
}

RecordScanner::RecordScanner(const RecordFile& file, const RecordLayout& layout, RecordTest test)
    : m_file(file), m_layout(layout), m_test(std::move(test))
{
    m_total = m_file.count();
    const int size = layout.size();
    // At least 1, since a record longer than a run would give 0 and the rounding up below divides
    // by it: 10 records at 4 a run make (10 + 3) / 4 = 3 runs.
    const int perRun = std::max(1, RecordFile::RunBytes / size);
    // On the reader threads: the records no reader can read are told from their bytes there, so
    // that a damaged file of them is gone through about as fast as it is read.
    const RecordLayout* shape = &layout;
    // The reader threads keep a reference to the file they are given, so it must be the member,
    // not the parameter.
    m_reader = std::make_unique<RunReader>(
        m_file, m_total, KeptRuns::readersFor((m_total + perRun - 1) / perRun), [shape, size](ListRun& run) {
            // Run buffers are used again, so what an earlier read left in them must go first.
            run.lines.clear();
            run.noRecords = 0;
            for (int i = 0; i < run.records; ++i) {
                if (UnreadableRecord(*shape, run.bytes.constData() + qsizetype(i) * size)) {
                    ++run.noRecords;
                    continue;
                }
                ListRun::Line& line = run.lines.emplace_back();
                line.record = quint32(i);
                line.built = true;
            }
        });
}

// Defined here, where RunReader is a complete type, as the unique_ptr needs to delete it.
RecordScanner::~RecordScanner() = default;

bool RecordScanner::step(const TakeRecord& take, std::chrono::milliseconds budget)
{
    if (m_done) return true;
    const int size = m_layout.size();
    Record record(m_layout);
    const bool whole =
        m_reader->takeRunsUntil(std::chrono::steady_clock::now() + budget, [&](const ListRun& run) {
            // Counts the whole run: 100 records with 3 unreadable add 100 and 3, and leave 97
            // lines to judge.
            m_count.records += run.records;
            m_count.unreadable += run.noRecords;
            for (const ListRun::Line& line : run.lines) {
                record.borrow(QByteArrayView(run.bytes.constData() + qsizetype(line.record) * size, size));
                switch (JudgeRecord(m_test, record)) {
                case RecordVerdict::LeftOut:
                    continue;
                case RecordVerdict::Unreadable:
                    ++m_count.unreadable;
                    continue;
                case RecordVerdict::Taken:
                    break;
                }
                if (!take) continue;
                try {
                    take(run.first + int(line.record), record);
                } catch (const std::exception&) {
                    ++m_count.unreadable;
                }
            }
        });
    if (!whole) return false;
    // Asked before the reader is dropped; these records never reached the lambda, so they go into
    // both counts.
    const int unreadableRuns = m_reader->unreadable();
    m_count.records += unreadableRuns;
    m_count.unreadable += unreadableRuns;
    m_done = true;
    m_reader.reset();
    return true;
}

ScanCount ScanRecords(const RecordFile& file, const RecordLayout& layout, const RecordTest& test,
                      const TakeRecord& take)
{
    RecordScanner scanner(file, layout, test);
    while (!scanner.step(take, std::chrono::hours(1))) {
    }
    return scanner.count();
}
