#include "Decimal.h"

namespace {

mpz_class powerOfTen(unsigned long exponent)
{
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, exponent);
    return result;
}

// Integer part of |value| * 10^decimals rounded half away from zero, with the sign apart.
mpz_class scaledMagnitude(const mpq_class& value, int decimals)
{
    const mpq_class scaled = abs(value) * mpq_class(powerOfTen(static_cast<unsigned long>(decimals)));
    mpz_class twice = scaled.get_num() * 2 + scaled.get_den();
    mpz_class denominator = scaled.get_den() * 2;
    mpz_class result;
    mpz_fdiv_q(result.get_mpz_t(), twice.get_mpz_t(), denominator.get_mpz_t());
    return result;
}

// Digits of magnitude with the comma placed `decimals` from the right.
QString placeComma(const mpz_class& magnitude, int decimals, bool negative)
{
    QString digits = QString::fromStdString(magnitude.get_str());
    if (decimals > 0) {
        if (digits.size() <= decimals) digits = QString(decimals - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - decimals, u',');
    }
    if (negative && magnitude != 0) digits.prepend(u'-');
    return digits;
}

} // namespace

std::optional<Decimal> Decimal::fromText(const QString& text)
{
    // Read by hand in one pass: a pattern with blanks on both sides backtracks over long runs of
    // blanks, and "$" would let a final line feed through.
    const qsizetype size = text.size();
    qsizetype at = 0;
    const auto isDigit = [&](qsizetype i) { return i < size && text.at(i) >= u'0' && text.at(i) <= u'9'; };
    const auto digitsFrom = [&](qsizetype from) {
        qsizetype i = from;
        while (isDigit(i))
            ++i;
        return i;
    };
    while (at < size && text.at(at) == u' ')
        ++at;
    bool negative = false;
    if (at < size && (text.at(at) == u'+' || text.at(at) == u'-')) negative = text.at(at++) == u'-';
    const qsizetype wholeEnd = digitsFrom(at);
    QString digits = text.mid(at, wholeEnd - at);
    at = wholeEnd;
    const bool hasComma = at < size && text.at(at) == u',';
    qsizetype fractionSize = 0;
    if (hasComma) {
        const qsizetype fractionEnd = digitsFrom(++at);
        fractionSize = fractionEnd - at;
        digits += text.mid(at, fractionSize);
        at = fractionEnd;
    }
    if (digits.isEmpty() && !hasComma) return std::nullopt; // a lone sign or nothing at all
    std::optional<int> exponent;
    if (at < size && (text.at(at) == u'e' || text.at(at) == u'E')) {
        const qsizetype signAt = at + 1;
        const qsizetype from =
            signAt < size && (text.at(signAt) == u'+' || text.at(signAt) == u'-') ? signAt + 1 : signAt;
        const qsizetype end = digitsFrom(from);
        if (end == from) return std::nullopt;
        bool ok = false;
        const int value = text.mid(signAt, end - signAt).toInt(&ok);
        if (!ok || value > 4000 || value < -4000) return std::nullopt;
        exponent = value;
        at = end;
    }
    while (at < size && text.at(at) == u' ')
        ++at;
    if (at != size) return std::nullopt;

    if (digits.isEmpty()) digits = QStringLiteral("0");
    mpq_class value(mpz_class(digits.toStdString(), 10),
                    powerOfTen(static_cast<unsigned long>(fractionSize)));
    if (exponent) {
        const mpq_class scale(powerOfTen(static_cast<unsigned long>(std::abs(*exponent))));
        if (*exponent >= 0)
            value *= scale;
        else
            value /= scale;
    }
    value.canonicalize();
    if (negative) value = -value;
    return Decimal(value);
}

Decimal Decimal::fromTextOr(const QString& text, const Decimal& fallback)
{
    return fromText(text).value_or(fallback);
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals < 0) decimals = 0;
    mpz_class magnitude = scaledMagnitude(m_value, decimals);
    if (sgn(m_value) < 0) magnitude = -magnitude;
    return Decimal(mpq_class(magnitude, powerOfTen(static_cast<unsigned long>(decimals))));
}

QString Decimal::toFixed(int decimals) const
{
    if (decimals < 0) decimals = 0;
    return placeComma(scaledMagnitude(m_value, decimals), decimals, sgn(m_value) < 0);
}

QString Decimal::toText() const
{
    if (isZero()) return QStringLiteral("0");
    // Position of the first significant digit decides how many decimals 15 significant digits allow.
    const mpz_class integerPart = abs(m_value.get_num()) / m_value.get_den();
    int decimals = 0;
    if (integerPart != 0) {
        const int integerDigits = static_cast<int>(integerPart.get_str().size());
        decimals = std::max(0, 15 - integerDigits);
    } else {
        mpq_class probe = abs(m_value);
        int leadingZeros = 0;
        while (probe < 1) {
            probe *= 10;
            ++leadingZeros;
        }
        decimals = leadingZeros - 1 + 15;
    }
    QString text = toFixed(decimals);
    if (text.contains(u',')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u',')) text.chop(1);
    }
    if (text == u"-0") text = QStringLiteral("0");
    return text;
}

std::optional<QString> Decimal::toExactText() const
{
    // A decimal text ends only when the denominator holds no prime but 2 and 5; it then needs as
    // many decimals as the larger of the two powers, the last of them never a 0.
    mpz_class rest = m_value.get_den();
    int twos = 0;
    int fives = 0;
    while (mpz_divisible_ui_p(rest.get_mpz_t(), 2)) {
        rest /= 2;
        ++twos;
    }
    while (mpz_divisible_ui_p(rest.get_mpz_t(), 5)) {
        rest /= 5;
        ++fives;
    }
    if (rest != 1) return std::nullopt;
    return toFixed(std::max(twos, fives));
}
