#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class IniFile;

// Writes back into the keys of `section` the values the user changed: `keys`, `values` and
// `edited` go in the same order, and only a value flagged in `edited` is written, trimmed, in one
// replacement of the file. What the window showed without the user changing it (the file as it
// was read, the defaults shown when it could not be read, whatever the program filled in since)
// is never written, so every other key stays as it is on the disk, also after another program
// changed it meanwhile: the values are set in the file as it is when they are written, read again
// under its lock (IniFile::update), so two workstations closing their windows at once keep both
// their changes. With nothing changed the file is not even opened: closing a window with no
// change writes nothing, and a read-only copy has nothing to refuse.
// `acceptable`, when given, sees the file as it would be written and may refuse it: nothing is
// then written and false returned.
// Throws as IniFile::setValue and IniFile::update do; the file is then as it was.
bool WriteSettingsBack(const QString& path, const QString& section, const QStringList& keys,
                       const QStringList& values, const QList<bool>& edited,
                       const std::function<bool(const IniFile&)>& acceptable = {});
