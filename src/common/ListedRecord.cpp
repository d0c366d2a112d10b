/*
 * Rebuilds the line of a record read afresh and hands the record over only when it matches the
 * line that was chosen.
 */
#include "ListedRecord.h"

#include "TextHelpers.h"

bool GivesListLine(const Record& record, const QString& line,
                   const std::function<QString(const Record&)>& lineOf)
{
    return TrimText(lineOf(record)) == TrimText(line);
}

std::optional<Record> ReadListedRecord(const RecordFile& file, const RecordLayout& layout, int position,
                                       const QString& line,
                                       const std::function<QString(const Record&)>& lineOf)
{
    // read throws for a position outside the archive, so a position it has lost becomes nothing
    // here first.
    if (position < 1 || position > file.count()) return std::nullopt;
    Record record(layout, file.read(position));
    if (!GivesListLine(record, line, lineOf)) return std::nullopt;
    return record;
}
