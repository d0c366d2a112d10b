#include <common/DecimalText.h>

#include <gtest/gtest.h>

namespace {
QString T(const char* text)
{
    return QString::fromUtf8(text);
}
} // namespace

TEST(DecimalText, NormalizeRoundsExactlyAndPadsToTwoDecimals)
{
    struct Case
    {
        const char* text;
        int decimals;
        const char* emptyResult;
        const char* expected;
    };
    const Case cases[] = {
        // Amounts kept with 4 decimals, an empty field becomes "0,00".
        {"", 4, "0,00", "0,00"},
        {"12", 4, "0,00", "12,00"},
        {"12,5", 4, "0,00", "12,50"},
        {"12,345", 4, "0,00", "12,345"},
        {"12,34567", 4, "0,00", "12,3457"},
        {",5", 4, "0,00", "0,50"},
        {"5,", 4, "0,00", "5,00"},
        {",", 4, "0,00", "0,00"},
        {"1,2,3", 4, "0,00", "0,00"},
        {"1.5", 4, "0,00", "0,00"},
        {"abc", 4, "0,00", "0,00"},
        {"007", 4, "0,00", "7,00"},
        {"0,00004", 4, "0,00", "0,00"},
        {" 12 ", 4, "0,00", "12,00"},
        {"-1,2", 4, "0,00", "-1,20"},
        // Two decimals: the exact value is rounded, half away from zero.
        {"12,345", 2, "0,00", "12,35"},
        {"2,675", 2, "0,00", "2,68"},
        {"1,005", 2, "0,00", "1,01"},
        {"-2,675", 2, "0,00", "-2,68"},
        {"-0,004", 2, "0,00", "0,00"},
        // Fields that may stay empty.
        {"", 2, "", ""},
        {"   ", 2, "", ""},
        {"3", 2, "", "3,00"},
        {"x", 2, "", "0,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeDecimalText(T(c.text), c.decimals, T(c.emptyResult)), T(c.expected))
            << '"' << c.text << "\" at " << c.decimals;
}

TEST(DecimalText, CalculationResultsArePaddedAndNeverInExponentForm)
{
    EXPECT_EQ(NormalizeDecimalValue(Decimal(10), 2), "10,00");
    EXPECT_EQ(NormalizeDecimalValue(Decimal(1) / Decimal(3), 4), "0,3333");
    EXPECT_EQ(NormalizeDecimalValue(Decimal(5) / Decimal(2), 2), "2,50");
    EXPECT_EQ(NormalizeDecimalValue(*Decimal::fromText("-0,61"), 4), "-0,61");
    EXPECT_EQ(NormalizeDecimalValue(*Decimal::fromText("-0,004"), 2), "0,00");
    // Every digit is kept, beyond the 15 significant digits of a plain number text.
    EXPECT_EQ(NormalizeDecimalValue(*Decimal::fromText("1234567890123,45675"), 4), "1234567890123,4568");
    // A result of 10^15 or more stays a readable number a later exit can convert.
    const QString big = NormalizeDecimalValue(*Decimal::fromText("1E15"), 2);
    EXPECT_EQ(big, "1000000000000000,00");
    EXPECT_EQ(NormalizeDecimalText(big, 2, "0,00"), big);
}

TEST(DecimalText, RoundKeepsFourDecimalsWithoutPadding)
{
    struct Case
    {
        const char* text;
        const char* fallback;
        bool emptyTakesFallback;
        const char* expected;
    };
    const Case cases[] = {
        {"2", "", false, "2"},      {"2,50", "", false, "2,5"},         {"1,23456", "", false, "1,2346"},
        {",", "", false, "0"},      {"1,2,3", "", false, ""},   // document rows: unreadable text empties the
                                                                // field
        {"1,2,3", "0", false, "0"},                             // article pickers
        {"", "0", false, ""},       {"   ", "0", false, "   "}, // an empty field is left as it is
        {"", "0", true, "0"},       {"-0,00005", "", false, "-0,0001"},
        {"5\n", "0", false, "0"},   // rounded once, to the decimals 15 significant digits leave:
        {"123456789012,00049", "", false, "123456789012"},
        {"12345678901,00049", "", false, "12345678901,0005"},
        {"99999999999,99996", "", false, "100000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundDecimalText(T(c.text), T(c.fallback), c.emptyTakesFallback), T(c.expected))
            << '"' << c.text << '"';
}

TEST(DecimalText, WholeRoundsToUnitsWithFallback)
{
    struct Case
    {
        const char* text;
        const char* fallback;
        const char* expected;
    };
    const Case cases[] = {
        {"", "0", "0"},    {"", "1", "1"},  {"2,5", "0", "3"},   {"2,4", "0", "2"},   {",5", "0", "1"},
        {"007", "0", "7"}, {",", "1", "0"}, {"1,2,3", "1", "1"}, {"-2,5", "0", "-3"}, {"x", "0", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeWholeText(T(c.text), T(c.fallback)), T(c.expected)) << '"' << c.text << '"';
}
