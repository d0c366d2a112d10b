/*
 * Pins both directions of the Italian month lookup, the list of day texts and the joining of typed
 * day, month and year into one date text.
 */
#include <common/MonthNames.h>

#include <gtest/gtest.h>

TEST(MonthNames, NamesAndNumbersGoTogether)
{
    ASSERT_EQ(MonthNames().size(), 12);
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(MonthNumber(MonthName(month)), month);
    EXPECT_EQ(MonthName(1), QStringLiteral("Gennaio"));
    EXPECT_EQ(MonthName(12), QStringLiteral("Dicembre"));
    EXPECT_EQ(MonthName(0), QString());
    EXPECT_EQ(MonthName(13), QString());
    EXPECT_EQ(DayItems().size(), 31);
    EXPECT_EQ(DayItems().front(), QStringLiteral("01"));
    EXPECT_EQ(DayItems().back(), QStringLiteral("31"));
}

TEST(MonthNames, MonthTextsAreFoldedAndTrimmed)
{
    struct Case
    {
        const char* text;
        int month;
    };
    // A name matches only whole, after trimming and folding case: Mar, Marzo x and 03 give 0, the
    // answer for no month.
    const Case cases[] = {
        {"Marzo", 3}, {"marzo", 3}, {"  MARZO \t", 3}, {"settembre", 9},
        {"Mar", 0},   {"", 0},      {"Marzo x", 0},    {"03", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthNumber(QString::fromUtf8(c.text)), c.month) << c.text;
}

TEST(MonthNames, DayMonthAndYearMakeADateText)
{
    EXPECT_EQ(DayMonthYearText(QStringLiteral("05"), QStringLiteral("Marzo"), QStringLiteral("2024")),
              QStringLiteral("05/03/2024"));
    // The parts are trimmed and joined without asking the calendar, so 31 febbraio passes; an
    // unknown month such as Marz empties the result.
    EXPECT_EQ(DayMonthYearText(QStringLiteral(" 31 "), QStringLiteral("febbraio"), QStringLiteral(" 2024")),
              QStringLiteral("31/02/2024"));
    EXPECT_EQ(DayMonthYearText(QStringLiteral("05"), QStringLiteral("Marz"), QStringLiteral("2024")),
              QString());
}
