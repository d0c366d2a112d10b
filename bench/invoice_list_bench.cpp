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
#include <einvoice/InvoiceModel.h>
#include <einvoice/InvoiceRecord.h>
#include <einvoice/TrovaFattureXML.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const char* const Customers[] = {
    "Rossi & Figli Srl", "Bianchi Costruzioni",    "Verdi Impianti Snc",   "Neri Trasporti",
    "Gialli Ferramenta", "Bruni Elettrodomestici", "Colombo Arredamenti",  "Ricci Autoricambi",
    "Marino Edilizia",   "Greco Alimentari",       "Bruno Informatica",    "Gallo Tessuti",
    "Conti Serramenti",  "De Luca Idraulica",      "Mancini Vernici",      "Costa Giardinaggio",
    "Giordano Ottica",   "Rizzo Calzature",        "Lombardi Carrozzeria", "Moretti Pneumatici",
};
const char* const Descriptions[] = {
    "Tagliando completo con sostituzione filtri",
    "Revisione periodica",
    "Fornitura materiale elettrico",
    "Manutenzione ordinaria impianto di riscaldamento",
    "Sostituzione pneumatici",
    "Consulenza tecnica",
    "Riparazione carrozzeria",
    "Installazione condizionatore",
    "Noleggio attrezzatura",
    "Trasporto merci",
};

QString money(qint64 cents)
{
    return QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
}

// One invoice with a seller, a buyer, some rows and totals, varied by its number.
QByteArray variedInvoice(int number, QRandomGenerator& random)
{
    InvoiceModel invoice;
    const auto set = [&invoice](const char* field, const QString& text) {
        invoice.setText(QString::fromLatin1(field), text);
    };
    set("TipoDocumento",
        number % 17 == 0 ? QStringLiteral("TD04 - Nota di credito") : QStringLiteral("TD01 - Fattura"));
    set("Numero", QStringLiteral("%1").arg(number, 5, 10, QChar(u'0')));
    set("Data", QStringLiteral("%1/%2/%3")
                    .arg(1 + random.bounded(28), 2, 10, QChar(u'0'))
                    .arg(1 + random.bounded(12), 2, 10, QChar(u'0'))
                    .arg(2024 + random.bounded(3)));
    set("Divisa", QStringLiteral("EUR - Euro"));
    set("DenominazioneDitta", QStringLiteral("Officina Meccanica Esempio Srl"));
    set("IdCodiceDitta", QStringLiteral("01234567890"));
    set("RegimeFiscaleDitta", QStringLiteral("RF01 - Regime Ordinario"));
    set("IndirizzoDitta", QStringLiteral("Via Roma 1"));
    set("ComuneDitta", QStringLiteral("Ravenna"));
    set("CapDitta", QStringLiteral("48121"));
    const QString customer = QString::fromLatin1(Customers[random.bounded(int(std::size(Customers)))]);
    set("DenominazioneCliente", customer);
    set("CodFiscCliente", QStringLiteral("CLN%1A01H501U").arg(random.bounded(100000), 5, 10, QChar(u'0')));
    set("IdCodiceCliente", QStringLiteral("%1").arg(random.bounded(1000000000), 11, 10, QChar(u'0')));
    set("CodiceDest", QStringLiteral("0000000"));
    set("IndirizzoCliente", QStringLiteral("Via Garibaldi %1").arg(1 + random.bounded(200)));
    set("ComuneCliente", QStringLiteral("Bologna"));
    set("CapCliente", QStringLiteral("40100"));
    set("Causale",
        random.bounded(3) == 0 ? QStringLiteral("Manutenzione annuale") : QStringLiteral("Vendita"));
    set("Annotazioni", QStringLiteral("Nota %1").arg(number));

    qint64 taxable = 0;
    const int rows = 1 + random.bounded(12);
    for (int row = 1; row <= rows; ++row) {
        const int quantity = 1 + random.bounded(9);
        const qint64 price = 500 + random.bounded(50000);
        InvoiceRow& line = invoice.row(row);
        line.text(RowColumn::Quant) = QString::number(quantity);
        line.text(RowColumn::DescBene) =
            QString::fromLatin1(Descriptions[random.bounded(int(std::size(Descriptions)))]);
        line.text(RowColumn::PrezzoUni) = money(price);
        line.text(RowColumn::Imponibile) = money(price * quantity);
        line.text(RowColumn::PercIva) = QStringLiteral("22,00");
        line.text(RowColumn::PrezzoTot) = money(price * quantity * 122 / 100);
        taxable += price * quantity;
    }
    set("AllImponibile", money(taxable));
    set("AllImposta", money(taxable * 22 / 100));
    set("TotFattura", money(taxable + taxable * 22 / 100));
    invoice.setChoice(InvoiceChoice::Paid, random.bounded(4) == 0);
    return invoice.toRecord().bytes();
}

bool writeArchive(const QString& path, int invoices)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QRandomGenerator random(20261212);
    for (int number = 1; number <= invoices; ++number)
        if (file.write(variedInvoice(number, random)) != InvoiceRecordSize) return false;
    return file.flush();
}

// The fastest of five runs, in milliseconds (the file stays in the system's cache after the
// first, so every figure is a warm read).
double fastest(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return *std::min_element(times.begin(), times.end());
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

    quint64 sink = 0;
    const double plain = fastest([&] { sink += plainRead(path); });

    ListQuery query;
    query.path = path;
    query.layout = &InvoiceLayout();
    query.rule = InvoiceListLineRule();
    size_t listed = 0;
    const double queryAll = fastest([&] { listed = RunListQuery(query).entries.size(); });
    const std::vector<ListCriterionValue> criterion{
        {QStringLiteral("DenominazioneCliente"), QStringLiteral("rossi")}};
    query.criteria = criterion;
    size_t found = 0;
    const double queryOne = fastest([&] { found = RunListQuery(query).entries.size(); });

    // The search window as the user sees it: "Cerca" reads the archive and fills the list.
    const auto search = [](const QString& customer) {
        TfrmTrovaFattureXML window;
        window.criterionEdit(QStringLiteral("txtDenominazioneCliente"))->setText(customer);
        QElapsedTimer timer;
        timer.start();
        window.btnCercaClick();
        return std::pair{timer.nsecsElapsed() / 1e6, window.lstRecords()->count()};
    };
    double windowAll = 1e18, windowOne = 1e18;
    int windowLines = 0, windowFound = 0;
    for (int run = 0; run < 5; ++run) {
        const auto [all, lines] = search(QString());
        const auto [one, hits] = search(QStringLiteral("rossi"));
        windowAll = std::min(windowAll, all);
        windowOne = std::min(windowOne, one);
        windowLines = lines;
        windowFound = hits;
    }

    std::printf("archive: %s, %d invoices, %.1f MB (checksum %llu)\n", qPrintable(path), invoices,
                QFile(path).size() / 1e6, static_cast<unsigned long long>(sink % 1000));
    std::printf("%-42s %10s %8s %8s\n", "measure (fastest of 5, warm cache)", "ms", "x read", "lines");
    const auto row = [plain](const char* what, double ms, size_t lines) {
        std::printf("%-42s %10.1f %8.2f %8zu\n", what, ms, ms / plain, lines);
    };
    row("plain read, 1 MB blocks", plain, 0);
    row("list query, all records", queryAll, listed);
    row("list query, customer \"rossi\"", queryOne, found);
    row("search window Cerca, all records", windowAll, size_t(windowLines));
    row("search window Cerca, customer \"rossi\"", windowOne, size_t(windowFound));
    return 0;
}
