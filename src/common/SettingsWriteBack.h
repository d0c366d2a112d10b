#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Writes a window's settings back when it closes: `values` into the keys of `section` (both in
// the same order), each trimmed, in one replacement of the file.
// `onlyEdited` is given when the file could not be read as the window opened: what the window
// showed then, and whatever the program filled in since (a stored record, a default, a
// calculation), is not the user's, so only the values flagged as changed by the user are
// written and a file that became readable again before the close keeps every other key as it
// was. With nothing to write, the file is not touched.
// Throws as IniFile::setValue and IniFile::save do; the file is then as it was.
void WriteSettingsBack(const QString& path, const QString& section, const QStringList& keys,
                       const QStringList& values, const std::optional<QList<bool>>& onlyEdited);
