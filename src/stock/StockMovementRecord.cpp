/*
 * Describes the stock movement card as a list of fields in record order and names the archive file
 * a year's cards are kept in. Loads and unloads share the one layout and differ only in the file's
 * extension.
 */
#include "StockMovementRecord.h"

#include <common/AppContext.h>

const RecordLayout& StockMovementLayout()
{
    // Built on the first call and shared by later ones. The order and lengths of these calls fix
    // where each field lies, so a change here misreads the archives already written.
    static const RecordLayout layout(
        LayoutFields()
            .text(QStringLiteral("Fornitore"), 250)
            .text(QStringLiteral("Recapiti"), 50)
            .text(QStringLiteral("NumDoc"), 20)
            .text(QStringLiteral("DataDoc"), 10)
            .text(QStringLiteral("Data"), 10)
            .text(QStringLiteral("Codice"), 30)
            .text(QStringLiteral("Tipologia"), 250)
            .text(QStringLiteral("Marca"), 250)
            .text(QStringLiteral("Descrizione"), 250)
            .amount(QStringLiteral("CostoUni"), 15, QStringLiteral("Importo unitario"))
            .number(QStringLiteral("Quant"), 15, QStringLiteral("Quantità"))
            .amount(QStringLiteral("CostoTot"), 15, QStringLiteral("Importo totale"))
            .text(QStringLiteral("Note"), 250)
            .flag(QStringLiteral("DaSaldare"))
            .attachments()
            .take(),
        StockMovementRecordSize);
    return layout;
}

QString MovementExtension(MovementKind kind)
{
    // A kind other than Load gets the unload extension.
    return kind == MovementKind::Load ? QStringLiteral(".odc") : QStringLiteral(".ods");
}

QString MovementFilePath(const QString& year, MovementKind kind)
{
    // The year is joined as given, without a check: "2025" and Load give "2025.odc".
    return AppContext::filePath(year + MovementExtension(kind));
}
