#pragma once

#include "RecordFile.h"

#include <QString>

// Yearly archives (quotes, DDT, stock movements, the schedule): one file per year in the
// program folder, named by the year and the archive's extension, "2024.pre".

// The year is trimmed; the extension carries its dot (".pre").
QString YearFilePath(const QString& year, const QString& extension);
RecordFile YearFile(const QString& year, const QString& extension, int recordSize);
