/*
 * Describes the spreadsheet export of the article archive as data: a list of columns and a window
 * configuration, which ExportWindow takes in its constructor and works from. ShowArticleExport is
 * the way in: it builds the window, the window builds its configuration from the column list, and
 * the modal run does the rest. Nothing here reads a record or writes a cell, so changing what is
 * exported means changing the list.
 */
#include "ExpMagazzino.h"

#include "ArticleRecord.h"
#include "WarehouseHelp.h"

#include <shell/Guida.h>

std::vector<ExportColumn> ArticleExportColumns()
{
    // The first text is the heading and the third argument the record field. The two often differ:
    // "Altezza" reads Consumo, "Larghezza" Aderenza, "Lunghezza" Rumore and "Scadenza" Onde, so a
    // heading is no guide to the field name.
    return {
        FieldColumn(QStringLiteral("Codice articolo"), 250, QStringLiteral("Codice")),
        FieldColumn(QStringLiteral("Tipologia"), 250, QStringLiteral("Tipologia")),
        FieldColumn(QStringLiteral("Marca"), 250, QStringLiteral("Marca")),
        FieldColumn(QStringLiteral("Modello"), 250, QStringLiteral("Modello")),
        FieldColumn(QStringLiteral("Descrizione"), 400, QStringLiteral("Descrizione")),
        FieldColumn(QStringLiteral("Accessori"), 400, QStringLiteral("Accessori")),
        FieldColumn(QStringLiteral("Fornitore"), 250, QStringLiteral("Fornitore")),
        FieldColumn(QStringLiteral("Recapito preferenziale"), 250, QStringLiteral("Recapiti")),
        FieldColumn(QStringLiteral("Data acquisto"), 200, QStringLiteral("Data")),
        FieldColumn(QStringLiteral("Estremi documento acquisto"), 350, QStringLiteral("Documento"),
                    QStringLiteral("Estremi documento di acquisto")),
        FieldColumn(QStringLiteral("Modalità ordine merce"), 350, QStringLiteral("Ordine")),
        FieldColumn(QStringLiteral("Giacenza"), 200, QStringLiteral("Giacenza")),
        FieldColumn(QStringLiteral("Costo"), 200, QStringLiteral("Costo")),
        FieldColumn(QStringLiteral("Valore"), 200, QStringLiteral("Valore")),
        FieldColumn(QStringLiteral("Prezzo senza IVA"), 200, QStringLiteral("Prezzo")),
        FieldColumn(QStringLiteral("Perc. IVA"), 150, QStringLiteral("PercIva")),
        FieldColumn(QStringLiteral("Prezzo con IVA"), 200, QStringLiteral("Prezzo_con_Iva")),
        FieldColumn(QStringLiteral("Collocazione in magazzino"), 350, QStringLiteral("Collocazione")),
        FieldColumn(QStringLiteral("Altezza"), 200, QStringLiteral("Consumo")),
        FieldColumn(QStringLiteral("Larghezza"), 200, QStringLiteral("Aderenza")),
        FieldColumn(QStringLiteral("Lunghezza"), 200, QStringLiteral("Rumore")),
        FieldColumn(QStringLiteral("Scadenza"), 200, QStringLiteral("Onde")),
        FieldColumn(QStringLiteral("Note"), 400, QStringLiteral("Note")),
    };
}

namespace {

ExportWindowConfig articleExport()
{
    ExportWindowConfig config;
    config.caption = QStringLiteral(" Esporta archivio prodotti e servizi in un foglio di calcolo");
    config.archiveFileName = ArticleFileName;
    // The configuration holds a pointer, not a copy, so the layout has to outlive the window built
    // from it.
    config.layout = &ArticleLayout();
    config.sheetName = QStringLiteral("Magazzino");
    config.fileName = QStringLiteral("Magazzino.xls");
    config.columns = ArticleExportColumns();
    config.helpTitle = ArticleExportHelpTitle();
    config.helpParagraphs = ArticleExportHelpParagraphs();
    config.showHelp = ShowHelp;
    return config;
}

} // namespace

TfrmExpMagazzino::TfrmExpMagazzino(QWidget* parent) : ExportWindow(articleExport(), parent) {}

void ShowArticleExport(QWidget* caller)
{
    // A stack object may have a Qt parent because it is destroyed first and then leaves the
    // parent's list of children. It must therefore not be set to delete itself on close as well.
    TfrmExpMagazzino exporter(caller);
    exporter.showModal();
}
