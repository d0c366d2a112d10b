/*
 * Builds a yearly archive's path and wraps it, with the caller's record size, in a RecordFile.
 */
#include "YearFile.h"

#include "AppContext.h"
#include "TextHelpers.h"

QString YearFilePath(const QString& year, const QString& extension)
{
    return AppContext::filePath(TrimText(year) + extension);
}

RecordFile YearFile(const QString& year, const QString& extension, int recordSize)
{
    return RecordFile(YearFilePath(year, extension), recordSize);
}
