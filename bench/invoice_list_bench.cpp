// Times the invoice search list over an archive of 10,000 varied invoices (about 234 MB) beside
// a plain read of the same file: the list of every record, then the list of one criterion, both
// as RunListQuery builds them and as the search window shows them.
//
//     invoice_list_bench [invoices] [folder]     (default: 10000, a temporary folder)
//
// The archive is written into the folder and left there when a folder is given, so that a second
// run reads it again without writing.

#include <common/AppContext.h>
#include <common/ListLines.h>
#include <einvoice/InvoiceLists.h>
#include <einvoice/InvoiceRecord.h>
#include <einvoice/TrovaFattureXML.h>

#include "BenchSupport.h"
#include <app/Startup.h>
#include "ResidentMemory.h"
#include "VariedInvoices.h"

#include <ui/LineList.h>
#include <ui/ListWindow.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times are the fastest and the median of five runs, in milliseconds: the file stays in the
// system's cache after the first, so every figure is a warm read.

FastestAndMedian fiveRuns(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Summarize(std::move(times));
}

quint64 plainRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    quint64 sum = 0;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 got; (got = file.read(block.data(), block.size())) > 0;)
        for (qint64 i = 0; i < got; i += 4096)
            sum += static_cast<unsigned char>(block[i]);
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    UseOneMemoryPool(); // as the program does at start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTemporaryDir temporary;
    const int invoices = arguments.size() > 1 ? arguments[1].toInt() : 10000;
    const QString folder = arguments.size() > 2 ? arguments[2] : temporary.path();
    AppContext::setProgramFolder(folder);
    const QString path = InvoiceFilePath();

    if (QFile(path).size() != qint64(invoices) * InvoiceRecordSize) {
        QElapsedTimer timer;
        timer.start();
        if (!writeArchive(path, invoices)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("wrote %d invoices, %.1f MB, in %.0f ms\n", invoices, QFile(path).size() / 1e6,
                    timer.nsecsElapsed() / 1e6);
    }

    const qint64 before = ResidentBytes();
    quint64 sink = 0;
    const FastestAndMedian plain = fiveRuns([&] { sink += plainRead(path); });

    ListQuery query;
    query.path = path;
    query.layout = &InvoiceLayout();
    query.rule = InvoiceListLineRule();
    size_t listed = 0;
    const FastestAndMedian queryAll = fiveRuns([&] { listed = RunListQuery(query).lines.size(); });
    const std::vector<ListCriterionValue> criterion{
        {QStringLiteral("DenominazioneCliente"), QStringLiteral("rossi")}};
    query.criteria = criterion;
    size_t found = 0;
    const FastestAndMedian queryOne = fiveRuns([&] { found = RunListQuery(query).lines.size(); });

    // The search window as the user sees it: "Cerca" reads the archive and fills the list.
    const auto search = [](const QString& customer) {
        TfrmTrovaFattureXML window;
        window.criterionEdit(QStringLiteral("txtDenominazioneCliente"))->setText(customer);
        QElapsedTimer timer;
        timer.start();
        window.btnCercaClick();
        const auto timing = std::pair{timer.nsecsElapsed() / 1e6, window.lstRecords()->count()};
        window.close(); // as the user leaves it
        return timing;
    };
    std::vector<double> allTimes, oneTimes;
    int windowLines = 0, windowFound = 0;
    for (int run = 0; run < 5; ++run) {
        const auto [all, lines] = search(QString());
        const auto [one, hits] = search(QStringLiteral("rossi"));
        allTimes.push_back(all);
        oneTimes.push_back(one);
        windowLines = lines;
        windowFound = hits;
    }
    const FastestAndMedian windowAll = Summarize(allTimes), windowOne = Summarize(oneTimes);

    std::printf("archive: %s, %d invoices, %.1f MB (checksum %llu)\n", qPrintable(path), invoices,
                QFile(path).size() / 1e6, static_cast<unsigned long long>(sink % 1000));
    std::printf("%-42s %10s %8s %10s %8s %8s\n", "measure (5 runs, warm cache)", "fastest ms", "x read",
                "median ms", "x read", "lines");
    const auto row = [plain](const char* what, const FastestAndMedian& timing, size_t lines) {
        std::printf("%-42s %10.1f %8.2f %10.1f %8.2f %8zu\n", what, timing.fastest, timing.fastest / plain.fastest,
                    timing.median, timing.median / plain.median, lines);
    };
    row("plain read, 1 MB blocks", plain, 0);
    row("list query, all records", queryAll, listed);
    row("list query, customer \"rossi\"", queryOne, found);
    row("search window Cerca, all records", windowAll, size_t(windowLines));
    row("search window Cerca, customer \"rossi\"", windowOne, size_t(windowFound));
    StandIdle(ListMemoryIdleMilliseconds + 500);
    PrintResidentMemory(before, ResidentBytes());
    return 0;
}
