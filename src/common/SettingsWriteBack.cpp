#include "SettingsWriteBack.h"

#include "IniFile.h"
#include "TextHelpers.h"

#include <optional>

void WriteSettingsBack(const QString& path, const QString& section, const QStringList& keys,
                       const QStringList& values, const QList<bool>& edited)
{
    std::optional<IniFile> ini;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (!edited.value(i)) continue;
        const QString value = TrimText(values.value(i));
        // Opened at the first value to write: a file still unreadable fails only then.
        if (!ini) ini.emplace(path);
        ini->setValue(section, keys[i], value);
    }
    if (ini) ini->save();
}
