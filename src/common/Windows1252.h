#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <stdexcept>

// A text holds a character the code page has no code for. Nothing is ever substituted for such a
// character: it would reach the disk as byte 0x1A and come back as nothing.
class NotWindows1252 : public std::runtime_error
{
public:
    // `name`: the record field or settings key the text was meant for (may be empty).
    NotWindows1252(QString name, QString character);
    const QString& name() const { return m_name; }
    // The character as one whole code point ("Ł", an emoji as its pair of halves).
    const QString& character() const { return m_character; }

private:
    QString m_name;
    QString m_character;
};

// What a window shows when a text it would store holds `character`, which the code page lacks
// (named by its code when it cannot be seen).
QString NotWindows1252Text(const QString& character);

// The first character of `text` without a code in the code page, as a whole code point; empty
// when the code page holds every character of it.
QString FirstNotWindows1252(QStringView text);
inline bool IsWindows1252(QStringView text) { return FirstNotWindows1252(text).isEmpty(); }

// Records and exported files are in the Windows ANSI code page (Windows-1252). Throws
// NotWindows1252 (without a name) for a character the code page has no code for.
QByteArray ToWindows1252(QStringView text);
QString FromWindows1252(QByteArrayView bytes);
// Appends the decoded bytes to `text` (a list line is built without a string per field).
void AppendWindows1252(QString& text, QByteArrayView bytes);

// The code page maps each of its 256 codes to one character and back. Lists decode and compare
// through this table, taken once from the system's converter, so a record field costs a table
// look-up per character; every encoding of the program goes through it too.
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
