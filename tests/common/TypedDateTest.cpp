#include <common/DateText.h>

#include <gtest/gtest.h>

namespace {

const QDate Around(2026, 12, 12);

// What a typed text names once the user presses Enter: a date only when the text is whole and
// the day exists.
TEST(TypedDate, OnlyAWholeTextOfARealDayIsADate)
{
    const std::pair<const char*, QDate> dates[] = {
        {"15/01/2025", {2025, 1, 15}},  {"15/1/2025", {2025, 1, 15}}, {"15012025", {2025, 1, 15}},
        {"1/1/2025", {2025, 1, 1}},     {"01/1/2025", {2025, 1, 1}},  {"29/02/2024", {2024, 2, 29}},
        {"13/12/2026", {2026, 12, 13}}, {"31122026", {2026, 12, 31}},
    };
    for (const auto& [typed, date] : dates)
        EXPECT_EQ(ReadTypedDate(QString::fromLatin1(typed), Around).date, date) << typed;

    // Impossible days, texts still incomplete, two-digit years, too many digits, stray characters.
    for (const char* typed :
         {"31/02/2025",  "29/02/2023", "15/13/2025",  "00/01/2025",  "15/00/2025",  "0/1/2025",  "15/01",
          "15",          "",           "15/01/",      "15/01/25",    "15/01/202",   "150125",    "1501202",
          "15/01/20255", "150120255",  "151/01/2025", "15/011/2025", "15/01/2025/", "1//2025",   "/01/2025",
          "15//2025",    "15-01-2025", "15.01.2025",  " 15/01/2025", "15/01/0000",  "1a/01/2025"})
        EXPECT_FALSE(ReadTypedDate(QString::fromLatin1(typed), Around).date.isValid()) << typed;
}

// While the user types, the day typed so far is shown: in the month and year the picker shows
// until the text names them, never a day that does not exist.
TEST(TypedDate, TheDayTypedSoFarIsShown)
{
    const std::pair<const char*, QDate> shown[] = {
        {"1", {2026, 12, 1}},        {"15", {2026, 12, 15}},       {"15/", {2026, 12, 15}},
        {"15/0", {2026, 12, 15}},    {"15/01", {2026, 1, 15}},     {"15/1", {2026, 1, 15}},
        {"15/01/2", {2026, 1, 15}},  {"15/01/202", {2026, 1, 15}}, {"15/01/2025", {2025, 1, 15}},
        {"150", {2026, 12, 15}},     {"1501", {2026, 1, 15}},      {"1501202", {2026, 1, 15}},
        {"15012025", {2025, 1, 15}}, {"31/12/20", {2026, 12, 31}},
    };
    for (const auto& [typed, day] : shown)
        EXPECT_EQ(ReadTypedDate(QString::fromLatin1(typed), Around).shown, day) << typed;

    for (const char* typed :
         {"", "0", "00", "/", "32", "31/02", "31/02/2025", "15/01/2025/", "15/01/20255", "1x"})
        EXPECT_FALSE(ReadTypedDate(QString::fromLatin1(typed), Around).shown.isValid()) << typed;
    // A day the month shown lacks is no day yet: 31 in November.
    EXPECT_FALSE(ReadTypedDate(QStringLiteral("31"), QDate(2026, 11, 5)).shown.isValid());
}

} // namespace
