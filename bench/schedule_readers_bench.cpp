// Times every reader of a schedule year file beside a plain read of it: the alarm, the imminent
// view, the monthly view, the list of appointments to confirm (the lists' machinery) and the
// export of the whole year, on three year files in turn: a year of deadlines (80,000, about
// 109 MB, by default) spread over the year, and two damaged files of 1 GB: four deadlines followed
// by zeros (a copy cut short), and four deadlines followed by records whose every byte is 0xFF (a
// disk's fault), every record of which but the four is left out unreadable and told. The export
// of the year of deadlines is timed once, in two steps (the window reads and shows the grid, then
// writes the sheet), with the memory the program holds before, after showing and at its peak
// while it writes. The best and the median of five runs of each reading are printed, the file in
// the system's cache.
//
//     schedule_readers_bench [deadlines] [damaged MB]     (default: 80000 1024)
//
// Build with -DCMAKE_BUILD_TYPE=Release for figures worth comparing.

#include "BenchSupport.h"

#include <FakePlatform.h>
#include <ResidentMemory.h>

#include "VariedDeadlines.h"

#include <common/AppContext.h>
#include <common/DateText.h>
#include <common/ListLines.h>
#include <common/MonthNames.h>
#include <common/RecordFile.h>
#include <schedule/DeadlineRecord.h>
#include <schedule/ExpImminenti.h>
#include <schedule/ExpScadenzario.h>
#include <schedule/ScheduleModel.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

// The day the readers run: the file is this day's year file.
const QDate Today(2026, 6, 15);

// What a year file holds and what each reader must find in it.
struct Expected
{
    int records = 0;
    int imminent = 0;
    int ofMonth = 0;
    int toConfirm = 0;
    int empty = 0;     // records of zeros, which every reader leaves out and tells
    int scrambled = 0; // records of 0xFF, whose date the alarm and the imminent view cannot read
    int unreadableDates() const { return empty + scrambled; }
};

Expected writeYearFile(const QString& path, int deadlines)
{
    std::mt19937 random(20260615);
    const QDate first(Today.year(), 1, 1);
    const int days = first.daysTo(QDate(Today.year(), 12, 31)) + 1;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    Expected expected;
    expected.records = deadlines;
    for (int number = 1; number <= deadlines; ++number) {
        const QDate date = first.addDays(random() % days);
        const int notice = int(random() % 31);
        const QByteArray bytes = VariedDeadline(date, notice, number, random);
        expected.imminent += date.addDays(-notice) <= Today && Today <= date;
        expected.ofMonth += date.month() == Today.month();
        expected.toConfirm += Record(DeadlineLayout(), bytes).flag("DaConfermare") == true;
        file.write(bytes);
    }
    return expected;
}

// A damaged year file of about `megabytes` MB: four deadlines, then records of `filler` bytes.
Expected writeDamagedYearFile(const QString& path, int megabytes, char filler)
{
    std::mt19937 random(20261215);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    const QDate dates[] = {Today, Today.addDays(3), Today.addDays(-1), Today.addDays(40)};
    Expected expected;
    for (int number = 1; number <= 4; ++number) {
        const QByteArray bytes = VariedDeadline(dates[number - 1], 10, number, random);
        expected.imminent += number <= 2;
        expected.ofMonth += number <= 3;
        expected.toConfirm += Record(DeadlineLayout(), bytes).flag("DaConfermare") == true;
        file.write(bytes);
    }
    // Written out, as on the disk, not a hole the file system reads without a disk.
    const QByteArray block(1 << 20, filler);
    for (int written = 0; written < megabytes; ++written)
        if (file.write(block) != block.size()) qFatal("cannot write %s", qPrintable(path));
    file.close();
    expected.records = int(QFile(path).size() / DeadlineRecordSize);
    (filler == '\0' ? expected.empty : expected.scrambled) = expected.records - 4;
    return expected;
}

void printRow(const char* what, const FastestAndMedian& timing, const FastestAndMedian& plain)
{
    std::printf("  %-34s best %8.4f s (%6.2f x read)   median %8.4f s (%6.2f x read)\n", what, timing.fastest,
                timing.fastest / plain.fastest, timing.median, timing.median / plain.median);
}

void check(const char* what, int found, int expected)
{
    if (found != expected) qFatal("%s: %d, not %d", what, found, expected);
}

// A view's reading as it shows: the rows it reads, and the boxes it shows for what it left out.
void timeView(const char* what, const std::function<ExportWindow*()>& make, FakePlatform& fake, int rows,
              int skipped, const FastestAndMedian& plain)
{
    int shown = -1;
    const FastestAndMedian timing = Summarize(TimeRuns(
        [&] {
            fake.boxes.clear();
            std::unique_ptr<ExportWindow> view(make());
            view->FormShow();
            shown = int(view->rows().size());
        },
        5));
    printRow(what, timing, plain);
    check(what, shown, rows);
    check("boxes of the view", int(fake.boxes.size()), skipped > 0 ? 1 : 0);
}

void timeReaders(const QString& path, const Expected& expected, FakePlatform& fake)
{
    std::printf("%d records, %.1f MB, on %s: %d imminent, %d of the month, %d to confirm, %d of zeros, "
                "%d of 0xFF\n",
                expected.records, double(QFile(path).size()) / 1e6, qPrintable(DateToText(Today)),
                expected.imminent, expected.ofMonth, expected.toConfirm, expected.empty, expected.scrambled);
    const int runs = 5;
    PlainRead(path); // the file is in the system's cache for every figure below
    const FastestAndMedian plain = Summarize(TimeRuns([&] { PlainRead(path); }, runs));
    printRow("plain read", plain, plain);

    AlarmCount count;
    printRow("alarm (CountImminentDeadlines)",
             Summarize(TimeRuns([&] { count = CountImminentDeadlines(path, Today); }, runs)), plain);
    check("imminent of the alarm", count.imminent, expected.imminent);
    check("skipped by the alarm", count.skipped, expected.unreadableDates());

    timeView(
        "imminent view", [] { return new TfrmExpImminenti; }, fake, expected.imminent,
        expected.unreadableDates(), plain);
    // A month's view and a flag list read the month's name and the flag as texts: a record of
    // 0xFF gives texts of no month and no flag, and is of none.
    timeView(
        "monthly view", [] { return new TfrmExpMensili(Today); }, fake, expected.ofMonth, expected.empty,
        plain);

    ListQuery query;
    query.path = path;
    query.layout = &DeadlineLayout();
    query.rule = DeadlineListLine();
    query.accept = AwaitsConfirmation;
    ListResult list;
    printRow("list of appointments to confirm",
             Summarize(TimeRuns([&] { list = RunListQuery(query); }, runs)), plain);
    check("listed to confirm", int(list.lines.size()), expected.toConfirm);
    check("skipped by the list", list.skipped, expected.empty);
}

qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Starts the peak over from the memory held now (the system has it since Linux 4.0).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

void timeExport(const QString& path, const Expected& expected, FakePlatform& fake)
{
    const qint64 before = ResidentBytes();
    QElapsedTimer timer;
    timer.start();
    TfrmExpScadenzario window(path);
    window.FormShow();
    const double shown = double(timer.nsecsElapsed()) / 1e9;
    check("rows of the export", int(window.rows().size()), expected.records);
    const qint64 afterShowing = ResidentBytes();
    resetPeak();
    fake.yesNoAnswers = {true, false};
    timer.restart();
    window.cmdEsportaClick();
    const double written = double(timer.nsecsElapsed()) / 1e9;
    const qint64 peak = peakResidentBytes();
    const QString sheet = AppContext::filePath(QStringLiteral("Scadenze_e_Appuntamenti.xls"));
    std::printf("export of %d deadlines: grid shown in %.2f s, sheet of %.1f MB written in %.2f s\n",
                expected.records, shown, double(QFile(sheet).size()) / 1e6, written);
    std::printf("  resident memory: %.1f MB before, %.1f MB with the grid shown, %.1f MB at the peak of the "
                "write (%.1f MB over the grid)\n",
                before / 1e6, afterShowing / 1e6, peak / 1e6, (peak - afterShowing) / 1e6);
    if (!QFile::exists(sheet)) qFatal("the export wrote no sheet");
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenByDefault();
    QApplication application(argc, argv);
    ShowOnlyCriticalMessages();
    const QStringList arguments = QCoreApplication::arguments();
    const int deadlines = arguments.size() > 1 ? arguments[1].toInt() : 80000;
    const int damagedMegabytes = arguments.size() > 2 ? arguments[2].toInt() : 1024;

    QTemporaryDir folder;
    AppContext::setProgramFolder(folder.path());
    FakePlatform fake;
    fake.fixedToday = Today;
    const QString path = CurrentYearSchedulePath(Today);

    const Expected year = writeYearFile(path, deadlines);
    timeReaders(path, year, fake);
    timeExport(path, year, fake);
    timeReaders(path, writeDamagedYearFile(path, damagedMegabytes, '\0'), fake);
    timeReaders(path, writeDamagedYearFile(path, damagedMegabytes, '\xff'), fake);
    return 0;
}
