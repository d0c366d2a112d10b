#include "Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

QByteArray ToWindows1252(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

QString FromWindows1252(QByteArrayView bytes)
{
    QString text;
    AppendWindows1252(text, bytes);
    return text;
}

void AppendWindows1252(QString& text, QByteArrayView bytes)
{
    const Windows1252Table& table = Windows1252Table::get();
    const qsizetype start = text.size();
    text.resize(start + bytes.size());
    QChar* out = text.data() + start;
    for (const char byte : bytes)
        *out++ = table.character(static_cast<unsigned char>(byte));
}

const Windows1252Table& Windows1252Table::get()
{
    static const Windows1252Table table;
    return table;
}

Windows1252Table::Windows1252Table()
{
    QByteArray codes(256, '\0');
    for (int code = 0; code < 256; ++code)
        codes[code] = static_cast<char>(code);
    const QString characters = QStringDecoder("windows-1252").decode(codes);
    // Every code is one character of the basic plane; anything else would make the table wrong.
    if (characters.size() != 256) throw std::logic_error("the Windows-1252 converter is not one to one");
    for (int code = 0; code < 256; ++code) {
        m_characters[code] = characters.at(code).unicode();
        // code() relies on ASCII and the Latin-1 half standing at their own codes.
        if ((code < 0x80 || code >= 0xA0) && m_characters[code] != code)
            throw std::logic_error("the Windows-1252 converter moves a Latin-1 character");
    }
}

int Windows1252Table::lookUp(char16_t u) const
{
    for (int code = 0x80; code < 0xA0; ++code)
        if (m_characters[code] == u) return code;
    return -1;
}
