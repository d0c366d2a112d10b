/*
 * Checks that enciphering a password and deciphering the stored text undo each other, and how
 * malformed stored text is treated. Each character becomes two hexadecimal digits, so stored text
 * is twice as long as the password.
 */
#include <shell/Crypt.h>

#include <gtest/gtest.h>

// Vectors made by a separate implementation of the cipher: they pin the constants and that the
// key advances with the cipher byte in both directions.
TEST(PasswordCipher, MatchesReferenceVectors)
{
    // The second case shows the key moving: three equal letters give 0A, 22 and 0D. The third
    // covers accented letters, a zero character and 0xFF.
    const struct
    {
        QString password;
        QString stored;
    } cases[] = {
        {QStringLiteral("PERGOLABRUMOSA"), QStringLiteral("1BA04AB4E410F5338DD2E3510657")},
        {QStringLiteral("AAA"), QStringLiteral("0A220D")},
        {QString::fromUtf8("àé") + QChar(0) + QChar(0xFF) + QStringLiteral(" z"),
         QStringLiteral("AB0D240B9C42")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncipherPassword(c.password), c.stored);
        EXPECT_EQ(DecipherPassword(c.stored), c.password);
        EXPECT_EQ(DecipherPassword(c.stored.toLower()), c.password) << "hex digits are read in either case";
    }
}

TEST(PasswordCipher, RoundTripsEveryByteAndLongPasswords)
{
    QString everyByte;
    for (int code = 0; code < 256; ++code)
        everyByte += QChar(code);
    // 256 + 256 + 4 = 516 characters, stored as 1032 digits.
    const QString longPassword = everyByte + everyByte + QStringLiteral("FINE");
    for (const QString& password : {QString(), everyByte, longPassword}) {
        const QString stored = EncipherPassword(password);
        EXPECT_EQ(stored.size(), 2 * password.size());
        EXPECT_EQ(DecipherPassword(stored), password);
    }
}

TEST(PasswordCipher, IgnoresLastOddDigit)
{
    const QString stored = EncipherPassword(QStringLiteral("PERGOLA"));
    EXPECT_EQ(DecipherPassword(stored + u'7'), QStringLiteral("PERGOLA"));
    // A lone character forms no pair, so it is dropped unread and does not throw, though G is no
    // hexadecimal digit.
    EXPECT_EQ(DecipherPassword(QStringLiteral("G")), QString());
}

TEST(PasswordCipher, RejectsPairsThatAreNotHexadecimal)
{
    // Signs, blanks and the 0x prefix are things a lenient number parser would accept; "1B 0"
    // fails on its second pair, " 0".
    for (const char* stored : {"1BA0G1", "1B 0", "+1", "0x", "1BA04AB4E410F5338DD2E35106 7"})
        EXPECT_THROW(DecipherPassword(QLatin1String(stored)), PasswordFormatError) << stored;
}

TEST(PasswordCipher, KeepsOnlyTheLowByteOfWideCharacters)
{
    // 0x0141 keeps only 0x41, which is the letter A.
    EXPECT_EQ(EncipherPassword(QString(QChar(0x0141))), EncipherPassword(QStringLiteral("A")));
}
