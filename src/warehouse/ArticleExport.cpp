/*
 * Turns an article archive into rows of text and those rows into a spreadsheet, with one column
 * table steering both steps. Rows hold their cells in the table's order, so the writer needs them
 * as the reader made them. Records that cannot be read are left out and counted, and the count can
 * be turned into a warning for the user.
 */
#include "ArticleExport.h"

#include <common/RecordFile.h>

const std::vector<ArticleExportColumn>& ArticleExportColumns()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // The last string of an entry is the record field the cell is read from, and it often differs
    // from the title: "Altezza" is read from "Consumo" and "Scadenza" from "Onde". Changing a
    // title leaves the data alone, while changing a field name changes what is read.
    static const std::vector<ArticleExportColumn> columns = [] {
        // gridTitle: the on-screen header where it differs from the file's.
        std::vector<ArticleExportColumn> result = {
            {QStringLiteral("Codice articolo"), {}, 250, QStringLiteral("Codice")},
            {QStringLiteral("Tipologia"), {}, 250, QStringLiteral("Tipologia")},
            {QStringLiteral("Marca"), {}, 250, QStringLiteral("Marca")},
            {QStringLiteral("Modello"), {}, 250, QStringLiteral("Modello")},
            {QStringLiteral("Descrizione"), {}, 400, QStringLiteral("Descrizione")},
            {QStringLiteral("Accessori"), {}, 400, QStringLiteral("Accessori")},
            {QStringLiteral("Fornitore"), {}, 250, QStringLiteral("Fornitore")},
            {QStringLiteral("Recapito preferenziale"), {}, 250, QStringLiteral("Recapiti")},
            {QStringLiteral("Data acquisto"), {}, 200, QStringLiteral("Data")},
            {QStringLiteral("Estremi documento acquisto"), QStringLiteral("Estremi documento di acquisto"),
             350, QStringLiteral("Documento")},
            {QStringLiteral("Modalità ordine merce"), {}, 350, QStringLiteral("Ordine")},
            {QStringLiteral("Giacenza"), {}, 200, QStringLiteral("Giacenza")},
            {QStringLiteral("Costo"), {}, 200, QStringLiteral("Costo")},
            {QStringLiteral("Valore"), {}, 200, QStringLiteral("Valore")},
            {QStringLiteral("Prezzo senza IVA"), {}, 200, QStringLiteral("Prezzo")},
            {QStringLiteral("Perc. IVA"), {}, 150, QStringLiteral("PercIva")},
            {QStringLiteral("Prezzo con IVA"), {}, 200, QStringLiteral("Prezzo_con_Iva")},
            {QStringLiteral("Collocazione in magazzino"), {}, 350, QStringLiteral("Collocazione")},
            {QStringLiteral("Altezza"), {}, 200, QStringLiteral("Consumo")},
            {QStringLiteral("Larghezza"), {}, 200, QStringLiteral("Aderenza")},
            {QStringLiteral("Lunghezza"), {}, 200, QStringLiteral("Rumore")},
            {QStringLiteral("Scadenza"), {}, 200, QStringLiteral("Onde")},
            {QStringLiteral("Note"), {}, 400, QStringLiteral("Note")},
        };
        // An entry that leaves gridTitle empty gets its file title: "Codice articolo" shows the
        // same on screen, while "Estremi documento acquisto" keeps its own longer header.
        for (ArticleExportColumn& column : result)
            if (column.gridTitle.isEmpty()) column.gridTitle = column.title;
        return result;
    }();
    return columns;
}

ArticleExportRows ReadArticleExportRows(const QString& path)
{
    ArticleExportRows result;
    const RecordFile file = ArticleFile(path);
    const int count = file.count();
    // Positions count from 1 to count inclusive; an empty archive gives no rows and nothing
    // skipped.
    for (int position = 1; position <= count; ++position) {
        // The try stands inside the loop so that one bad record costs only itself. With five
        // records and the third unreadable, rows holds four and skipped is 1; rows[2] is then
        // record 4, so a row's index does not tell its position in the archive.
        try {
            const Record article(ArticleLayout(), file.read(position));
            QStringList cells;
            for (const ArticleExportColumn& column : ArticleExportColumns())
                cells << article.text(column.field);
            // Added only once every cell has been read, so a failure midway leaves no partial row.
            result.rows.push_back(cells);
        } catch (const ArchiveError&) {
            ++result.skipped;
        }
    }
    return result;
}

SpreadsheetWriter ArticleSpreadsheet(const std::vector<QStringList>& rows)
{
    std::vector<SpreadsheetColumn> columns;
    // Takes title, not gridTitle, as the heading in the file.
    for (const ArticleExportColumn& column : ArticleExportColumns())
        columns.push_back({column.title, column.width, CellAlign::Left});
    SpreadsheetWriter writer(ArticleExportSheetName, std::move(columns));
    for (const QStringList& row : rows)
        writer.addRow(row);
    return writer;
}

QString SkippedExportText(int skipped)
{
    // An empty text means there is nothing to warn of; one record has its own singular sentence,
    // and 3 gives "3 schede".
    if (skipped <= 0) return QString();
    if (skipped == 1)
        return QStringLiteral("Attenzione: 1 scheda dell'archivio non è leggibile e non sarà esportata.");
    return QStringLiteral("Attenzione: %1 schede dell'archivio non sono leggibili e non saranno esportate.")
        .arg(skipped);
}
