// Times the alarm of the schedule window, the count of today's imminent deadlines over the year
// file (CountImminentDeadlines), beside a plain read of the same file and the reading of its runs
// alone, on two year files in turn: 80,000 deadlines (about 109 MB) spread over the year, and a
// damaged file of 1 GB, four deadlines followed by zeros, every record of which but the four is
// left out unreadable. Each is written into a temporary program folder; the best and the median
// of five runs of each are printed, the file in the system's cache.
//
//     schedule_alarm_bench [deadlines] [damaged MB]     (default: 80000 1024)
//
// Build with -DCMAKE_BUILD_TYPE=Release for figures worth comparing.

#include "BenchSupport.h"

#include "VariedDeadlines.h"

#include <common/AppContext.h>
#include <common/DateText.h>
#include <common/MonthNames.h>
#include <common/RecordFile.h>
#include <schedule/DeadlineRecord.h>
#include <schedule/ScheduleModel.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

// Times the plain read, the runs and the count on the year file at `path`, and checks the count.
void timeAlarm(const QString& path, int expectedImminent, int expectedSkipped)
{
    std::printf("%d records, %.1f MB, %d imminent on %s, %d unreadable\n",
                int(QFile(path).size() / DeadlineRecordSize), double(QFile(path).size()) / 1e6,
                expectedImminent, qPrintable(DateToText(Today)), expectedSkipped);
    const int runs = 5;
    PlainRead(path); // the file is in the system's cache for every figure below
    const FastestAndMedian plain = Summarize(TimeRuns([&] { PlainRead(path); }, runs));
    PrintRow("plain read of the file", plain, plain);
    // The reading the count shares with the lists, alone: what the count adds is its test.
    const RecordFile file(path, DeadlineRecordSize);
    PrintRow("the runs read, nothing tested",
             Summarize(TimeRuns([&] { file.forEachRecord([](int, QByteArrayView) {}); }, runs)), plain);
    AlarmCount count;
    const FastestAndMedian alarm =
        Summarize(TimeRuns([&] { count = CountImminentDeadlines(path, Today); }, runs));
    PrintRow("CountImminentDeadlines", alarm, plain);
    if (count.imminent != expectedImminent || count.skipped != expectedSkipped)
        qFatal("the alarm counted %d imminent and %d skipped, not %d and %d", count.imminent, count.skipped,
               expectedImminent, expectedSkipped);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ShowOnlyCriticalMessages();
    const auto [deadlines, damagedMegabytes] = ReadScheduleBenchSizes();

    QTemporaryDir folder;
    AppContext::setProgramFolder(folder.path());
    const QString path = CurrentYearSchedulePath(Today);
    timeAlarm(path, WriteYearFile(path, deadlines).imminent, 0);

    const Expected damaged = WriteDamagedYearFile(path, damagedMegabytes, '\0');
    timeAlarm(path, damaged.imminent, damaged.empty);
    return 0;
}
