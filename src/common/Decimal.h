#pragma once

#include <QString>
#include <gmpxx.h>
#include <optional>
#include <stdexcept>

// A division by zero: a caller that divides checks the divisor first, so this is a fault in
// the program, never a value to show.
class DivisionByZero : public std::domain_error
{
public:
    DivisionByZero() : std::domain_error("decimal division by zero") {}
};

// An exact decimal amount, quantity, rate or percentage. Held as a GMP rational so that sums,
// products and rounding never meet the binary representation errors of floating point.
class Decimal
{
public:
    Decimal() = default;
    Decimal(long value) : m_value(value) {}
    Decimal(int value) : m_value(value) {}
    explicit Decimal(const mpq_class& value) : m_value(value) { m_value.canonicalize(); }

    // Reads the number text of the program: spaces around, optional sign, digits with at most
    // one "," as decimal separator (",5" and "5," are valid), optional exponent "E[+-]digits".
    // Nothing else: no point, no thousands separator, no line feed or tab. Linear in the text.
    static std::optional<Decimal> fromText(const QString& text);
    // As fromText, or zero when the text is not a number.
    static Decimal fromTextOr(const QString& text, const Decimal& fallback = Decimal());

    // Rounds to n decimals, an exact half away from zero (1,005 -> 1,01; -2,5 -> -3).
    // A negative n counts as 0.
    Decimal rounded(int decimals) const;

    // The shortest text showing the value to 15 significant digits: comma separator, no
    // trailing zeros, no thousands separator, never exponent notation ("0", "12,5", "-0,25").
    // For showing a value; a value to be stored takes toExactText.
    QString toText() const;
    // Every digit of the value in the same form ("123456789011,9999"), however many; nothing for
    // a value no decimal text ends (1/3).
    std::optional<QString> toExactText() const;
    // Exactly n decimals after rounding ("12,50" for n = 2).
    QString toFixed(int decimals) const;

    bool isZero() const { return sgn(m_value) == 0; }
    bool isNegative() const { return sgn(m_value) < 0; }
    bool isWhole() const { return m_value.get_den() == 1; }
    const mpq_class& value() const { return m_value; }

    friend Decimal operator+(const Decimal& a, const Decimal& b) { return Decimal(mpq_class(a.m_value + b.m_value)); }
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return Decimal(mpq_class(a.m_value - b.m_value)); }
    friend Decimal operator*(const Decimal& a, const Decimal& b) { return Decimal(mpq_class(a.m_value * b.m_value)); }
    // Throws DivisionByZero when b is zero: a made-up result would be written as a real amount.
    friend Decimal operator/(const Decimal& a, const Decimal& b)
    {
        if (b.isZero()) throw DivisionByZero();
        return Decimal(mpq_class(a.m_value / b.m_value));
    }
    Decimal operator-() const { return Decimal(mpq_class(-m_value)); }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return a.m_value == b.m_value; }
    friend auto operator<=>(const Decimal& a, const Decimal& b) { return cmp(a.m_value, b.m_value) <=> 0; }

private:
    mpq_class m_value;
};

// Same rounding as Decimal::rounded, under the name the windows use.
inline Decimal RoundHalfUp(const Decimal& x, int decimals) { return x.rounded(decimals); }
