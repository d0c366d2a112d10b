// Times New and Save of a new invoice in an archive of 10,000 varied invoices (about 234 MB) and
// counts the bytes each reads: both read only the number and the date of every invoice stored,
// New to propose a free number, Save to check it in the hold of its append.
//
//     invoice_save_bench [invoices] [runs] [folder]     (default: 10000 25, a temporary folder)
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise, on the tests' scripted platform (boxes
// are recorded, not shown). The archive is written into the folder and left there when a folder
// is given; each run appends one invoice to it.

#include <common/AppContext.h>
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
#include <cstdio>
#include <vector>

namespace {

// The bytes this program has read so far, by every read call of any file.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

struct Measure
{
    std::vector<double> ms;
    qint64 mostBytes = 0;
    void add(double took, qint64 bytes)
    {
        ms.push_back(took);
        mostBytes = std::max(mostBytes, bytes);
    }
    void print(const char* what)
    {
        std::sort(ms.begin(), ms.end());
        std::printf("%-22s median %7.2f ms   max %7.2f ms   read at most %8.1f KB\n", what, ms[ms.size() / 2],
                    ms.back(), mostBytes / 1024.0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenByDefault();
    ShowOnlyCriticalMessages();
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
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
        qint64 before = bytesRead();
        timer.start();
        editor->cmdNuovoClick();
        fresh.add(timer.nsecsElapsed() / 1e6, bytesRead() - before);
        set("txtDenominazioneDitta", "Officina Rossi");
        set("txtDenominazioneCliente", "Bianchi Srl");
        set("txtQuant01", "2");
        set("txtDescBene01", "Revisione");
        set("txtPrezzoUni01", "50,00");
        quiet.boxes.clear();
        before = bytesRead();
        timer.start();
        editor->cmdSalvaClick();
        saved.add(timer.nsecsElapsed() / 1e6, bytesRead() - before);
        if (quiet.lastBoxText() != CardTexts::Appended) {
            std::fprintf(stderr, "the invoice was not saved: %s\n", qPrintable(quiet.lastBoxText()));
            return 1;
        }
        QApplication::processEvents();
    }
    std::printf("new invoice among %d stored (%.1f MB), %d runs\n", invoices, QFile(path).size() / 1e6, runs);
    fresh.print("New");
    saved.print("Save");
    delete editor;
    return 0;
}
