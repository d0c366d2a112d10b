// What the program writes into a field shows where the user reads it first.
#include <documents/DatiTrasporto.h>
#include <ui/EditText.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The clocks beside the DDT's two transport times write the hour and the day into their field:
// the field shows the reading whole, hour and year alike, at the widest digits a reading has.
TEST(TransportClock, TheClockFillShowsItsWholeReading)
{
    TestFolder folder;
    FakePlatform fake;
    fake.fixedToday = QDate(2028, 8, 28);
    fake.fixedNow = QTime(20, 8);
    TfrmDatiTrasporto dialog;
    ShowActive(dialog);
    for (const char* field : {"OraPartenza", "OraConsegna"}) {
        SCOPED_TRACE(field);
        auto* edit = Child<QLineEdit>(dialog, QStringLiteral("txt") + QString::fromLatin1(field));
        Click(dialog, QStringLiteral("imp") + QString::fromLatin1(field));
        const QString reading = EditText(edit);
        EXPECT_EQ(reading, QStringLiteral("Ore 20:08 del 28/08/2028"));
        EXPECT_TRUE(ShowsWhole(edit, reading));
    }
}

} // namespace
