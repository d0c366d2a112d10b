// Times the commands of the invoice editor on an invoice of 50 rows: loading it from the
// archive, "Calcola Totale Fattura >>", "CALCOLA  >>", "Controlla dati inseriti", Save, a key in
// a row's number field, and moving between sections and row pages.
//
//     editor_bench [runs]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; message boxes are counted, not shown.

#include <common/AppContext.h>
#include <einvoice/FattureXML.h>
#include <einvoice/InvoiceModel.h>
#include <einvoice/InvoiceRecord.h>
#include <einvoice/InvoiceTotals.h>
#include <ui/Platform.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Answers every question with Yes and keeps the last message instead of showing it.
class QuietPlatform : public Platform
{
public:
    QString lastBox;
    int boxes = 0;

    void showBox(Box, const QString& text) override
    {
        lastBox = text;
        ++boxes;
    }
    bool askYesNo(const QString&) override { return true; }
    int execModal(QDialog&) override { return 0; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    bool printDialog(QPrinter&, QWidget*) override { return false; }
    void printPreview(QPrinter&, QWidget*, const std::function<void(QPrinter*)>&) override {}
    std::optional<QString> inputQuery(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    bool openExternal(const QUrl&) override { return false; }
    void playSound(const QString&) override {}
    void stopSound() override {}
    QDate today() override { return QDate(2026, 3, 10); }
    QTime now() override { return QTime(9, 0); }
};

// A complete invoice that passes the data check, with every one of its 50 rows in use at the
// three default rates and one exemption nature.
InvoiceModel fiftyRowInvoice()
{
    InvoiceModel model;
    const std::pair<const char*, const char*> texts[] = {
        {"TipoDocumento", "TD01 - Fattura"},
        {"Numero", "00017"},
        {"Data", "05/03/2026"},
        {"Divisa", "EUR - Euro"},
        {"DenominazioneDitta", "Officina Rossi srl"},
        {"IdCodiceDitta", "01234560157"},
        {"CodFiscDitta", "01234560157"},
        {"RegimeFiscaleDitta", "RF01 - Regime Ordinario"},
        {"IndirizzoDitta", "Via Roma 1"},
        {"ComuneDitta", "Agrigento"},
        {"CapDitta", "92100"},
        {"ProvDitta", "AG - Agrigento"},
        {"DenominazioneCliente", "Bianchi Impianti snc"},
        {"IdCodiceCliente", "12345670637"},
        {"PaeseCliente", "IT - Italia"},
        {"PecDest", "bianchi@pec.example.it"},
        {"IndirizzoCliente", "Corso Francia 20"},
        {"ComuneCliente", "Torino"},
        {"CapCliente", "10138"},
        {"ProvCliente", "TO"},
        {"NazioneCliente", "IT - Italia"},
        {"CondizioniPagamento", "TP02 - Pagamento completo"},
        {"ModalitaPagamento", "MP05 - Bonifico"},
        {"Beneficiario", "Officina Rossi srl"},
        {"IBAN", "IT60X0542811101000000123456"},
        {"RepEsigibilita01", "I - Esigibilità immediata"},
        {"RepEsigibilita02", "I - Esigibilità immediata"},
        {"RepEsigibilita03", "I - Esigibilità immediata"},
        {"RepRife0N22", "Art. 1, commi 54-89, L. 190/2014"},
    };
    for (const auto& [field, value] : texts)
        model.setText(QString::fromUtf8(field), QString::fromUtf8(value));
    model.setChoice(InvoiceChoice::SellerByCompanyName, true);
    model.setChoice(InvoiceChoice::BuyerByCompanyName, true);
    model.setChoice(InvoiceChoice::DeliverByPec, true);
    const char* const rates[] = {"22,00", "10,00", "5,00", ""};
    for (int number = 1; number <= InvoiceRowCount; ++number) {
        InvoiceRow& row = model.row(number);
        const char* rate = rates[number % 4];
        row.text(RowColumn::Quant) = QStringLiteral("%1,00").arg(1 + number % 7);
        row.text(RowColumn::DescBene) = QStringLiteral("Articolo numero %1").arg(number);
        row.text(RowColumn::PrezzoUni) =
            QStringLiteral("%1,%2").arg(10 + number * 3).arg(number % 100, 2, 10, QChar(u'0'));
        if (number % 5 == 0) row.text(RowColumn::PercSconto) = QStringLiteral("5,00");
        row.text(RowColumn::PercIva) = QString::fromLatin1(rate);
        if (!*rate) row.text(RowColumn::Esenz) = QStringLiteral("N2.2");
    }
    CalculateTotals(model);
    model.setText(QStringLiteral("ImportoPagamento"), model.text(TotFatturaField));
    return model;
}

struct Figure
{
    const char* what;
    std::vector<double> times;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 25;

    QTemporaryDir folder;
    AppContext::setProgramFolder(folder.path());
    QuietPlatform quiet;
    setPlatform(&quiet);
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
        std::fprintf(stderr, "the invoice does not load: %s\n", qPrintable(quiet.lastBox));
        return 1;
    }
    quiet.boxes = 0;
    editor->btnControlloDatiClick();
    if (quiet.lastBox.indexOf(QStringLiteral("successo")) < 0) {
        std::fprintf(stderr, "the invoice does not pass the data check: %s\n", qPrintable(quiet.lastBox));
        return 1;
    }

    std::vector<Figure> figures = {
        {"load the invoice", {}},
        {"Calcola Totale Fattura >>", {}},
        {"CALCOLA  >>", {}},
        {"Controlla dati inseriti", {}},
        {"Salva", {}},
        {"a key in a row's quantity", {}},
        {"another section", {}},
        {"another row page", {}},
    };
    int section = 1;
    int page = 1;
    const std::vector<std::function<void()>> commands = {
        [&] { editor->LoadInvoice(1); },
        [&] { editor->btnCalcolaTotFatturaClick(); },
        [&] { editor->btnRiepilogoClick(); },
        [&] { editor->btnControlloDatiClick(); },
        [&] { editor->cmdSalvaClick(); },
        [&] { editor->rowAmountsStale(7); },
        [&] { editor->btnSezioneBluClick(section = section % TfrmFattureXML::SectionCount + 1); },
        [&] {
            editor->btnSezioneBluClick(3);
            editor->ShowRowPage(page = page % 5 + 1);
        },
    };
    for (int run = 0; run < runs; ++run) {
        for (size_t c = 0; c < commands.size(); ++c) {
            editor->LoadInvoice(1);
            editor->btnCalcolaTotFatturaClick();
            QApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            commands[c]();
            figures[c].times.push_back(timer.nsecsElapsed() / 1e6);
            QApplication::processEvents();
        }
    }

    std::printf("invoice editor, 50 rows, %d runs of each command\n", runs);
    std::printf("%-34s %9.1f ms\n", "build the window", buildTime);
    for (const Figure& figure : figures)
        std::printf("%-34s median %6.2f ms   max %6.2f ms\n", figure.what, median(figure.times),
                    *std::max_element(figure.times.begin(), figure.times.end()));
    delete editor;
    setPlatform(nullptr);
    return 0;
}
