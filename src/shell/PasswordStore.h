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

    // Whether `typed` is the stored password `stored` (an empty one matches nothing).
    static bool matches(const QString& stored, const QString& typed);

    // Stores NormalizePassword(password) when `oldPassword` matches the password the file holds
    // as it is read in the same hold of its lock as the write: of two workstations changing the
    // password at once, the second finds the first one's and is refused, instead of replacing it
    // unseen. False, with nothing written, when it does not match. The file is replaced
    // atomically: on failure IniError is thrown and the old password stays in place.
    static bool change(const QString& oldPassword, const QString& password);
};

// A password as it is compared and stored: trimmed, letters a to z upper-cased.
QString NormalizePassword(const QString& typed);

// The cipher keeps only the low 8 bits of a character, so a password with characters above
// code 255 could be stored but never typed again at login.
bool IsStorablePassword(const QString& password);
