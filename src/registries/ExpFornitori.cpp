/*
 * Defines the supplier columns and feeds them, with the supplier archive and its record layout, to
 * the shared export window. The constructor only fills in the description that RegistryExport
 * turns into the window's settings; ShowSupplierExport is the way in from the card.
 */
#include "ExpFornitori.h"

#include "RegistryExport.h"
#include "SupplierRecord.h"

std::vector<ExportColumn> SupplierExportColumns()
{
    // Columns are listed from left to right and name record fields, not card components, so they
    // must match the supplier layout. Town and province share one column, so the 22 columns cover
    // 23 fields; the postal code keeps a column to itself.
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

// The layout is passed by address, while the columns are built anew for each window.
TfrmExpFornitori::TfrmExpFornitori(QWidget* parent)
    : ExportWindow(RegistryExport({.people = QStringLiteral("fornitori"),
                                   .archiveFileName = SupplierFileName,
                                   .layout = &SupplierLayout(),
                                   .sheetName = QStringLiteral("Riepilogo Fornitori"),
                                   .fileName = QStringLiteral("Fornitori.xls"),
                                   .columns = SupplierExportColumns()}),
                   parent)
{
}

void ShowSupplierExport(QWidget* caller)
{
    // A local object: the export window and what it holds are gone when showModal returns, and the
    // next export starts from a new one.
    TfrmExpFornitori window(caller);
    window.showModal();
}
