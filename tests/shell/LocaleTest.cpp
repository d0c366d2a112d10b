#include <common/DateText.h>
#include <common/Decimal.h>

#include <QLocale>
#include <gtest/gtest.h>

// Numbers and dates are read the program's way whatever the user's regional settings say.
TEST(Locale, NumbersAndDatesIgnoreTheSystemLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto oneAndAHalf = Decimal::fromText(QStringLiteral("1,5"));
    const QDate lastDay = ParseDateText(QStringLiteral("31/12/2024"));
    QLocale::setDefault(previous);

    ASSERT_TRUE(oneAndAHalf.has_value());
    EXPECT_EQ(*oneAndAHalf, Decimal(3) / Decimal(2));
    EXPECT_EQ(lastDay, QDate(2024, 12, 31));
}
