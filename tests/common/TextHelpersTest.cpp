#include <common/DateText.h>
#include <common/TextHelpers.h>

#include <gtest/gtest.h>

TEST(TextHelpers, CopySemantics)
{
    const QString abc = QStringLiteral("abc");
    EXPECT_EQ(LeftText(abc, 5), "abc");
    EXPECT_EQ(LeftText(abc, 0), "");
    EXPECT_EQ(RightText(abc, 2), "bc");
    EXPECT_EQ(RightText(abc, 9), "abc");
    EXPECT_EQ(RightText(abc, 0), "");
    EXPECT_EQ(MidText(abc, 0, 2), "ab");
    EXPECT_EQ(MidText(abc, 2, 9), "bc");
    EXPECT_EQ(MidText(abc, 4, 1), "");
}

TEST(TextHelpers, AllDigits)
{
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("00123"));
    for (const char* text : {"12 3", "-12", "1,5", "12a", "\xD9\xA3"}) EXPECT_FALSE(IsAllDigits(QString::fromUtf8(text))) << text;
}

TEST(TextHelpers, DateText)
{
    EXPECT_TRUE(IsDateText("31/12/2024"));
    EXPECT_TRUE(IsDateText("1/2/2024"));
    for (const char* text : {"31/02/2023", "29/02/2023", "", "abc", "2024-12-31", "31/12/24"}) EXPECT_FALSE(IsDateText(text)) << text;
    // Spaces around are read; anything else around, a final line feed included, is refused.
    const std::pair<const char*, const char*> dates[] = {
        {" 5/3/2025 ", "05/03/2025"},
        {"05/03/2025", "05/03/2025"},
        {"5/3/2025\n", ""},
        {"\t5/3/2025", ""},
        {"5/3/2025x", ""},
        {"5/3/20255", ""},
    };
    for (const auto& [text, shown] : dates)
        EXPECT_EQ(DateToText(ParseDateText(text)), shown) << text;
    const std::pair<const char*, const char*> times[] = {
        {"9:05", "09:05"}, {" 09:05 ", "09:05"}, {"9:05\n", ""}, {"25:00", ""}, {"9:5", ""}, {"\n9:05", ""},
    };
    for (const auto& [text, shown] : times)
        EXPECT_EQ(TimeToText(ParseTimeText(text)), shown) << text;
}

TEST(TextHelpers, TrimAndUpper)
{
    EXPECT_EQ(TrimText(QStringLiteral("\t  Rossi \r\n")), "Rossi");
    EXPECT_EQ(TrimText(QStringLiteral("  ")), "");
    EXPECT_EQ(UpperAscii(QStringLiteral("città è bella")), QStringLiteral("CITTà è BELLA"));
}
