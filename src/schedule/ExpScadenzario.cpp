/*
 * Defines the columns in which deadlines are shown and exported, and the window that exports one
 * year's file whole. `DeadlineExportColumns` turns a constant table into columns bound to record
 * fields; the chronological views start from the same list and append their sort key.
 * `scheduleExport` sets neither a filter nor a sort column, which is what sets this window apart
 * from those views.
 */
#include "ExpScadenzario.h"

#include "DeadlineRecord.h"

#include <shell/Guida.h>

// Returns a new vector at each call, so a caller may change widths or append columns without
// touching what the others get.
std::vector<ExportColumn> DeadlineExportColumns()
{
    struct Column
    {
        // Must be a field name of `DeadlineLayout`. The title, not this name, tells the content:
        // `Anticipi` appears as "Operatore telefonico".
        const char* field;
        const char* title;
        int width;     // in the sheet
        int gridWidth; // on screen
        bool editable;
    };
    static const Column columns[] = {
        {"Data", "Data scadenza", 150, 150, false},
        {"Ora", "Ora appuntamento", 150, 150, false},
        {"Pagatore", "Cognome e nome contatto", 250, 250, false},
        {"CodFisc", "Codice fiscale", 200, 180, false},
        {"NumTessera", "Comune di residenza", 250, 250, false},
        {"Carica", "Questioni in sospeso", 250, 250, false},
        {"TelCel", "Tel. cellulare", 200, 200, false},
        {"Recapito", "Tel. preferenziale", 200, 200, false},
        {"Anticipi", "Operatore telefonico", 250, 250, false},
        {"Complessivo", "Luogo appuntamento", 250, 250, false},
        {"Rateazione", "Durata prevista", 200, 200, false},
        {"Beneficiario", "Agente incaricato", 250, 250, false},
        {"Dettagli", "Causale scadenza", 300, 300, false},
        {"Officina", "Modalità di pagamento", 300, 300, true},
        {"Costo", "Importo in euro", 200, 200, true},
        {"Contatto", "Estremi ricevuta", 250, 250, true},
        {"DaConfermare", "Appuntamento da confermare", 250, 200, true},
        {"Effettuata", "Pagamento effettuato", 250, 200, true},
        {"Note", "Note", 300, 300, false},
    };
    std::vector<ExportColumn> result;
    for (const Column& column : columns) {
        // The titles need UTF-8 for letters such as the à of "Modalità"; the field names are
        // ASCII, so Latin-1 is enough. Sheet and screen widths are set apart: the tax code has 200
        // in the sheet and 180 in the grid.
        ExportColumn exported =
            FieldColumn(QString::fromUtf8(column.title), column.width, QString::fromLatin1(column.field))
                .onScreen(column.gridWidth);
        exported.editable = column.editable;
        result.push_back(std::move(exported));
    }
    return result;
}

namespace {

ExportWindowConfig scheduleExport(const QString& archivePath)
{
    ExportWindowConfig config;
    config.caption = QStringLiteral(" Esporta archivio Scadenzario e appuntamenti");
    // Given by the caller, while the chronological views derive their path from a date.
    config.archiveFileName = archivePath;
    config.layout = &DeadlineLayout();
    config.sheetName = QStringLiteral("Scadenze e Appuntamenti");
    config.fileName = QStringLiteral("Scadenze_e_Appuntamenti.xls");
    config.columns = DeadlineExportColumns();
    config.helpTitle = QStringLiteral("Esportazione Scadenzario e appuntamenti in un foglio di calcolo.");
    config.helpParagraphs = YearExportHelpParagraphs(
        QStringLiteral("Il pulsante Esporta archivio consente di esportare tutte le schede dello Scadenzario "
                       "registrate in un anno solare in un foglio di calcolo, che potrà essere aperto con "
                       "qualsiasi software in grado di gestire i file in formato XLS."));
    config.showHelp = ShowHelp;
    return config;
}

} // namespace

TfrmExpScadenzario::TfrmExpScadenzario(const QString& archivePath, QWidget* parent)
    : ExportWindow(scheduleExport(archivePath), parent)
{
}

void ShowScheduleExport(QWidget* caller, const QString& archivePath)
{
    TfrmExpScadenzario window(archivePath, caller);
    window.showModal();
}
