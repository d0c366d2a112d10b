#include "ArticleStockUpdate.h"

#include "ArticlePricing.h"
#include "ArticleRecord.h"

#include <common/Decimal.h>
#include <common/ListedRecord.h>
#include <common/TextHelpers.h>

namespace {

constexpr int StoredNumberLength = 15; // "Giacenza" and "Valore"

StockMoveResult fault(StockUpdateFault kind, const QString& field)
{
    return {std::nullopt, kind, field};
}

QString orDefault(const QString& text, const QString& fallback)
{
    return TrimText(text).isEmpty() ? fallback : text;
}

} // namespace

StockMoveResult ComputeStockMove(const QString& giacenza, const QString& costo, const QString& quantity,
                                 const StockUpdateRule& rule)
{
    const auto stock = Decimal::fromText(orDefault(giacenza, QStringLiteral("0")));
    if (!stock) return fault(StockUpdateFault::Unreadable, QStringLiteral("Giacenza"));
    const auto amount = Decimal::fromText(orDefault(quantity, QStringLiteral("0")));
    if (!amount) return fault(StockUpdateFault::Unreadable, QStringLiteral("Quantità"));
    if (rule.refuseOverStock && *amount > *stock) return fault(StockUpdateFault::OverStock, QString());

    const Decimal newStock = rule.change == StockChange::Raise ? *stock + *amount : *stock - *amount;
    StockMove move{newStock.toText(), QString()};
    if (move.giacenza.size() > StoredNumberLength)
        return fault(StockUpdateFault::TooLong, QStringLiteral("Giacenza"));

    ArticleNumbers numbers;
    numbers.costo = costo;
    numbers.giacenza = move.giacenza;
    const ArticleCalculation valued = CalculateStockValue(numbers);
    if (!valued.ok())
        return fault(valued.fault->fault == NumberFault::TooLong ? StockUpdateFault::TooLong
                                                                 : StockUpdateFault::Unreadable,
                     valued.fault->field);
    move.valore = valued.numbers.valore;
    return {move, StockUpdateFault::Unreadable, QString()};
}

std::optional<Record> ReadListedArticle(const RecordFile& file, int position, const QString& expectedLine,
                                        const std::function<QString(const Record&)>& lineOf)
{
    return ReadListedRecord(file, ArticleLayout(), position, expectedLine, lineOf);
}

StockUpdateResult UpdateArticleStock(const RecordFile& file, int position, const QString& expectedLine,
                                     const std::function<QString(const Record&)>& lineOf,
                                     const QString& quantity, const StockUpdateRule& rule)
{
    StockUpdateResult result{std::nullopt, StockUpdateFault::LineChanged, QString()};
    try {
        // The stock is read and written back in one hold of the archive: another workstation's
        // load or unload of the same article cannot fall in between and be lost.
        file.update(position, [&](const QByteArray& bytes) -> std::optional<QByteArray> {
            Record record(ArticleLayout(), bytes);
            if (!GivesListLine(record, expectedLine, lineOf)) return std::nullopt;
            const StockMoveResult moved = ComputeStockMove(record.text(QStringLiteral("Giacenza")),
                                                           record.text(QStringLiteral("Costo")), quantity, rule);
            if (!moved.ok()) {
                result = {record, moved.fault, moved.field};
                return std::nullopt;
            }
            record.setText(QStringLiteral("Giacenza"), moved.move->giacenza);
            record.setText(QStringLiteral("Valore"), moved.move->valore);
            result = {record, std::nullopt, QString()};
            return record.bytes();
        });
    } catch (const ArchiveError& failure) {
        return {std::nullopt, StockUpdateFault::Archive, QString(), failure.kind()};
    }
    return result;
}

QString StockUpdateFaultText(StockUpdateFault fault, const QString& field)
{
    switch (fault) {
    case StockUpdateFault::OverStock:
        return QStringLiteral(
            "Attenzione: la quantità da scaricare non può essere superiore alla giacenza in "
            "magazzino.\n\r\n\rIndicare una quantità inferiore oppure utilizzare il pulsante per "
            "importare l'articolo senza aggiornare la giacenza.");
    case StockUpdateFault::Unreadable:
        return QStringLiteral("Attenzione: il valore del campo %1 non è un numero valido.\n\r\n\rLa giacenza "
                              "dell'articolo non è stata aggiornata.")
            .arg(field);
    case StockUpdateFault::TooLong:
        return QStringLiteral("Attenzione: il nuovo valore del campo %1 supera i 15 caratteri consentiti."
                              "\n\r\n\rLa giacenza dell'articolo non è stata aggiornata: correggere il campo "
                              "Quantità.")
            .arg(field);
    case StockUpdateFault::LineChanged:
        return QStringLiteral(
            "Attenzione: la scheda dell'articolo selezionato è stata modificata o rimossa dopo "
            "la ricerca.\n\r\n\rNessun dato è stato importato.");
    case StockUpdateFault::Archive:
        break;
    }
    return ArchiveFailureText();
}
