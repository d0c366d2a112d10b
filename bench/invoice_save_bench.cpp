// Times New and Save of a new invoice in an archive of 10,000 varied invoices (about 234 MB) and
// counts the read calls and the bytes each makes: both read only the number and the date of every
// invoice stored, New to propose a free number, Save to check it in the hold of its append.
//
//     invoice_save_bench [invoices] [runs] [folder] [--read-delay=MS]
//                                                   (default: 10000 25, a temporary folder, 0)
//
// --read-delay makes every read of an archive wait that many milliseconds first, as a read on a
// share waits for the server (0.3: a round trip on a local network). Runs offscreen unless
// QT_QPA_PLATFORM says otherwise, on the tests' scripted platform (boxes are recorded, not shown).
// The archive is written into the folder and left there when a folder is given; each run appends
// one invoice to it.

#include <common/AppContext.h>
#include <common/RecordFile.h>
#include <einvoice/FattureXML.h>
#include <einvoice/InvoiceRecord.h>
#include <ui/CardEditor.h>
#include <ui/EditText.h>

#include <FakePlatform.h>

#include "BenchSupport.h"
#include "VariedInvoices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// What this program has read so far, by every read call of any file, from any of its threads.
struct ReadSoFar
{
    qint64 calls = 0;
    qint64 bytes = 0;
    static ReadSoFar now()
    {
        ReadSoFar read;
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly)) return {-1, -1};
        for (const QByteArray& line : io.readAll().split('\n')) {
            if (line.startsWith("rchar:")) read.bytes = line.mid(6).trimmed().toLongLong();
            if (line.startsWith("syscr:")) read.calls = line.mid(6).trimmed().toLongLong();
        }
        return read;
    }
};

struct Measure
{
    std::vector<double> ms;
    qint64 mostCalls = 0;
    qint64 mostBytes = 0;
    void add(double took, const ReadSoFar& before)
    {
        const ReadSoFar after = ReadSoFar::now();
        ms.push_back(took);
        mostCalls = std::max(mostCalls, after.calls - before.calls);
        mostBytes = std::max(mostBytes, after.bytes - before.bytes);
    }
    void print(const char* what)
    {
        std::sort(ms.begin(), ms.end());
        std::printf("%-6s median %8.2f ms   max %8.2f ms   read calls at most %7lld   bytes at most %8.1f KB\n",
                    what, ms[ms.size() / 2], ms.back(), static_cast<long long>(mostCalls), mostBytes / 1024.0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenByDefault();
    ShowOnlyCriticalMessages();
    QApplication application(argc, argv);
    QStringList arguments = application.arguments();
    double delayMs = 0;
    for (qsizetype i = arguments.size() - 1; i > 0; --i)
        if (arguments[i].startsWith(QStringLiteral("--read-delay=")))
            delayMs = arguments.takeAt(i).section(QLatin1Char('='), 1).toDouble();
    RecordFile::setReadDelayForTests(std::chrono::nanoseconds(qint64(delayMs * 1e6)));
    const int invoices = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 10000;
    const int runs = arguments.size() > 2 ? std::max(1, arguments[2].toInt()) : 25;
    QTemporaryDir temporary;
    AppContext::setProgramFolder(arguments.size() > 3 ? arguments[3] : temporary.path());
    const QString path = InvoiceFilePath();
    if (QFile(path).size() < qint64(invoices) * InvoiceRecordSize && !writeArchive(path, invoices)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

    FakePlatform quiet;
    auto* editor = new TfrmFattureXML;
    editor->show();
    QApplication::processEvents();
    const auto set = [editor](const char* name, const char* text) {
        SetEditText(editor->findChild<QWidget*>(QString::fromLatin1(name)), QString::fromLatin1(text));
    };

    Measure fresh, saved;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        ReadSoFar before = ReadSoFar::now();
        timer.start();
        editor->cmdNuovoClick();
        fresh.add(timer.nsecsElapsed() / 1e6, before);
        set("txtDenominazioneDitta", "Officina Rossi");
        set("txtDenominazioneCliente", "Bianchi Srl");
        set("txtQuant01", "2");
        set("txtDescBene01", "Revisione");
        set("txtPrezzoUni01", "50,00");
        quiet.boxes.clear();
        before = ReadSoFar::now();
        timer.start();
        editor->cmdSalvaClick();
        saved.add(timer.nsecsElapsed() / 1e6, before);
        if (quiet.lastBoxText() != CardTexts::Appended) {
            std::fprintf(stderr, "the invoice was not saved: %s\n", qPrintable(quiet.lastBoxText()));
            return 1;
        }
        QApplication::processEvents();
    }
    std::printf("new invoice among %d stored (%.1f MB), %d runs, %.2f ms a read\n", invoices,
                QFile(path).size() / 1e6, runs, delayMs);
    fresh.print("New");
    saved.print("Save");
    delete editor;
    return 0;
}
