// Times the commands of the invoice editor on an invoice of 50 rows: loading it from the
// archive, "Calcola Totale Fattura >>", "CALCOLA  >>", "Controlla dati inseriti", Save, a key in
// a row's number field, and moving between sections and row pages.
//
//     editor_bench [runs]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise, on the tests' scripted platform (boxes
// are recorded, not shown) and their complete invoice.

#include <common/AppContext.h>
#include <common/RecordLayout.h>
#include <einvoice/FattureXML.h>
#include <einvoice/InvoiceModel.h>
#include <einvoice/InvoiceRecord.h>
#include <einvoice/InvoiceTotals.h>

#include <FakePlatform.h>
#include <XmlFixtures.h>

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The complete invoice of the tests, with every one of its 50 rows in use at the three default
// rates and one exemption nature; it passes the data check.
InvoiceModel fiftyRowInvoice()
{
    InvoiceModel model = CompleteInvoice();
    const char* const rates[] = {"22,00", "10,00", "5,00", ""};
    for (int number = 1; number <= InvoiceRowCount; ++number) {
        const QString rate = QString::fromLatin1(rates[number % 4]);
        SetRow(model, number, QStringLiteral("%1,00").arg(1 + number % 7),
               QStringLiteral("%1,%2").arg(10 + number * 3).arg(number % 100, 2, 10, QChar(u'0')), rate,
               rate.isEmpty() ? QStringLiteral("N2.2") : QString(),
               QStringLiteral("Articolo numero %1").arg(number));
        if (number % 5 == 0) model.row(number).text(RowColumn::PercSconto) = QStringLiteral("5,00");
    }
    for (int line = 1; line <= 3; ++line)
        model.setText(NumberedName(QStringLiteral("RepEsigibilita"), line),
                      QStringLiteral("I - Esigibilità immediata"));
    CalculateTotals(model);
    model.setText(QStringLiteral("ImportoPagamento"), model.text(TotFatturaField));
    return model;
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenByDefault();
    ShowOnlyCriticalMessages();
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 25;

    QTemporaryDir folder;
    AppContext::setProgramFolder(folder.path());
    FakePlatform quiet;
    {
        QFile archive(AppContext::filePath(InvoiceFileName));
        if (!archive.open(QIODevice::WriteOnly) || archive.write(fiftyRowInvoice().toRecord().bytes()) <= 0) {
            std::fprintf(stderr, "cannot write the invoice archive\n");
            return 1;
        }
    }

    QElapsedTimer built;
    built.start();
    auto* editor = new TfrmFattureXML;
    const double buildTime = built.nsecsElapsed() / 1e6;
    editor->show();
    QApplication::processEvents();
    if (!editor->LoadInvoice(1)) {
        std::fprintf(stderr, "the invoice does not load: %s\n", qPrintable(quiet.lastBoxText()));
        return 1;
    }
    editor->btnControlloDatiClick();
    if (quiet.lastBoxText().indexOf(QStringLiteral("successo")) < 0) {
        std::fprintf(stderr, "the invoice does not pass the data check: %s\n",
                     qPrintable(quiet.lastBoxText()));
        return 1;
    }

    int section = 1;
    int page = 1;
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"load the invoice", [&] { editor->LoadInvoice(1); }},
        {"Calcola Totale Fattura >>", [&] { editor->btnCalcolaTotFatturaClick(); }},
        {"CALCOLA  >>", [&] { editor->btnRiepilogoClick(); }},
        {"Controlla dati inseriti", [&] { editor->btnControlloDatiClick(); }},
        {"Salva", [&] { editor->cmdSalvaClick(); }},
        {"a key in a row's quantity", [&] { editor->rowAmountsStale(7); }},
        {"another section",
         [&] { editor->btnSezioneBluClick(section = section % TfrmFattureXML::SectionCount + 1); }},
        {"another row page",
         [&] {
             editor->btnSezioneBluClick(3);
             editor->ShowRowPage(page = page % 5 + 1);
         }},
    };
    // Each command starts from the invoice as loaded and computed, its screen up to date.
    const auto prepare = [&] {
        editor->LoadInvoice(1);
        editor->btnCalcolaTotFatturaClick();
        QApplication::processEvents();
    };
    std::printf("invoice editor, 50 rows, %d runs of each command\n", runs);
    std::printf("%-34s %9.1f ms\n", "build the window", buildTime);
    for (const auto& [what, command] : commands) {
        prepare();
        const std::vector<double> seconds = TimeRuns(command, runs, prepare);
        std::printf("%-34s median %6.2f ms   max %6.2f ms\n", what, seconds[seconds.size() / 2] * 1e3,
                    seconds.back() * 1e3);
    }
    delete editor;
    return 0;
}
