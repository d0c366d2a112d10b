/*
 * Reads, compares and replaces the one enciphered password kept in the INI file. Both stored() and
 * change() decipher and trim the value before matches() compares it with the normalized typed
 * text, so the two ways of reading judge alike.
 */
#include "PasswordStore.h"

#include "Crypt.h"

#include <common/AppContext.h>
#include <common/IniFile.h>
#include <common/TextHelpers.h>

#include <algorithm>

namespace {
const QString section = QStringLiteral("Accesso");
const QString key = QStringLiteral("Valore");
} // namespace

QString PasswordStore::filePath()
{
    return AppContext::filePath(QStringLiteral("unins000.dll"));
}

QString PasswordStore::stored()
{
    return TrimText(DecipherPassword(IniFile::read(filePath(), section, key)));
}

bool PasswordStore::matches(const QString& stored, const QString& typed)
{
    return !stored.isEmpty() && stored == NormalizePassword(typed);
}

bool PasswordStore::change(const QString& oldPassword, const QString& password)
{
    return IniFile::update(filePath(), [&](IniFile& file) {
        // Returning false leaves the file unwritten. An empty stored password ends here too, so a
        // first password cannot be set this way.
        if (!matches(TrimText(DecipherPassword(file.value(section, key))), oldPassword)) return false;
        file.setValue(section, key, EncipherPassword(NormalizePassword(password)));
        return true;
    });
}

QString NormalizePassword(const QString& typed)
{
    return TrimUpper(typed);
}

bool IsStorablePassword(const QString& password)
{
    return std::all_of(password.begin(), password.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}
