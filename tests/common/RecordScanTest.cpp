#include <common/RecordScan.h>

#include "FileBytes.h"
#include "TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const RecordLayout& scanLayout()
{
    static const RecordLayout layout(
        LayoutFields().text(QStringLiteral("Nome"), 10).text(QStringLiteral("Data"), 10).take(), 22);
    return layout;
}

QByteArray scanRecord(const char* name, const char* date)
{
    Record record(scanLayout());
    record.setText(QStringLiteral("Nome"), QString::fromUtf8(name));
    record.setText(QStringLiteral("Data"), QString::fromUtf8(date));
    return record.bytes();
}

// Taken when the date is of 2026, left out when of another year, no answer when it is none; a
// name "guasto" throws, as a test computing a value on the way may.
std::optional<bool> dated2026(const Record& record)
{
    if (record.text(QStringLiteral("Nome")) == u"guasto") throw std::runtime_error("a value that cannot be read");
    const QString date = record.text(QStringLiteral("Data"));
    if (date.size() != 10) return std::nullopt;
    return date.endsWith(u"2026");
}

} // namespace

// Every reader of an archive goes through the scan: what it takes comes in file order with its
// position, and what cannot be read (zeros, a test without an answer or that throws, a row that
// cannot be made) is counted, never thrown, and never taken for a record that is not wanted.
TEST(RecordScan, TakesInFileOrderAndCountsWhatCannotBeRead)
{
    TestFolder folder;
    const QString path = folder.file("2026.sca");
    QByteArray bytes;
    bytes += scanRecord("Anna", "01/02/2026");    // 1 taken
    bytes += scanRecord("Bruno", "01/02/2025");   // 2 left out
    bytes += QByteArray(scanLayout().size(), 0);  // 3 holds no record
    bytes += scanRecord("Carla", "xx");           // 4 the test gives no answer
    bytes += scanRecord("guasto", "01/02/2026");  // 5 the test throws
    bytes += scanRecord("Dario", "03/04/2026");   // 6 taken, its row cannot be made
    bytes += scanRecord("Elena", "31/12/2026");   // 7 taken
    bytes += QByteArray(scanLayout().size() - 1, 'x'); // no whole record: not one
    WriteBytes(path, bytes);

    QStringList taken;
    std::vector<int> positions;
    const ScanCount count =
        ScanRecords(RecordFile(path, scanLayout().size()), scanLayout(), dated2026, [&](int position, const Record& record) {
            if (record.text(QStringLiteral("Nome")) == u"Dario") throw std::runtime_error("no row");
            taken << record.text(QStringLiteral("Nome"));
            positions.push_back(position);
        });
    EXPECT_EQ(taken, QStringList({"Anna", "Elena"}));
    EXPECT_EQ(positions, std::vector<int>({1, 7}));
    EXPECT_EQ(count.records, 7);
    EXPECT_EQ(count.unreadable, 4);

    // No test takes every record that holds one; a missing archive is empty, and not made.
    const ScanCount all = ScanRecords(RecordFile(path, scanLayout().size()), scanLayout(), {}, {});
    EXPECT_EQ(all.records, 7);
    EXPECT_EQ(all.unreadable, 1);
    const ScanCount missing = ScanRecords(RecordFile(folder.file("2025.sca"), scanLayout().size()), scanLayout(), dated2026, {});
    EXPECT_EQ(missing.records, 0);
    EXPECT_FALSE(QFile::exists(folder.file("2025.sca")));
}

TEST(RecordScan, AVerdictIsTakenLeftOutOrUnreadable)
{
    const Record anna(scanLayout(), scanRecord("Anna", "01/02/2026"));
    const Record bruno(scanLayout(), scanRecord("Bruno", "01/02/2025"));
    const Record carla(scanLayout(), scanRecord("Carla", "xx"));
    const Record broken(scanLayout(), scanRecord("guasto", "01/02/2026"));
    const RecordTest plain = [](const Record& record) { return record.text(QStringLiteral("Nome")) == u"Anna"; };
    struct Case
    {
        const char* name;
        const RecordTest& test;
        const Record& record;
        RecordVerdict verdict;
    };
    const RecordTest none;
    const RecordTest dated = dated2026;
    const Case cases[] = {
        {"no test", none, carla, RecordVerdict::Taken},
        {"taken", dated, anna, RecordVerdict::Taken},
        {"left out", dated, bruno, RecordVerdict::LeftOut},
        {"no answer", dated, carla, RecordVerdict::Unreadable},
        {"a throw", dated, broken, RecordVerdict::Unreadable},
        {"a plain test, true", plain, anna, RecordVerdict::Taken},
        {"a plain test, false", plain, bruno, RecordVerdict::LeftOut},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeRecord(c.test, c.record), c.verdict) << c.name;
}

// A record of zeros is no record wherever its one non-zero byte lies; the fast test of the scan
// must not take a record of one byte for none.
TEST(RecordScan, HoldsNoRecordOnlyForZerosThroughout)
{
    QByteArray bytes(scanLayout().size(), 0);
    EXPECT_TRUE(HoldsNoRecord(scanLayout(), bytes.constData()));
    for (const int at : {0, 1, scanLayout().size() / 2, scanLayout().size() - 1}) {
        QByteArray one = bytes;
        one[at] = 1;
        EXPECT_FALSE(HoldsNoRecord(scanLayout(), one.constData())) << at;
    }
    EXPECT_FALSE(HoldsNoRecord(scanLayout(), QByteArray(scanLayout().size(), '\xff').constData()));
}
