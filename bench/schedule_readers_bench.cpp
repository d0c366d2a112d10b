// Times every reader of a schedule year file beside a plain read of it: the alarm, the imminent,
// daily and monthly views, the three flag lists (the lists' machinery) and the export of the whole
// year as its window reads and shows it, on three year files in turn: a year of deadlines (80,000,
// about 109 MB, by default) spread over the year, and two damaged files of 1 GB: four deadlines
// followed by zeros (a copy cut short), and four deadlines followed by records whose every byte is
// 0xFF (a disk's fault), every record of which but the four is left out unreadable and told by
// every reader. The export of the year of deadlines is also timed once in two steps (the window
// reads and shows the grid, then writes the sheet), with the memory the program holds before, at
// its peak while it reads, after showing and at its peak while it writes. The best and the median
// of five runs of each reading are printed, the file in the system's cache.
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
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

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
            shown = view->rowCount();
        },
        5));
    PrintRow(what, timing, plain);
    check(what, shown, rows);
    check("boxes of the view", int(fake.boxes.size()), skipped > 0 ? 1 : 0);
}

void timeReaders(const QString& path, const Expected& expected, FakePlatform& fake)
{
    std::printf("%d records, %.1f MB, on %s: %d imminent, %d of the day, %d of the month, %d to confirm, "
                "%d to pay, %d paid, %d of zeros, %d of 0xFF\n",
                expected.records, double(QFile(path).size()) / 1e6, qPrintable(DateToText(Today)),
                expected.imminent, expected.ofDay, expected.ofMonth, expected.toConfirm, expected.toPay,
                expected.paid, expected.empty, expected.scrambled);
    const int runs = 5;
    PlainRead(path); // the file is in the system's cache for every figure below
    const FastestAndMedian plain = Summarize(TimeRuns([&] { PlainRead(path); }, runs));
    PrintRow("plain read", plain, plain);

    AlarmCount count;
    PrintRow("alarm (CountImminentDeadlines)",
             Summarize(TimeRuns([&] { count = CountImminentDeadlines(path, Today); }, runs)), plain);
    check("imminent of the alarm", count.imminent, expected.imminent);
    check("skipped by the alarm", count.skipped, expected.unreadableDates());

    timeView(
        "imminent view", [] { return new TfrmExpImminenti; }, fake, expected.imminent,
        expected.unreadableDates(), plain);
    // Every reader leaves out and tells the records whose date or notice cannot be read, as the
    // alarm does.
    timeView(
        "daily view", [] { return new TfrmExpGiornaliere(Today); }, fake, expected.ofDay,
        expected.unreadableDates(), plain);
    timeView(
        "monthly view", [] { return new TfrmExpMensili(Today); }, fake, expected.ofMonth,
        expected.unreadableDates(), plain);
    timeView(
        "export of the year", [&path] { return new TfrmExpScadenzario(path); }, fake,
        expected.records - expected.unreadableDates(), expected.unreadableDates(), plain);

    const struct
    {
        const char* what;
        const FieldsEqual& listed;
        int lines;
    } lists[] = {
        {"list of appointments to confirm", AwaitsConfirmation(), expected.toConfirm},
        {"list of payments to make", PaymentToMake(), expected.toPay},
        {"list of payments made", PaymentMade(), expected.paid},
    };
    for (const auto& list : lists) {
        ListQuery query;
        query.path = path;
        query.layout = &DeadlineLayout();
        query.rule = DeadlineListLine();
        query.required = list.listed;
        ListResult result;
        PrintRow(list.what, Summarize(TimeRuns([&] { result = RunListQuery(query); }, runs)), plain);
        check(list.what, int(result.lines.size()), list.lines);
        check("skipped by the list", result.skipped, expected.unreadableDates());
    }
}

void timeExport(const QString& path, const Expected& expected, FakePlatform& fake)
{
    const qint64 before = ResidentBytes();
    ResetPeakResidentBytes();
    QElapsedTimer timer;
    timer.start();
    TfrmExpScadenzario window(path);
    window.FormShow();
    const double shown = double(timer.nsecsElapsed()) / 1e9;
    check("rows of the export", window.rowCount(), expected.records);
    const qint64 showingPeak = PeakResidentBytes();
    const qint64 afterShowing = ResidentBytes();
    ResetPeakResidentBytes();
    fake.yesNoAnswers = {true, false};
    timer.restart();
    window.cmdEsportaClick();
    const double written = double(timer.nsecsElapsed()) / 1e9;
    const qint64 peak = PeakResidentBytes();
    const QString sheet = AppContext::filePath(QStringLiteral("Scadenze_e_Appuntamenti.xls"));
    std::printf("export of %d deadlines: grid shown in %.2f s, sheet of %.1f MB written in %.2f s\n",
                expected.records, shown, double(QFile(sheet).size()) / 1e6, written);
    std::printf("  resident memory: %.1f MB before, %.1f MB at the peak of the reading, %.1f MB with the grid "
                "shown, %.1f MB at the peak of the write (%.1f MB over the grid)\n",
                before / 1e6, showingPeak / 1e6, afterShowing / 1e6, peak / 1e6, (peak - afterShowing) / 1e6);
    if (!QFile::exists(sheet)) qFatal("the export wrote no sheet");
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenByDefault();
    QApplication application(argc, argv);
    ShowOnlyCriticalMessages();
    const auto [deadlines, damagedMegabytes] = ReadScheduleBenchSizes();

    QTemporaryDir folder;
    AppContext::setProgramFolder(folder.path());
    FakePlatform fake;
    fake.fixedToday = Today;
    const QString path = CurrentYearSchedulePath(Today);

    const Expected year = WriteYearFile(path, deadlines);
    timeReaders(path, year, fake);
    timeExport(path, year, fake);
    timeReaders(path, WriteDamagedYearFile(path, damagedMegabytes, '\0'), fake);
    timeReaders(path, WriteDamagedYearFile(path, damagedMegabytes, '\xff'), fake);
    return 0;
}
