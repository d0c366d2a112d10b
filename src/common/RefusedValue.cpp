#include "RefusedValue.h"

#include "Decimal.h"

#include <algorithm>

namespace {

using Inputs = std::vector<ComputedInput>;

bool typed(const ComputedInput& input)
{
    return !input.component.isEmpty();
}

// The inputs with the amounts of every row but `row` at zero: what that row alone gives.
Inputs rowOnly(const Inputs& inputs, int row)
{
    Inputs only = inputs;
    for (ComputedInput& input : only)
        if (input.role == InputRole::Amount && input.row != 0 && input.row != row)
            input.text = QStringLiteral("0");
    return only;
}

// The neutral text of a factor: the one that leaves the amount as it is.
QString neutral(InputRole role)
{
    return role == InputRole::Quantity ? QStringLiteral("1") : QStringLiteral("0");
}

bool factor(const ComputedInput& input)
{
    return input.role == InputRole::Quantity || input.role == InputRole::Change;
}

bool fitsWith(const ComputedValue& value, const Inputs& inputs)
{
    const auto text = value.compute(inputs);
    return text && value.fits(*text);
}

// Whether some quantity or change of `row` that the window takes brings the value of `alone`
// within its field. A factor of no stated range is tried at its neutral value. One of a stated
// range is tried at both ends: the value is linear in it, so it fits somewhere in the range when
// it fits at an end or passes through 0 between them (too long at both ends, with two signs).
bool mendedByAFactor(const ComputedValue& value, const Inputs& alone, int row)
{
    Inputs least = alone;
    Inputs most = alone;
    for (size_t i = 0; i < alone.size(); ++i) {
        if (alone[i].row != row || !factor(alone[i])) continue;
        least[i].text = alone[i].accepted ? alone[i].accepted->least : neutral(alone[i].role);
        most[i].text = alone[i].accepted ? alone[i].accepted->most : neutral(alone[i].role);
    }
    if (fitsWith(value, least) || fitsWith(value, most)) return true;
    const auto low = Decimal::fromText(value.compute(least).value_or(QString()));
    const auto high = Decimal::fromText(value.compute(most).value_or(QString()));
    return low && high && low->isNegative() != high->isNegative();
}

bool configured(const Decimal& rate, const QStringList& rates)
{
    return std::any_of(rates.begin(), rates.end(), [&rate](const QString& text) {
        const auto other = Decimal::fromText(text);
        return other && *other == rate;
    });
}

} // namespace

std::optional<QString> TypedValueToCorrect(const ComputedValue& value)
{
    const Inputs& inputs = value.inputs;
    if (!value.compute(inputs)) return std::nullopt;
    const auto tooLong = [&value](const Inputs& changed) {
        const auto text = value.compute(changed);
        return text && !value.fits(*text);
    };

    // The rows, heaviest first: a row weighs what it alone gives, whatever its sign.
    struct Weighed
    {
        int row;
        Decimal weight;
    };
    std::vector<Weighed> rows;
    for (const ComputedInput& input : inputs) {
        if (std::any_of(rows.begin(), rows.end(), [&input](const Weighed& w) { return w.row == input.row; }))
            continue;
        if (input.row == 0 &&
            std::any_of(inputs.begin(), inputs.end(), [](const auto& i) { return i.row != 0; }))
            continue; // a shared value is no row of its own
        Decimal weight = Decimal::fromTextOr(value.compute(rowOnly(inputs, input.row)).value_or(QString()));
        rows.push_back({input.row, weight.isNegative() ? -weight : weight});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Weighed& a, const Weighed& b) { return a.weight > b.weight; });
    const auto inRow = [](const ComputedInput& input, int row) { return input.row == row; };

    // A value wrong in itself is named first, where it counts in the value.
    const auto counts = [&rows](int row) {
        return row == 0 || std::any_of(rows.begin(), rows.end(), [row](const Weighed& w) {
                   return w.row == row && !w.weight.isZero();
               });
    };
    for (const ComputedInput& input : inputs) {
        const auto percent = Decimal::fromText(input.text);
        if (typed(input) && input.role == InputRole::Discount && percent && *percent > Decimal(100) &&
            counts(input.row))
            return input.component;
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        const ComputedInput& input = inputs[i];
        const auto rate = Decimal::fromText(input.text);
        if (!typed(input) || input.role != InputRole::Rate || !rate ||
            configured(*rate, value.configuredRates))
            continue;
        Inputs untaxed = inputs;
        untaxed[i].text = QStringLiteral("0");
        if (!tooLong(untaxed)) return input.component;
    }

    // An amount too long on its own: nothing multiplied or added to it brings the value back.
    for (const Weighed& row : rows) {
        if (mendedByAFactor(value, rowOnly(inputs, row.row), row.row)) continue;
        for (const ComputedInput& input : inputs)
            if (inRow(input, row.row) && input.role == InputRole::Amount && typed(input))
                return input.component;
        return std::nullopt; // the amount is not typed here
    }

    // The row that carries the value: its quantity, or its amount when the quantity changes nothing.
    if (rows.empty()) return std::nullopt;
    const int heaviest = rows.front().row;
    const auto first = [&](auto&& wanted) -> std::optional<QString> {
        for (const ComputedInput& input : inputs)
            if (inRow(input, heaviest) && typed(input) && wanted(input)) return input.component;
        return std::nullopt;
    };
    // A quantity changes nothing when the value stays the same with the quantity at 1 (an empty
    // quantity may count as 1).
    const auto changesValue = [&](const ComputedInput& input) {
        Inputs without = inputs;
        for (ComputedInput& other : without)
            if (other.component == input.component) other.text = neutral(other.role);
        return value.compute(without) != value.compute(inputs);
    };
    if (auto quantity =
            first([&](const ComputedInput& input) { return factor(input) && changesValue(input); }))
        return quantity;
    if (auto amount = first([](const ComputedInput& input) { return input.role == InputRole::Amount; }))
        return amount;
    return first(factor);
}
