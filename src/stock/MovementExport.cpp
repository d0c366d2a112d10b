/*
 * Assembles what the generic export window needs to write a year file of movements to a sheet. The
 * constructor hands the configuration made by exportConfig straight to the base class, so the
 * class adds no state of its own. The wording comes from the kind's table, while the records of
 * both kinds are read through one shared layout.
 */
#include "MovementExport.h"

#include "MovementCard.h"
#include "MovementKinds.h"

#include <shell/Guida.h>

namespace {

// A card caption without its colon ("Data carico:" -> "Data carico").
QString title(const QString& caption)
{
    // Drops the last character without checking that it is a colon, and chopped needs at least one
    // character, so a caption must be non-empty and end in ":".
    return caption.chopped(1);
}

ExportWindowConfig exportConfig(MovementKind kind)
{
    const MovementKindTable& table = MovementKindOf(kind);
    ExportWindowConfig config;
    config.caption = table.say(QStringLiteral(" Esporta archivio operazioni di %1 in un foglio di calcolo"));
    // Read from the card's `lblFile` while the window is being built, so the export covers the
    // year named there at that moment.
    config.archiveFileName = MovementArchivePath(kind);
    // Only the address is kept: the layout must outlive the window.
    config.layout = &StockMovementLayout();
    config.sheetName = table.Say(QStringLiteral("Operazioni %1"));
    config.fileName = table.Say(QStringLiteral("Operazioni_%1.xls"));
    config.columns = MovementExportColumns(kind);
    config.helpTitle =
        table.say(QStringLiteral("Esportazione archivio operazioni di %1 in un foglio di calcolo."));
    config.helpParagraphs = YearExportHelpParagraphs(
        table.say(QStringLiteral("Il pulsante Esporta archivio consente di esportare l'archivio delle "
                                 "operazioni di %1 in un foglio di calcolo, che potrà essere aperto con "
                                 "qualsiasi programma in grado di gestire i file in formato XLS.")));
    config.showHelp = ShowHelp;
    return config;
}

} // namespace

// The kind changes headings, not fields or widths: an unload's third column reads "Cliente" yet
// still takes the field "Fornitore".
std::vector<ExportColumn> MovementExportColumns(MovementKind kind)
{
    const MovementKindTable& table = MovementKindOf(kind);
    // The sheet's widths, then the grid's.
    return {
        FieldColumn(QStringLiteral("Documento n."), 250, QStringLiteral("NumDoc")).onScreen(160),
        FieldColumn(QStringLiteral("Data emissione"), 200, QStringLiteral("DataDoc")).onScreen(150),
        FieldColumn(title(table.counterpartyLabel), 250, QStringLiteral("Fornitore")).onScreen(250),
        FieldColumn(title(table.contactLabel), 250, QStringLiteral("Recapiti")).onScreen(200),
        FieldColumn(title(table.dateLabel), 200, QStringLiteral("Data")).onScreen(150),
        FieldColumn(QStringLiteral("Codice articolo"), 250, QStringLiteral("Codice")).onScreen(160),
        FieldColumn(QStringLiteral("Tipologia"), 250, QStringLiteral("Tipologia")).onScreen(200),
        FieldColumn(QStringLiteral("Marca e modello"), 250, QStringLiteral("Marca")).onScreen(200),
        FieldColumn(QStringLiteral("Descrizione"), 400, QStringLiteral("Descrizione")).onScreen(300),
        FieldColumn(title(table.unitLabel), 200, QStringLiteral("CostoUni")).onScreen(150),
        FieldColumn(title(table.quantityLabel), 200, QStringLiteral("Quant")).onScreen(150),
        FieldColumn(title(table.totalLabel), 200, QStringLiteral("CostoTot")).onScreen(150),
        FieldColumn(QStringLiteral("Note"), 400, QStringLiteral("Note")).onScreen(350),
        FieldColumn(QStringLiteral("Conto da saldare"), 200, QStringLiteral("DaSaldare")).onScreen(150),
    };
}

MovementExport::MovementExport(MovementKind kind, QWidget* parent) : ExportWindow(exportConfig(kind), parent)
{
}

void ShowMovementExport(QWidget* caller, MovementKind kind)
{
    // A local with a Qt parent: its destructor takes it off the caller's children, so the caller
    // does not delete it again.
    MovementExport window(kind, caller);
    window.showModal();
}
