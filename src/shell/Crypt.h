#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

// The cipher of the stored password: a 16-bit running key XOR-ed into each character's low byte,
// written as two upper-case hexadecimal digits per character. The three constants below must
// match the ones the installed password file was made with.
namespace PasswordCipher {
inline constexpr std::uint16_t StartKey = 0x4B1D;
inline constexpr std::uint16_t Multiplier = 0x9E37;
inline constexpr std::uint16_t Addend = 0x2C69;
} // namespace PasswordCipher

// A stored password that is not made of hexadecimal pairs.
class PasswordFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Deciphers the stored text; a last odd digit is ignored. Throws PasswordFormatError on a pair
// that is not hexadecimal. The result holds characters with codes 0 to 255.
QString DecipherPassword(const QString& stored);
// Enciphers the low 8 bits of every character.
QString EncipherPassword(const QString& password);
