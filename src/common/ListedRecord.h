#pragma once

#include "RecordFile.h"
#include "RecordLayout.h"

#include <QString>
#include <functional>
#include <optional>

// Whether `record` still gives the list line `line` (both trimmed).
bool GivesListLine(const Record& record, const QString& line,
                   const std::function<QString(const Record&)>& lineOf);

// The record a list line was built from, read afresh from record `position` (1-based) when the
// line is chosen. Nothing when the archive no longer has that record or the record no longer
// gives the line (both trimmed): a backup put back or another program's save since the list was
// made must never load a record other than the one the user saw. Throws ArchiveError when the
// archive cannot be read.
std::optional<Record> ReadListedRecord(const RecordFile& file, const RecordLayout& layout, int position,
                                       const QString& line,
                                       const std::function<QString(const Record&)>& lineOf);
