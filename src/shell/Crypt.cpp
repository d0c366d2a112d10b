/*
 * Turns a password into hexadecimal text and back. Both directions step through the same keys
 * because each next key comes from the cipher byte, which both have at hand, so a change in
 * nextKey must serve both.
 */
#include "Crypt.h"

namespace {

std::uint16_t nextKey(std::uint16_t key, std::uint8_t cipherByte)
{
    // Unsigned 32-bit arithmetic: the product overflows a signed int, and only the low 16 bits count.
    const std::uint32_t sum = std::uint32_t(key) + cipherByte;
    return static_cast<std::uint16_t>(sum * PasswordCipher::Multiplier + PasswordCipher::Addend);
}

// Returns -1 for anything but a hexadecimal digit; the caller must test for it before combining
// the two halves.
int hexValue(QChar digit)
{
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

} // namespace

QString DecipherPassword(const QString& stored)
{
    const qsizetype count = stored.size() / 2;
    QString password;
    password.reserve(count);
    std::uint16_t key = PasswordCipher::StartKey;
    for (qsizetype i = 0; i < count; ++i) {
        const int high = hexValue(stored[2 * i]);
        const int low = hexValue(stored[2 * i + 1]);
        if (high < 0 || low < 0)
            throw PasswordFormatError("not a hexadecimal pair: " + stored.mid(2 * i, 2).toStdString());
        const auto cipherByte = static_cast<std::uint8_t>(high * 16 + low);
        password += QChar(char16_t(cipherByte ^ (key >> 8)));
        key = nextKey(key, cipherByte);
    }
    return password;
}

QString EncipherPassword(const QString& password)
{
    static const char digits[] = "0123456789ABCDEF";
    QString stored;
    stored.reserve(password.size() * 2);
    std::uint16_t key = PasswordCipher::StartKey;
    for (const QChar character : password) {
        // Only the key's high byte is XOR-ed in. For "AA": 0x41 ^ 0x4B = 0x0A, the key becomes
        // 0x63CA, then 0x41 ^ 0x63 = 0x22, giving "0A22". Equal characters can thus get different
        // pairs.
        const auto cipherByte = static_cast<std::uint8_t>((character.unicode() & 0xFF) ^ (key >> 8));
        stored += QLatin1Char(digits[cipherByte >> 4]);
        stored += QLatin1Char(digits[cipherByte & 0x0F]);
        key = nextKey(key, cipherByte);
    }
    return stored;
}
