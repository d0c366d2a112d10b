#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Records and exported files are in the Windows ANSI code page (Windows-1252).
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(QByteArrayView bytes);
// Appends the decoded bytes to `text` (a list line is built without a string per field).
void AppendWindows1252(QString& text, QByteArrayView bytes);

// The code page maps each of its 256 codes to one character and back. Lists decode and compare
// through this table, taken once from the system's converter, so a record field costs a table
// look-up per character.
struct Windows1252Table
{
    static const Windows1252Table& get();
    // The character of a code.
    QChar character(unsigned char code) const { return QChar(m_characters[code]); }
    // The code of a character, or -1 when the code page has none for it.
    int code(QChar c) const
    {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u; // the same code in both
        return lookUp(u);
    }

private:
    Windows1252Table();
    int lookUp(char16_t u) const;
    char16_t m_characters[256];
};
