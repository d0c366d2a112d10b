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

// The day the alarm runs: the file is this day's year file.
const QDate Today(2026, 6, 15);

// Writes the year file and returns how many of its deadlines are imminent on Today.
int writeYearFile(const QString& path, int deadlines)
{
    std::mt19937 random(20260615);
    const QDate first(Today.year(), 1, 1);
    const int days = first.daysTo(QDate(Today.year(), 12, 31)) + 1;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    int imminent = 0;
    for (int number = 1; number <= deadlines; ++number) {
        const QDate date = first.addDays(random() % days);
        const int notice = int(random() % 31);
        imminent += date.addDays(-notice) <= Today && Today <= date;
        file.write(VariedDeadline(date, notice, number, random));
    }
    return imminent;
}

// Writes a damaged year file of about `megabytes` MB: four of its deadlines, then zeros, as a
// copy cut short or a disk's fault leaves it. Returns how many of the four are imminent on Today.
int writeDamagedYearFile(const QString& path, int megabytes)
{
    std::mt19937 random(20261215);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    const QDate dates[] = {Today, Today.addDays(3), Today.addDays(-1), Today.addDays(40)};
    int imminent = 0;
    for (int number = 1; number <= 4; ++number) {
        const QDate& date = dates[number - 1];
        imminent += date.addDays(-10) <= Today && Today <= date;
        file.write(VariedDeadline(date, 10, number, random));
    }
    // Zeros written out, as on the disk, not a hole the file system reads without a disk.
    const QByteArray zeros(1 << 20, '\0');
    for (int block = 0; block < megabytes; ++block)
        if (file.write(zeros) != zeros.size()) qFatal("cannot write %s", qPrintable(path));
    return imminent;
}

void printRow(const char* what, const FastestAndMedian& timing, const FastestAndMedian& plain)
{
    std::printf("  %-34s best %8.4f s (%6.2f x read)   median %8.4f s (%6.2f x read)\n", what, timing.fastest,
                timing.fastest / plain.fastest, timing.median, timing.median / plain.median);
}

// Times the plain read, the runs and the count on the year file at `path`, and checks the count.
void timeAlarm(const QString& path, int expectedImminent, int expectedSkipped)
{
    std::printf("%d records, %.1f MB, %d imminent on %s, %d unreadable\n",
                int(QFile(path).size() / DeadlineRecordSize), double(QFile(path).size()) / 1e6,
                expectedImminent, qPrintable(DateToText(Today)), expectedSkipped);
    const int runs = 5;
    PlainRead(path); // the file is in the system's cache for every figure below
    const FastestAndMedian plain = Summarize(TimeRuns([&] { PlainRead(path); }, runs));
    printRow("plain read of the file", plain, plain);
    // The reading the count shares with the lists, alone: what the count adds is its test.
    const RecordFile file(path, DeadlineRecordSize);
    printRow("the runs read, nothing tested",
             Summarize(TimeRuns([&] { file.forEachRecord([](int, QByteArrayView) {}); }, runs)), plain);
    AlarmCount count;
    const FastestAndMedian alarm =
        Summarize(TimeRuns([&] { count = CountImminentDeadlines(path, Today); }, runs));
    printRow("CountImminentDeadlines", alarm, plain);
    if (count.imminent != expectedImminent || count.skipped != expectedSkipped)
        qFatal("the alarm counted %d imminent and %d skipped, not %d and %d", count.imminent, count.skipped,
               expectedImminent, expectedSkipped);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ShowOnlyCriticalMessages();
    const QStringList arguments = QCoreApplication::arguments();
    const int deadlines = arguments.size() > 1 ? arguments[1].toInt() : 80000;
    const int damagedMegabytes = arguments.size() > 2 ? arguments[2].toInt() : 1024;

    QTemporaryDir folder;
    AppContext::setProgramFolder(folder.path());
    const QString path = CurrentYearSchedulePath(Today);
    timeAlarm(path, writeYearFile(path, deadlines), 0);

    const int imminent = writeDamagedYearFile(path, damagedMegabytes);
    timeAlarm(path, imminent, int(QFile(path).size() / DeadlineRecordSize) - 4);
    return 0;
}
