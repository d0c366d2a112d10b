#pragma once

#include <common/SpreadsheetWriter.h>

#include <QString>

// The steps every export window takes with its file: ask before writing, write it into the
// program folder (replacing an older one), then offer to open it. A file that cannot be written
// is reported and never followed by the success question. Returns true when the file was written.
bool ExportSpreadsheet(const SpreadsheetWriter& writer, const QString& fileName);
