#pragma once

#include "RecordFile.h"
#include "RecordLayout.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// How every list, view, summary, export and count reads an archive (a yearly one above all, where
// a damaged file may hold hundreds of thousands of unreadable records): one read in runs, each
// record tested where its run holds it, an unreadable one passed over and counted, never thrown.

// Whether a reader takes a record: nothing when the record cannot be read for the test (a date or
// a notice that is no date or number), so that the reader leaves it out and tells it instead of
// treating it as a record that is not wanted. A plain test of bool converts to it.
using RecordTest = std::function<std::optional<bool>(const Record&)>;

enum class RecordVerdict
{
    Taken,
    LeftOut,
    Unreadable,
};

// The test's verdict on a record: no test takes every record. A test that still throws (a value
// computed on the way) makes the record unreadable as a nothing does.
RecordVerdict JudgeRecord(const RecordTest& test, const Record& record);

// What a scan met.
struct ScanCount
{
    int records = 0;    // every whole record of the archive, taken or not
    int unreadable = 0; // left out and to be told: see ScanRecords
};

// A record `test` takes, handed over with its 1-based position, borrowed: it lives only until the
// call returns.
using TakeRecord = std::function<void(int position, const Record& record)>;

class RunReader;

// Reads the archive once, in runs of whole records, on the reader threads the lists read with
// (RunReader: the runs are read ahead while the records before are taken), and tests each record
// where its run holds it, in file order, on the caller's thread. A record no reader can read
// (UnreadableRecord, told on the reader threads), that `test` cannot read, that `take` throws for
// (a cell's value that cannot be computed), or that lies in a run that cannot be read is counted in
// `unreadable`; each record `test` takes is handed to `take`.
//
// The records are taken in steps, so that a window reads from its event loop and goes on
// answering: a scanner dropped before its last step stops its readers at once.
class RecordScanner
{
public:
    // Counts the archive and starts its readers. Throws ArchiveError when the archive cannot be
    // opened or counted at all; a missing archive is empty.
    RecordScanner(const RecordFile& file, const RecordLayout& layout, RecordTest test);
    ~RecordScanner();
    RecordScanner(const RecordScanner&) = delete;
    RecordScanner& operator=(const RecordScanner&) = delete;

    // Takes the records read so far, for about `budget` at most (the runs already read, waiting for
    // the next at most so long). True once the last record was gone through. Rethrows the
    // ArchiveError that stopped a reader.
    bool step(const TakeRecord& take, std::chrono::milliseconds budget);
    // The records the archive held when it was counted, and how many of them were gone through.
    int total() const { return m_total; }
    int through() const { return m_count.records; }
    // What the scan met so far.
    ScanCount count() const { return m_count; }

private:
    RecordFile m_file;
    const RecordLayout& m_layout;
    RecordTest m_test;
    int m_total = 0;
    ScanCount m_count;
    bool m_done = false;
    std::unique_ptr<RunReader> m_reader; // last: stopped before the rest goes
};

// A whole RecordScanner's read, in one step.
ScanCount ScanRecords(const RecordFile& file, const RecordLayout& layout, const RecordTest& test,
                      const TakeRecord& take);
