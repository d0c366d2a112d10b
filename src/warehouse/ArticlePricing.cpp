#include "ArticlePricing.h"

#include "ArticleRecord.h"

#include <common/Decimal.h>
#include <common/DecimalText.h>
#include <common/TextHelpers.h>

namespace {

const QString Zero = QStringLiteral("0");
const QString ZeroAmount = QStringLiteral("0,00");

void defaultIfEmpty(QString& text, const QString& fallback)
{
    if (TrimText(text).isEmpty()) text = fallback;
}

// The number of a field after an empty text took its default (written back into the field).
std::optional<Decimal> readNumber(QString& text, const QString& fallback)
{
    defaultIfEmpty(text, fallback);
    return Decimal::fromText(text);
}

// A result longer than its record field would be refused by Save: the calculation names it first.
bool fitsField(const QString& text, const QString& field)
{
    const RecordLayout& layout = ArticleLayout();
    return text.size() <= layout.field(layout.indexOf(field)).capacity;
}

ArticleCalculation faulted(const ArticleNumbers& input, const QString& field, NumberFault fault)
{
    return {input, FieldFault{field, fault}};
}

// `field` computed too long from `amount` and a factor: the amount is corrected when on its own
// (the factor neutral) it already does not fit, else the factor.
ArticleCalculation tooLong(const ArticleNumbers& input, const QString& field, const Decimal& amount,
                           const QString& amountField, const QString& factorField)
{
    const bool amountAlone = fitsField(NormalizeDecimalValue(amount, 2), field);
    return {input, FieldFault{field, NumberFault::TooLong, amountAlone ? factorField : amountField}};
}

} // namespace

ArticleCalculation CalculatePriceWithVat(const ArticleNumbers& card)
{
    ArticleNumbers out = card;
    const auto net = readNumber(out.prezzo, ZeroAmount);
    const auto rate = readNumber(out.percIva, Zero);
    if (!net) return faulted(card, "Prezzo", NumberFault::Unreadable);
    if (!rate) return faulted(card, "PercIva", NumberFault::Unreadable);

    const QString gross = NormalizeDecimalValue(*net + *net * *rate / Decimal(100), 2);
    if (!fitsField(gross, "Prezzo_con_Iva")) return tooLong(card, "Prezzo_con_Iva", *net, "Prezzo", "PercIva");
    out.prezzoConIva = gross;
    return {out, std::nullopt};
}

ArticleCalculation CalculateNetPrice(const ArticleNumbers& card)
{
    ArticleNumbers out = card;
    const auto rate = readNumber(out.percIva, Zero);
    const auto gross = readNumber(out.prezzoConIva, ZeroAmount);
    // A rate of -100 would divide by zero: no net price follows from it.
    if (!rate || (*rate + Decimal(100)).isZero()) return faulted(card, "PercIva", NumberFault::Unreadable);
    if (!gross) return faulted(card, "Prezzo_con_Iva", NumberFault::Unreadable);

    const QString net = NormalizeDecimalValue(*gross * Decimal(100) / (*rate + Decimal(100)), 2);
    const QString rateText = rate->toText();
    if (!fitsField(net, "Prezzo")) return tooLong(card, "Prezzo", *gross, "Prezzo_con_Iva", "PercIva");
    if (!fitsField(rateText, "PercIva"))
        return {card, FieldFault{"PercIva", NumberFault::TooLong, QStringLiteral("PercIva")}};
    out.prezzo = net;
    out.percIva = rateText;
    return {out, std::nullopt};
}

ArticleCalculation CalculateStockValue(const ArticleNumbers& card)
{
    ArticleNumbers out = card;
    const auto cost = readNumber(out.costo, ZeroAmount);
    const auto stock = readNumber(out.giacenza, Zero);
    if (!cost) return faulted(card, "Costo", NumberFault::Unreadable);
    if (!stock) return faulted(card, "Giacenza", NumberFault::Unreadable);

    const QString value = NormalizeDecimalValue(*cost * *stock, 2);
    if (!fitsField(value, "Valore")) return tooLong(card, "Valore", *cost, "Costo", "Giacenza");
    out.valore = value;
    return {out, std::nullopt};
}

ArticleCalculation PrepareArticleForSave(const ArticleNumbers& card)
{
    ArticleNumbers out = card;
    for (QString* text : {&out.giacenza, &out.sottoscorta, &out.percIva})
        defaultIfEmpty(*text, Zero);
    for (QString* text : {&out.costo, &out.valore, &out.prezzo, &out.prezzoConIva})
        defaultIfEmpty(*text, ZeroAmount);
    // The stock keeps its text: whole numbers are made where the user types them, and a
    // fractional stock left by a picker must not be rounded by an unrelated edit. The minimum
    // is always stored as a whole number.
    if (!Decimal::fromText(out.giacenza)) return faulted(card, "Giacenza", NumberFault::Unreadable);
    const auto minimum = Decimal::fromText(out.sottoscorta);
    if (!minimum) return faulted(card, "Sottoscorta", NumberFault::Unreadable);
    out.sottoscorta = minimum->rounded(0).toText();

    const ArticleCalculation priced = CalculatePriceWithVat(out);
    if (!priced.ok()) return {card, priced.fault};
    const ArticleCalculation valued = CalculateStockValue(priced.numbers);
    if (!valued.ok()) return {card, valued.fault};
    return valued;
}

QString StockOperationCaption(StockOperation operation)
{
    return operation == StockOperation::Add ? QStringLiteral("Quantità da aggiungere:")
                                            : QStringLiteral("Quantità da sottrarre:");
}

StockTotal CalculateStockTotal(const QString& giacenza, const QString& aggiunta, StockOperation operation)
{
    StockTotal out{giacenza, aggiunta, QString(), std::nullopt};
    const auto stock = readNumber(out.giacenza, Zero);
    const auto quantity = readNumber(out.aggiunta, Zero);
    const char* unreadable = !stock ? "Giacenza" : !quantity ? "Aggiunta" : nullptr;
    if (unreadable) return {giacenza, aggiunta, QString(), FieldFault{unreadable, NumberFault::Unreadable}};

    const Decimal total = operation == StockOperation::Add ? *stock + *quantity : *stock - *quantity;
    out.totale = total.toText();
    if (!fitsField(out.totale, "Giacenza")) {
        const bool stockAlone = fitsField(stock->toText(), "Giacenza");
        return {giacenza, aggiunta, QString(),
                FieldFault{"Totale", NumberFault::TooLong, stockAlone ? "Aggiunta" : "Giacenza"}};
    }
    return out;
}
