#pragma once

#include "RecordFile.h"
#include "RecordLayout.h"

#include <functional>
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

// Reads the archive once, in runs of whole records (RecordFile::forEachRun), and tests each record
// where its run holds it, in file order. A record that holds no record (HoldsNoRecord), that
// `test` cannot read, that `take` throws for (a cell's value that cannot be computed), or that lies
// in a run that cannot be read is counted in `unreadable`; each record `test` takes is handed to
// `take` with its 1-based position, borrowed: it lives only until `take` returns. Throws
// ArchiveError when the archive cannot be opened or counted at all; a missing archive is empty.
ScanCount ScanRecords(const RecordFile& file, const RecordLayout& layout, const RecordTest& test,
                      const std::function<void(int position, const Record& record)>& take);
