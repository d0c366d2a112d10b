// How long the customer search takes from the click on "Cerca" to the filled list, beside a
// plain read of the same file. Writes archives of 10,000 and 100,000 customers into a
// temporary program folder, lists each a few times and prints the best and the median times,
// also of a search after the program stood idle.
//
//     customer_list_bench [records ...]     (default: 10000 100000)
//
// Build with -DCMAKE_BUILD_TYPE=Release for figures worth comparing.

#include "BenchSupport.h"
#include "ResidentMemory.h"
#include <app/Startup.h>

#include <common/AppContext.h>
#include <common/ListLines.h>
#include <common/RecordFile.h>
#include <registries/ClientiModel.h>
#include <registries/CustomerRecord.h>
#include <registries/TrovaClienti.h>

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
#include <random>
#include <vector>

namespace {

// Names as a card can store them: every character is in the code page (a "Šimić" is refused where
// it is typed).
const char* const Surnames[] = {"Rossi",    "Russo",   "Ferrari", "Esposito", "Bianchi",  "Romano",
                                "Colombo",  "Ricci",   "Marino",  "Greco",    "Bruno",    "Gallo",
                                "Conti",    "De Luca", "Mancini", "Costa",    "Giordano", "Rizzo",
                                "Lombardi", "Moretti", "Šimic",   "Àlvaro",   "Barbieri", "Fontana",
                                "Santoro",  "Mariani", "Rinaldi", "Caruso"};
const char* const Names[] = {"Mario", "Luca",  "Anna",  "Giulia", "Marco",
                             "Sara",  "Paolo", "Elena", "Nicolò", "Chiara"};
const char* const Towns[] = {"Ravenna", "Forlì", "Cesena", "Rimini", "Faenza", "Lugo", "Bologna", "Ferrara"};

template <size_t N> QString pick(const char* const (&list)[N], std::mt19937& random)
{
    return QString::fromUtf8(list[random() % N]);
}

QString digits(int count, std::mt19937& random)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + char16_t(random() % 10));
    return text;
}

// A customer as a card would store it, most fields filled.
QByteArray customer(int number, std::mt19937& random)
{
    Record record(CustomerLayout());
    record.setText("Cognome", pick(Surnames, random) + u' ' + QString::number(number % 977));
    record.setText("Nome", pick(Names, random));
    record.setText("Recapito", "0544 " + digits(6, random));
    record.setText("IndirizzoRes", "Via Roma " + QString::number(random() % 200));
    record.setText("ProvRes", "RA");
    record.setText("ComuneRes", pick(Towns, random));
    record.setText("CapRes", "48121");
    record.setText("TelCel", "333 " + digits(7, random));
    record.setText("Email", "cliente" + QString::number(number) + "@esempio.it");
    record.setText("CodFisc", "RSSMRA80A01H199" + QString(QChar(u'A' + char16_t(random() % 26))));
    record.setText("PartitaIva", digits(11, random));
    record.setText("Conducente", QStringLiteral("Manutenzione annuale, ricambi e assistenza a domicilio"));
    record.setText("Note", QStringLiteral("Cliente dal ") + QString::number(1990 + random() % 35) +
                               QStringLiteral(", pagamento a 30 giorni fine mese"));
    record.setFlag("Ricontatta", random() % 4 == 0);
    return record.bytes();
}

void writeArchive(const QString& path, int records)
{
    std::mt19937 random(20261212);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    for (int number = 1; number <= records; ++number)
        file.write(customer(number, random));
}

FastestAndMedian measure(const std::function<void()>& step, int runs)
{
    return Summarize(TimeRuns(step, runs));
}

// The search window as the user sees it: a fresh window shown with the criteria typed; the time
// runs from the click on "Cerca" until the events that lay out and paint the list are processed.
FastestAndMedian search(const QString& surname, int expectedAtLeast, int runs)
{
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        TfrmTrovaClienti window;
        window.show();
        QApplication::processEvents();
        window.findChild<QLineEdit*>("txtCognome")->setText(surname);
        QElapsedTimer timer;
        timer.start();
        window.btnCercaClick();
        QApplication::processEvents();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
        if (window.lstRecords()->count() < expectedAtLeast) qFatal("the search listed too few customers");
        window.close(); // as the user leaves it
    }
    return Summarize(std::move(seconds));
}

// The search after the program stood idle: the memory the lists before freed went back to the
// system, and the lines are built in memory it hands out anew, but for the blocks lists keep.
FastestAndMedian searchAfterIdle(int expectedAtLeast, int runs)
{
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        StandIdle(ListMemoryIdleMilliseconds + 500);
        seconds.push_back(search({}, expectedAtLeast, 1).fastest);
    }
    return Summarize(std::move(seconds));
}

} // namespace

int main(int argc, char** argv)
{
    UseOneMemoryPool(); // as the program does at start
    UseOffscreenByDefault();
    QApplication app(argc, argv);
    ShowOnlyCriticalMessages();
    std::vector<int> sizes;
    for (const QString& argument : QApplication::arguments().mid(1))
        sizes.push_back(argument.toInt());
    if (sizes.empty()) sizes = {10000, 100000};

    QTemporaryDir folder;
    AppContext::setProgramFolder(folder.path());
    const QString path = AppContext::filePath(CustomerFileName);
    const int runs = 5;

    const qint64 before = ResidentBytes();
    for (const int records : sizes) {
        writeArchive(path, records);
        std::printf("%d customers, %.1f MB\n", records, double(QFile(path).size()) / 1e6);
        PlainRead(path); // the file is in the system's cache for every figure below
        const FastestAndMedian plain = measure([&] { PlainRead(path); }, runs);
        PrintRow("plain read of the file", plain, plain);

        ListQuery query;
        query.path = path;
        query.layout = &CustomerLayout();
        query.rule = CustomerLine(QStringLiteral("Note"));
        PrintRow("RunListQuery, every customer", measure([&] { RunListQuery(query); }, runs), plain);
        PrintRow("Cerca to filled list, every customer", search({}, records, runs), plain);
        PrintRow("Cerca to filled list, surname \"ross\"", search("ross", 1, runs), plain);
        PrintRow("Cerca after the program stood idle", searchAfterIdle(records, 3), plain);
    }
    StandIdle(ListMemoryIdleMilliseconds + 500);
    PrintResidentMemory(before, ResidentBytes());
    return 0;
}
