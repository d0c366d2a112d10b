#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The seconds each of `runs` runs of `step` took, fastest first. `between` runs after each timed
// run, untimed (the event loop of a window, say).
inline std::vector<double> TimeRuns(const std::function<void()>& step, int runs,
                                    const std::function<void()>& between = {})
{
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        step();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
        if (between) between();
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds;
}

// The fastest and the median of a set of timed runs: a median far from the fastest tells a busy
// machine.
struct FastestAndMedian
{
    double fastest = 0;
    double median = 0;
};

inline FastestAndMedian Summarize(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return {runs.front(), runs[runs.size() / 2]};
}

// One plain read of the whole file, in blocks of 1 MB and unbuffered: what the benchmarks set the
// reading of an archive beside.
inline void PlainRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) qFatal("cannot read %s", qPrintable(path));
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 got; (got = file.read(block.data(), block.size())) > 0;)
        total += got;
    if (total != file.size()) qFatal("short read of %s", qPrintable(path));
}

// Before the application is made: the offscreen platform unless one was chosen.
inline void UseOffscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Only critical messages reach the error output, so the figures stand alone.
inline void ShowOnlyCriticalMessages()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type >= QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

// Lets the program stand idle for `milliseconds`, its events processed, as at the main menu.
inline void StandIdle(int milliseconds)
{
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The memory the program holds before its first list and after its lists, every window closed.
inline void PrintResidentMemory(qint64 beforeLists, qint64 afterLists)
{
    std::printf("resident memory: %.1f MB before the first list, %.1f MB after the lists, once idle\n",
                beforeLists / 1e6, afterLists / 1e6);
}

// A row of timings beside those of the plain read of the file: a median far from the best tells a
// busy machine.
inline void PrintRow(const char* what, const FastestAndMedian& timing, const FastestAndMedian& plain)
{
    std::printf("  %-38s best %8.4f s (%6.2f x read)   median %8.4f s (%6.2f x read)\n", what, timing.fastest,
                timing.fastest / plain.fastest, timing.median, timing.median / plain.median);
}
