#include "ArticlePricing.h"

#include "ArticleRecord.h"

#include <common/Decimal.h>
#include <common/DecimalText.h>
#include <common/RefusedValue.h>
#include <common/TextHelpers.h>

#include <functional>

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

// The two typed values a result comes from, by record field, and the result's text from them.
struct Operand
{
    const char* field;
    QString text;
    InputRole role;
    bool picked = false; // chosen from a pick list: never the value to correct
};
using Formula = std::function<std::optional<QString>(const Decimal& first, const Decimal& second)>;

// `field` computed too long from the two operands: the refusal leads to the typed value to
// correct, named by its record field.
FieldFault tooLong(const QString& field, const Operand& first, const Operand& second, const Formula& formula)
{
    ComputedValue value;
    for (const Operand* operand : {&first, &second})
        value.inputs.push_back({operand->picked ? QString() : QString::fromLatin1(operand->field),
                                operand->role, operand->text});
    value.compute = [&formula](const std::vector<ComputedInput>& inputs) -> std::optional<QString> {
        const auto a = Decimal::fromText(inputs[0].text);
        const auto b = Decimal::fromText(inputs[1].text);
        if (!a || !b) return std::nullopt;
        return formula(*a, *b);
    };
    value.fits = [&field](const QString& text) { return fitsField(text, field); };
    return {field, NumberFault::TooLong, TypedValueToCorrect(value).value_or(QString())};
}

// The rate is chosen from the configured ones on the card.
Operand pickedRate(const ArticleNumbers& numbers)
{
    return {"PercIva", numbers.percIva, InputRole::Rate, true};
}

std::optional<QString> grossPrice(const Decimal& net, const Decimal& rate)
{
    return NormalizeDecimalValue(net + net * rate / Decimal(100), 2);
}

std::optional<QString> netPrice(const Decimal& gross, const Decimal& rate)
{
    // A rate of -100 would divide by zero: no net price follows from it.
    if ((rate + Decimal(100)).isZero()) return std::nullopt;
    return NormalizeDecimalValue(gross * Decimal(100) / (rate + Decimal(100)), 2);
}

std::optional<QString> stockValue(const Decimal& cost, const Decimal& stock)
{
    return NormalizeDecimalValue(cost * stock, 2);
}

} // namespace

ArticleCalculation CalculatePriceWithVat(const ArticleNumbers& card)
{
    ArticleNumbers out = card;
    const auto net = readNumber(out.prezzo, ZeroAmount);
    const auto rate = readNumber(out.percIva, Zero);
    if (!net) return faulted(card, "Prezzo", NumberFault::Unreadable);
    if (!rate) return faulted(card, "PercIva", NumberFault::Unreadable);

    const QString gross = *grossPrice(*net, *rate);
    if (!fitsField(gross, "Prezzo_con_Iva"))
        return {card, tooLong("Prezzo_con_Iva", {"Prezzo", out.prezzo, InputRole::Amount}, pickedRate(out),
                              grossPrice)};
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

    const QString net = *netPrice(*gross, *rate);
    const QString rateText = *rate->toExactText();
    if (!fitsField(net, "Prezzo"))
        return {card, tooLong("Prezzo", {"Prezzo_con_Iva", out.prezzoConIva, InputRole::Amount},
                              pickedRate(out), netPrice)};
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

    const QString value = *stockValue(*cost, *stock);
    if (!fitsField(value, "Valore"))
        return {card, tooLong("Valore", {"Costo", out.costo, InputRole::Amount},
                              {"Giacenza", out.giacenza, InputRole::Quantity}, stockValue)};
    out.valore = value;
    return {out, std::nullopt};
}

std::optional<QString> StockValueText(const QString& costo, const QString& giacenza)
{
    const auto cost = Decimal::fromText(costo);
    const auto stock = Decimal::fromText(giacenza);
    if (!cost || !stock) return std::nullopt;
    return stockValue(*cost, *stock);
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
    out.sottoscorta = *minimum->rounded(0).toExactText();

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

    // The total to the last digit: rounded to what fits the stock's field, it would pass as the
    // stock after the move. Numbers read from decimal texts always have a whole decimal text.
    const Formula add = [operation](const Decimal& current, const Decimal& change) {
        return (operation == StockOperation::Add ? current + change : current - change).toExactText();
    };
    out.totale = *add(*stock, *quantity);
    if (!fitsField(out.totale, "Giacenza")) {
        FieldFault fault = tooLong("Giacenza", {"Giacenza", out.giacenza, InputRole::Amount},
                                   {"Aggiunta", out.aggiunta, InputRole::Change}, add);
        fault.field = QStringLiteral("Totale");
        return {giacenza, aggiunta, QString(), fault};
    }
    return out;
}
