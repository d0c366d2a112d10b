/*
 * Fixes how decimal numbers are read from text, rounded, divided and printed, with the comma as
 * separator whatever the locale. Many cases go from text to value and back to text, so reading and
 * printing are checked together. Three printed forms are kept apart: toText shortens long
 * fractions, toFixed gives a set number of decimals, and toExactText gives every digit or nothing.
 */
#include <common/DateText.h>
#include <common/Decimal.h>

#include <QElapsedTimer>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
// value() throws when the text is not a number, so a mistyped literal cannot pass as zero.
Decimal D(const char* text) { return Decimal::fromText(QString::fromUtf8(text)).value(); }
} // namespace

// A lone comma reads as 0, but a lone sign or an empty text is no number. A point is refused even
// as a thousands mark.
TEST(Decimal, ParsesTheProgramNumberText)
{
    struct Case
    {
        const char* text;
        const char* printed; // nullptr: not a number
    };
    // Only spaces surround a number: a final line feed or a tab is not a blank.
    const Case cases[] = {
        {"1,5", "1,5"},     {" 12 ", "12"},      {",5", "0,5"},          {"5,", "5"},    {",", "0"},
        {"-0,25", "-0,25"}, {"+3", "3"},         {"1,5E3", "1500"},      {"15e-1", "1,5"}, {"007", "7"},
        {"", nullptr},      {"   ", nullptr},    {"-", nullptr},         {"1,2,3", nullptr}, {"1.5", nullptr},
        {"1 5", nullptr},   {"abc", nullptr},    {"1.000,00", nullptr},  {"5\n", nullptr}, {"\t5", nullptr},
        {"5\r", nullptr},   {"1E", nullptr},     {"1E+", nullptr},       {"E5", nullptr},  {"1e+3", "1000"},
        {",E2", "0"},       {"-,5", "-0,5"},     {"1E4001", nullptr},
    };
    for (const Case& c : cases) {
        const auto value = Decimal::fromText(QString::fromUtf8(c.text));
        if (!c.printed)
            EXPECT_FALSE(value.has_value()) << c.text;
        else
            EXPECT_EQ(value.value().toText(), QString::fromUtf8(c.printed)) << c.text;
    }
}

TEST(Decimal, ReadsLongRunsOfBlanksInLinearTime)
{
    // A pattern with blanks on both sides took seconds on such texts.
    const QString blanks(100000, u' ');
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(Decimal::fromText(blanks + QStringLiteral("5") + blanks), Decimal(5));
    EXPECT_FALSE(Decimal::fromText(blanks + QStringLiteral("x")).has_value());
    EXPECT_FALSE(Decimal::fromText(blanks + QStringLiteral("5") + blanks + QStringLiteral("x")).has_value());
    EXPECT_FALSE(Decimal::fromText(blanks).has_value());
    // The limit in milliseconds covers all four readings together, the longest over 200000
    // characters.
    EXPECT_LT(timer.elapsed(), 500);
}

TEST(Decimal, RoundsHalfAwayFromZeroOnTheExactValue)
{
    struct Case
    {
        const char* value;
        int decimals;
        const char* expected;
    };
    // In binary floating point 1,005 lies just below the half and would give 1,00. Decimals below
    // zero act as zero, so -2,5 at -1 gives -3, and a negative value rounded to nothing loses its
    // sign.
    const Case cases[] = {
        {"2,5", 0, "3"},        {"0,125", 2, "0,13"},   {"1,25", 1, "1,3"},      {"1,005", 2, "1,01"},
        {"2,675", 2, "2,68"},   {"0,10615", 4, "0,1062"}, {"-0,125", 2, "-0,13"}, {"-2,5", 0, "-3"},
        {"-2,6", 0, "-3"},      {"-2,4", 0, "-2"},      {"-2", 0, "-2"},         {"-1,3", 1, "-1,3"},
        {"-2,5", -1, "-3"},     {"0,00004", 4, "0"},    {"-0,00004", 4, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfUp(D(c.value), c.decimals).toText(), QString::fromUtf8(c.expected))
            << c.value << " at " << c.decimals;
    EXPECT_EQ(D("-1,2").toFixed(2), "-1,20");
}

TEST(Decimal, PrintsFifteenSignificantDigitsWithoutExponent)
{
    EXPECT_EQ((D("0,1") + D("0,2")).toText(), "0,3");
    EXPECT_EQ((Decimal(1) / Decimal(3)).toText(), "0,333333333333333");
    EXPECT_EQ((Decimal(2) / Decimal(3)).toText(), "0,666666666666667");
    EXPECT_EQ(D("1E15").toText(), "1000000000000000");
    EXPECT_EQ(D("1,5E-5").toText(), "0,000015");
    // The fifteen digits limit fractions only: all 18 digits of a whole number are printed.
    EXPECT_EQ(D("123456789012345678").toText(), "123456789012345678");
    const QString longText = QStringLiteral("98765432109876543210,123456789");
    EXPECT_EQ(Decimal::fromText(longText)->toFixed(9), longText);
}

// A value to be stored is printed to its last digit, however many, or not at all.
TEST(Decimal, PrintsEveryDigitForAValueToStore)
{
    // The first result has 16 significant digits, one more than toText would keep; it would print
    // 123456789012.
    const std::pair<Decimal, const char*> cases[] = {
        {D("123456789012") - D("0,0001"), "123456789011,9999"},
        {D("99999999999999") + D("0,95"), "99999999999999,95"},
        {D("1E-20"), "0,00000000000000000001"},
        {D("-2,50"), "-2,5"},
        {D("1E20"), "100000000000000000000"},
        {D("-0"), "0"},
        {Decimal(1) / Decimal(80), "0,0125"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.toExactText(), QString::fromUtf8(text)) << text;
    // No decimal text ends a third or a seventh.
    EXPECT_EQ((Decimal(1) / Decimal(3)).toExactText(), std::nullopt);
    // 70 keeps a factor 7 beside 2 and 5, so its fraction never ends, while 80 has only twos and a
    // five and ends at 0,0125.
    EXPECT_EQ((Decimal(1) / Decimal(70)).toExactText(), std::nullopt);
}

TEST(Decimal, IgnoresTheSystemLocale)
{
    // A default-constructed QLocale takes the default in force, so it must be read before the
    // change below.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(D("1,5"), Decimal(3) / Decimal(2));
    EXPECT_FALSE(Decimal::fromText("1.5").has_value());
    EXPECT_EQ((Decimal(3) / Decimal(2)).toText(), "1,5");
    EXPECT_EQ(ParseDateText("31/12/2024"), QDate(2024, 12, 31));
    EXPECT_EQ(DateToText(QDate(2024, 1, 2)), "02/01/2024");
    // The default locale belongs to the whole process and would otherwise reach later tests.
    QLocale::setDefault(saved);
}

TEST(Decimal, DivisionByZeroThrows)
{
    EXPECT_THROW(Decimal(5) / Decimal(), DivisionByZero);
    // The divisor becomes zero only by calculation, -100 + 100, and zero over zero throws as well.
    EXPECT_THROW(D("0") / (D("-100") + Decimal(100)), DivisionByZero);
    EXPECT_THROW(Decimal() / D("0,00"), DivisionByZero);
    EXPECT_EQ(Decimal() / Decimal(7), Decimal());
}
