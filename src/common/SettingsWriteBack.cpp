/*
 * Gathers the positions of the edited values, then sets just those inside one IniFile::update
 * call.
 */
#include "SettingsWriteBack.h"

#include "IniFile.h"
#include "TextHelpers.h"

bool WriteSettingsBack(const QString& path, const QString& section, const QStringList& keys,
                       const QStringList& values, const QList<bool>& edited,
                       const std::function<bool(const IniFile&)>& acceptable)
{
    QList<qsizetype> changed;
    // A flag missing from a shorter `edited` counts as unedited, and a missing value is written as
    // empty text.
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (edited.value(i)) changed << i;
    if (changed.isEmpty()) return true;
    return IniFile::update(path, [&](IniFile& ini) {
        for (const qsizetype i : changed)
            ini.setValue(section, keys[i], TrimText(values.value(i)));
        return !acceptable || acceptable(ini);
    });
}
