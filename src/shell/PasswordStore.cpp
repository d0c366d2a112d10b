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

void PasswordStore::change(const QString& password)
{
    IniFile::write(filePath(), section, key, EncipherPassword(NormalizePassword(password)));
}

QString NormalizePassword(const QString& typed)
{
    return TrimUpper(typed);
}

bool IsStorablePassword(const QString& password)
{
    return std::all_of(password.begin(), password.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}
