#include "Decimal.h"

#include <QRegularExpression>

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
    static const QRegularExpression pattern(
        QStringLiteral("^ *([+-]?)([0-9]*)(?:,([0-9]*))?(?:[eE]([+-]?[0-9]+))? *$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QString whole = match.captured(2);
    const bool hasComma = match.capturedStart(3) >= 0;
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && !hasComma) return std::nullopt; // a lone sign or nothing at all

    const QString digits = (whole + fraction).isEmpty() ? QStringLiteral("0") : whole + fraction;
    mpq_class value(mpz_class(digits.toStdString(), 10), powerOfTen(static_cast<unsigned long>(fraction.size())));
    if (match.capturedStart(4) >= 0) {
        bool ok = false;
        const int exponent = match.captured(4).toInt(&ok);
        if (!ok || exponent > 4000 || exponent < -4000) return std::nullopt;
        const mpq_class scale(powerOfTen(static_cast<unsigned long>(std::abs(exponent))));
        if (exponent >= 0)
            value *= scale;
        else
            value /= scale;
    }
    value.canonicalize();
    if (match.captured(1) == u"-") value = -value;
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
