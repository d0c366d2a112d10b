#pragma once

#include <QString>

// The password file "unins000.dll" in the program folder: an INI file whose section "Accesso",
// key "Valore" holds the enciphered password. It is read again at every attempt.
class PasswordStore
{
public:
    static QString filePath();

    // The stored password, deciphered and trimmed; empty when the file, section or key is
    // missing. Throws IniError when the file cannot be read and PasswordFormatError when the
    // stored value is damaged.
    static QString stored();

    // Stores NormalizePassword(password). The file is replaced atomically: on failure IniError
    // is thrown and the old password stays in place.
    static void change(const QString& password);
};

// A password as it is compared and stored: trimmed, letters a to z upper-cased.
QString NormalizePassword(const QString& typed);

// The cipher keeps only the low 8 bits of a character, so a password with characters above
// code 255 could be stored but never typed again at login.
bool IsStorablePassword(const QString& password);
