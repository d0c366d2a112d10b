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
        {"005/3/2025", ""},
        {"5/3/025", ""},
        {"\xB9/3/2025", ""},
        {"0/3/2025", ""},
        {"5/3/0000", ""},
    };
    // A record's stored bytes read as the decoded text does.
    for (const auto& [text, shown] : dates) {
        EXPECT_EQ(DateToText(ParseDateText(text)), shown) << text;
        EXPECT_EQ(DateToText(ParseStoredDate(QByteArrayView(text))), shown) << text;
    }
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

// A message names a character it quotes by its code when the character cannot be seen or would
// change the message around it, and shows any other whole.
TEST(TextHelpers, MessageCharacter)
{
    const std::pair<char32_t, const char*> cases[] = {
        {U'a', "a"},
        {0x00E8, "è"},
        {0x00A0, "\u00A0"},      // a blank, seen as one
        {0x1F600, "\U0001F600"}, // an emoji: one character, both halves
        {0x000A, "U+000A"},      // control
        {0x0085, "U+0085"},
        {0x202E, "U+202E"},   // format: turns the text around
        {0x00AD, "U+00AD"},   // format, in the code page
        {0xE0041, "U+E0041"}, // format, beyond the first plane
        {0x2028, "U+2028"},   // line and paragraph separators
        {0x2029, "U+2029"},
        {0x034F, "U+034F"}, // default-ignorable: drawn as nothing
        {0x180B, "U+180B"},
        {0x180A, "\u180A"}, // its neighbour is seen
        {0x2065, "U+2065"},
        {0x2070, "\u2070"},
        {0x3164, "U+3164"},
        {0xFE0F, "U+FE0F"},
        {0xFFA0, "U+FFA0"},
        {0xFFF8, "U+FFF8"},
        {0x1D17A, "U+1D17A"},
        {0xE0FFF, "U+E0FFF"},
        {0xD83D, "U+D83D"}, // half of a pair stands for nothing
    };
    for (const auto& [c, named] : cases)
        EXPECT_EQ(MessageCharacter(c), QString::fromUtf8(named)) << std::hex << uint(c);
    // From a text: its first character, whole.
    EXPECT_EQ(MessageCharacter(QStringView(u"\U0001F600x")), QStringLiteral("\U0001F600"));
    EXPECT_EQ(MessageCharacter(QStringView(u"\u202Ex")), QStringLiteral("U+202E"));
    EXPECT_EQ(MessageCharacter(QString(QChar(0xD83D))), QStringLiteral("U+D83D"));
    EXPECT_EQ(MessageCharacter(QString()), QString());
}
