#include "ExpFornitori.h"

#include "SupplierRecord.h"

#include <shell/Guida.h>

std::vector<ExportColumn> SupplierExportColumns()
{
    return {
        FieldColumn(QStringLiteral("Denominazione Ditta"), 250, QStringLiteral("Ditta")),
        FieldColumn(QStringLiteral("Titolare o responsabile"), 250, QStringLiteral("Titolare")),
        FieldColumn(QStringLiteral("Recapito preferenziale"), 250, QStringLiteral("Recapito")),
        FieldColumn(QStringLiteral("Indirizzo"), 300, QStringLiteral("IndirizzoRes")),
        JoinedColumn(QStringLiteral("Città"), 250, {QStringLiteral("ComuneRes"), QStringLiteral("ProvRes")}),
        FieldColumn(QStringLiteral("CAP"), 150, QStringLiteral("CapRes")),
        FieldColumn(QStringLiteral("Modalità di pagamento"), 250, QStringLiteral("Pagamento")),
        FieldColumn(QStringLiteral("Tel. casa"), 250, QStringLiteral("TelCasa")),
        FieldColumn(QStringLiteral("Tel. ufficio"), 250, QStringLiteral("TelUff")),
        FieldColumn(QStringLiteral("Tel. cellulare"), 250, QStringLiteral("TelCel")),
        FieldColumn(QStringLiteral("Fax"), 250, QStringLiteral("Fax")),
        FieldColumn(QStringLiteral("E-mail"), 250, QStringLiteral("Email")),
        FieldColumn(QStringLiteral("Codice fiscale"), 250, QStringLiteral("CodFisc")),
        FieldColumn(QStringLiteral("Partita IVA"), 250, QStringLiteral("PartitaIva")),
        FieldColumn(QStringLiteral("Carta di credito n."), 300, QStringLiteral("Carta")),
        FieldColumn(QStringLiteral("Scadenza"), 150, QStringLiteral("ScadeCarta")),
        FieldColumn(QStringLiteral("IBAN"), 300, QStringLiteral("Iban")),
        FieldColumn(QStringLiteral("Articoli forniti"), 300, QStringLiteral("Articoli")),
        FieldColumn(QStringLiteral("Offerte e sconti"), 300, QStringLiteral("Offerte")),
        FieldColumn(QStringLiteral("Modalità di ordine merce"), 300, QStringLiteral("Ordine")),
        FieldColumn(QStringLiteral("Questioni in sospeso"), 300, QStringLiteral("Questioni")),
        FieldColumn(QStringLiteral("Note"), 300, QStringLiteral("Note")),
    };
}

namespace {

ExportWindowConfig supplierExport()
{
    ExportWindowConfig config;
    config.caption = QStringLiteral(" Esporta archivio fornitori in Microsoft Excel");
    config.archiveFileName = SupplierFileName;
    config.layout = &SupplierLayout();
    config.sheetName = QStringLiteral("Riepilogo Fornitori");
    config.fileName = QStringLiteral("Fornitori.xls");
    config.columns = SupplierExportColumns();
    config.helpTitle = QStringLiteral("Esportazione archivio fornitori in Microsoft Excel.");
    config.helpParagraphs = {
        QStringLiteral("Il pulsante Esporta archivio scrive i dati anagrafici di tutti i fornitori in un foglio di lavoro "
                       "di Microsoft Excel, che può essere aperto da qualsiasi programma in grado di leggere i "
                       "file XLS."),
        QStringLiteral("Quando si apre la finestra con la griglia dei dati, un clic sull'icona di Excel crea subito "
                       "il file XLS, che può essere aperto immediatamente rispondendo Sì alla domanda "
                       "successiva."),
        QStringLiteral("A questo punto basta salvare il file con il nome che si preferisce."),
    };
    config.showHelp = ShowHelp;
    return config;
}

} // namespace

TfrmExpFornitori::TfrmExpFornitori(QWidget* parent) : ExportWindow(supplierExport(), parent) {}

void ShowSupplierExport(QWidget* caller)
{
    TfrmExpFornitori window(caller);
    window.showModal();
}
