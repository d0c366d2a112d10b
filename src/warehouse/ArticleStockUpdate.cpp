#include "ArticleStockUpdate.h"

#include "ArticlePricing.h"
#include "ArticleRecord.h"

#include <common/Decimal.h>
#include <common/ListedRecord.h>
#include <common/RefusedValue.h>
#include <common/TextHelpers.h>

#include <algorithm>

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
    // A caller presets the quantity from its row, which may hold what the field never takes: a
    // negative quantity would turn an unload into a load, and the other way round.
    const Decimal largest = Decimal::fromTextOr(QString(rule.quantityLength, u'9'));
    if (*amount < Decimal() || *amount > largest)
        return fault(StockUpdateFault::OutOfRange, QStringLiteral("Quantità"));
    if (rule.refuseOverStock && *amount > *stock) return fault(StockUpdateFault::OverStock, QString());
    const QString cost = orDefault(costo, QStringLiteral("0,00"));
    if (!Decimal::fromText(cost)) return fault(StockUpdateFault::Unreadable, QStringLiteral("Costo"));

    // The quantities the picker takes: from 0 to the largest its field holds, and for a document
    // no more than the stock (which is then at least the quantity typed, so never below 0).
    // Numbers read from decimal texts, and their sums, always have a whole decimal text.
    const AcceptedRange accepted{QStringLiteral("0"),
                                 *(rule.refuseOverStock ? std::min(*stock, largest) : largest).toExactText()};
    // The new stock and its value from the stored stock, the quantity typed and the stored cost,
    // to the last digit: a stock rounded to what fits its field would be stored as moved while
    // the move was lost.
    ComputedValue computed;
    computed.inputs = {
        {QString(), InputRole::Amount, orDefault(giacenza, QStringLiteral("0"))},
        {QStringLiteral("Quantità"), InputRole::Change, orDefault(quantity, QStringLiteral("0")), 0, accepted},
        {QString(), InputRole::Amount, cost}};
    const auto newStock = [&rule](const std::vector<ComputedInput>& inputs) -> std::optional<QString> {
        const auto current = Decimal::fromText(inputs[0].text);
        const auto change = Decimal::fromText(inputs[1].text);
        if (!current || !change) return std::nullopt;
        return (rule.change == StockChange::Raise ? *current + *change : *current - *change).toExactText();
    };
    const auto newValue = [&newStock](const std::vector<ComputedInput>& inputs) -> std::optional<QString> {
        const auto moved = newStock(inputs);
        return moved ? StockValueText(inputs[2].text, *moved) : std::nullopt;
    };
    computed.fits = [](const QString& text) { return text.size() <= StoredNumberLength; };
    // A number too long is refused by the one rule for computed values: the quantity is corrected
    // when another one the picker takes mends it (for an unload a larger one); when no quantity it
    // takes does, the stored stock or cost is what to correct.
    const auto refused = [&computed](const QString& field, const auto& compute) {
        computed.compute = compute;
        const bool mendable = TypedValueToCorrect(computed).has_value();
        return fault(mendable ? StockUpdateFault::TooLong : StockUpdateFault::StoredTooLong, field);
    };

    const StockMove move{*newStock(computed.inputs), newValue(computed.inputs).value_or(QString())};
    if (!computed.fits(move.giacenza)) return refused(QStringLiteral("Giacenza"), newStock);
    if (!computed.fits(move.valore)) return refused(QStringLiteral("Valore"), newValue);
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
    case StockUpdateFault::OutOfRange:
        return QStringLiteral("Attenzione: la quantità deve essere compresa tra 0 e %1.\n\r\n\rLa giacenza "
                              "dell'articolo non è stata aggiornata: correggere il campo Quantità.")
            .arg(QString(StockUpdateRule{}.quantityLength, u'9'));
    case StockUpdateFault::Unreadable:
        return QStringLiteral("Attenzione: il valore del campo %1 non è un numero valido.\n\r\n\rLa giacenza "
                              "dell'articolo non è stata aggiornata.")
            .arg(field);
    case StockUpdateFault::TooLong:
        return QStringLiteral("Attenzione: il nuovo valore del campo %1 supera i 15 caratteri consentiti."
                              "\n\r\n\rLa giacenza dell'articolo non è stata aggiornata: correggere il campo "
                              "Quantità.")
            .arg(field);
    case StockUpdateFault::StoredTooLong:
        return QStringLiteral(
                   "Attenzione: con la giacenza registrata nella scheda dell'articolo il nuovo valore del "
                   "campo %1 supera i 15 caratteri consentiti, qualunque sia la quantità indicata."
                   "\n\r\n\rLa giacenza dell'articolo non è stata aggiornata: correggere la giacenza o "
                   "il costo nella scheda dell'articolo, oppure importare l'articolo senza aggiornare "
                   "la giacenza.")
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
