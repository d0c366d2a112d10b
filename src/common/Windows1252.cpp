#include "Windows1252.h"

#include "TextHelpers.h"

#include <QList>
#include <QStringDecoder>
#include <stdexcept>

namespace {

std::string describe(const QString& name, const QString& character)
{
    const char32_t point = character.isEmpty() ? 0 : character.toUcs4().value(0);
    std::string text = "character U+" + QString::number(point, 16).toUpper().rightJustified(4, u'0').toStdString() +
                       " has no Windows-1252 code";
    if (!name.isEmpty()) text += " (" + name.toStdString() + ")";
    return text;
}

} // namespace

NotWindows1252::NotWindows1252(QString name, QString character)
    : std::runtime_error(describe(name, character)), m_name(std::move(name)), m_character(std::move(character))
{
}

QString NotWindows1252Text(const QString& character)
{
    return QStringLiteral("Attenzione: il carattere \"%1\" non può essere memorizzato dal programma.\r\n\r\n"
                          "Sostituirlo con un altro carattere e ripetere l'operazione.")
        .arg(MessageCharacter(character));
}

QString FirstNotWindows1252(QStringView text)
{
    const Windows1252Table& table = Windows1252Table::get();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (table.code(c) >= 0) continue;
        // A character beyond the basic plane is a pair of halves: name both, never half of it.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        return text.mid(i, pair ? 2 : 1).toString();
    }
    return {};
}

QByteArray ToWindows1252(QStringView text)
{
    const Windows1252Table& table = Windows1252Table::get();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        const int code = table.code(c);
        if (code < 0) throw NotWindows1252(QString(), FirstNotWindows1252(text));
        *out++ = static_cast<char>(code);
    }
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
    // The replacement character stands for the codes the code page leaves undefined, if the
    // converter gives it: it is no character of the code page.
    if (u == 0xFFFD) return -1;
    for (int code = 0x80; code < 0xA0; ++code)
        if (m_characters[code] == u) return code;
    return -1;
}
