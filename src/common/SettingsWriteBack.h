#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Writes a window's settings back when it closes: `values` into the keys of `section` (both in
// the same order), each trimmed, in one replacement of the file.
// `blanksShown` holds what the window showed after the file could not be read. Those blanks are
// not the user's: only the values that differ from them are written, so a file that became
// readable again before the close keeps every other key as it was. With nothing to write, the
// file is not touched.
// Throws as IniFile::setValue and IniFile::save do; the file is then as it was.
void WriteSettingsBack(const QString& path, const QString& section, const QStringList& keys,
                       const QStringList& values, const std::optional<QStringList>& blanksShown);
