/*
 * Calculates row amounts, groups rows by VAT rate and nature, and derives the invoice totals.
 * CalculateTotals first writes each row's amounts as text, and GroupRowsByVat then reads those
 * texts back, so rows must be calculated before they are grouped. When an amount is refused,
 * RefusedAmountSource repeats the whole calculation on copies with other inputs to find the typed
 * number behind it.
 */
#include "InvoiceTotals.h"

#include <common/DecimalText.h>
#include <common/RefusedValue.h>
#include <common/TextHelpers.h>

#include <algorithm>
#include <array>
#include <vector>

QString UnreadableNumberMessage()
{
    return QStringLiteral("Attenzione: il valore indicato non è un numero valido.");
}

// The discount comes off before VAT is added: 3 at 10,00 with 10% discount and 22% VAT gives 30,
// then 27 taxable and 32,94 with VAT. The local gross is the undiscounted price, while the second
// value returned includes VAT. No rounding to cents happens here.
RowAmounts CalculateRowAmounts(const Decimal& quantity, const Decimal& unitPrice, const Decimal& discount,
                               const Decimal& rate)
{
    const Decimal gross = unitPrice * quantity;
    const Decimal taxable = gross - gross * discount / Decimal(100);
    return {taxable, taxable + taxable * rate / Decimal(100)};
}

VatLineAmounts RoundVatLine(const Decimal& rowTaxableSum, const Decimal& rate)
{
    const Decimal taxable = rowTaxableSum.rounded(2);
    // The tax is taken from the rounded taxable amount, so it agrees with the figure beside it. A
    // sum of 100,0249 at 22% gives 100,02 and 22,00; the unrounded sum would give 22,01.
    return {taxable, (taxable * rate / Decimal(100)).rounded(2)};
}

namespace {

// Points the user to the field itself: an unreadable rate in row 12 names page 2 and the component
// txtPercIva12.
CheckFailure unreadable(int row, RowColumn column)
{
    return {UnreadableNumberMessage(), InvoiceSection::Rows, RowPageOf(row), RowComponentName(column, row)};
}

// A number of a row in use: an empty field counts as zero.
std::optional<Decimal> readOrZero(const InvoiceRow& row, RowColumn column)
{
    // Tested first because number returns nothing for empty text too; past this line, nothing
    // means unreadable.
    if (row.trimmed(column).isEmpty()) return Decimal();
    return row.number(column);
}

} // namespace

// Groups come in the order in which their rate and nature first appear. An empty or unreadable
// rate counts as 0, and a row without a taxable amount still opens its group, adding zero.
std::vector<VatGroup> GroupRowsByVat(const InvoiceModel& model)
{
    std::vector<VatGroup> groups;
    std::vector<Decimal> sums; // the rows' 4-decimal taxable amounts, per group
    for (int number = 1; number <= InvoiceRowCount; ++number) {
        const InvoiceRow& row = model.row(number);
        if (!row.inUse()) continue;
        const Decimal rate = row.rate().value_or(Decimal());
        const QString natura = row.trimmed(RowColumn::Esenz);
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const VatGroup& g) {
            return g.rate == rate && g.natura == natura;
        });
        const Decimal taxable = row.taxable().value_or(Decimal()).rounded(4);
        if (group == groups.end()) {
            groups.push_back({rate, natura, {}});
            sums.push_back(taxable);
        } else {
            sums[static_cast<size_t>(group - groups.begin())] += taxable;
        }
    }
    // Rounded once per group, after summing: three rows of 0,004 give 0,012 and so 0,01, where
    // rounding each row would give 0.
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i].amounts = RoundVatLine(sums[i], groups[i].rate);
    return groups;
}

// An empty result means success; otherwise it names the first unreadable number, by row and then
// in the order of the columns array.
std::optional<CheckFailure> CalculateTotals(InvoiceModel& model)
{
    // Worked on a copy, so an unreadable number changes nothing on screen.
    InvoiceModel result = model;
    for (int number = 1; number <= InvoiceRowCount; ++number) {
        InvoiceRow& row = result.row(number);
        if (!row.inUse()) {
            // Removes amounts left from an earlier calculation; the row's other texts stay.
            row.text(RowColumn::Imponibile).clear();
            row.text(RowColumn::PrezzoTot).clear();
            continue;
        }
        // Must come before the numbers are read, or an empty quantity would count as zero. A row
        // in use has one of the two filled, so at most one default is written.
        if (row.trimmed(RowColumn::Quant).isEmpty()) row.text(RowColumn::Quant) = QStringLiteral("1,00");
        if (row.trimmed(RowColumn::PrezzoUni).isEmpty())
            row.text(RowColumn::PrezzoUni) = QStringLiteral("0,00");
        std::array<Decimal, 4> numbers;
        // This order must match the names unpacked below and the parameters of
        // CalculateRowAmounts.
        const std::array<RowColumn, 4> columns = {RowColumn::Quant, RowColumn::PrezzoUni,
                                                  RowColumn::PercSconto, RowColumn::PercIva};
        for (size_t i = 0; i < columns.size(); ++i) {
            const auto value = readOrZero(row, columns[i]);
            if (!value) return unreadable(number, columns[i]);
            numbers[i] = *value;
        }
        const auto& [quantity, price, discount, rate] = numbers;
        const RowAmounts amounts = CalculateRowAmounts(quantity, price, discount, rate);
        // Printed exactly from the 4-decimal value, which the grouping reads back.
        row.text(RowColumn::Imponibile) = NormalizeDecimalValue(amounts.taxable, 4);
        row.text(RowColumn::PrezzoTot) = NormalizeDecimalValue(amounts.gross, 4);
    }

    InvoiceTotals totals;
    for (const VatGroup& group : GroupRowsByVat(result)) {
        // Adds the groups' rounded amounts, so the totals equal the sum of the VAT lines.
        totals.taxable += group.amounts.taxable;
        totals.vat += group.amounts.tax;
    }
    totals.total = totals.taxable + totals.vat;
    result.setText(AllImponibileField, NormalizeDecimalValue(totals.taxable, 2));
    result.setText(AllImpostaField, NormalizeDecimalValue(totals.vat, 2));
    result.setText(TotFatturaField, NormalizeDecimalValue(totals.total, 2));
    model = std::move(result);
    return std::nullopt;
}

// Offers the four typed numbers of each given row as candidates and lets TypedValueToCorrect
// choose among them, then turns the chosen component back into row and column. The result is empty
// when no source is named.
std::optional<RowNumber>
RefusedAmountSource(const InvoiceModel& model, const QList<int>& rows,
                    const std::function<QString(const InvoiceModel& calculated)>& amountOf,
                    const std::function<bool(const QString& amountText)>& fits, const QStringList& rates)
{
    constexpr std::pair<RowColumn, InputRole> Typed[] = {
        {RowColumn::Quant, InputRole::Quantity},
        {RowColumn::PrezzoUni, InputRole::Amount},
        {RowColumn::PercSconto, InputRole::Discount},
        {RowColumn::PercIva, InputRole::Rate},
    };
    ComputedValue amount;
    std::vector<RowNumber> numbers; // what each input is, in the same order
    for (int row : rows) {
        for (const auto& [column, role] : Typed) {
            amount.inputs.push_back({RowComponentName(column, row), role, model.row(row).text(column), row});
            numbers.push_back({row, column});
        }
    }
    // Holds references to locals and parameters, so it may run only while this call lasts. Each
    // trial starts from a fresh copy of the model.
    amount.compute = [&](const std::vector<ComputedInput>& inputs) -> std::optional<QString> {
        InvoiceModel changed = model;
        // Inputs and numbers are matched by position, so both lists must be filled together.
        for (size_t i = 0; i < inputs.size(); ++i)
            changed.row(numbers[i].row).text(numbers[i].column) = inputs[i].text;
        // A returned failure means that the trial texts could not be calculated, so there is no
        // amount to test.
        if (CalculateTotals(changed)) return std::nullopt;
        return amountOf(changed);
    };
    amount.fits = fits;
    amount.configuredRates = rates;
    const std::optional<QString> source = TypedValueToCorrect(amount);
    for (size_t i = 0; source && i < amount.inputs.size(); ++i)
        if (amount.inputs[i].component == *source) return numbers[i];
    return std::nullopt;
}

std::optional<RowNumber> RowAmountSource(const InvoiceModel& model, int row, RowColumn amount,
                                         const std::function<bool(const QString& amountText)>& fits,
                                         const QStringList& rates)
{
    return RefusedAmountSource(
        model, {row},
        [row, amount](const InvoiceModel& calculated) { return calculated.row(row).text(amount); }, fits,
        rates);
}

std::optional<RowNumber> TotalSource(const InvoiceModel& model, const QString& total,
                                     const std::function<bool(const QString& totalText)>& fits,
                                     const QStringList& rates)
{
    QList<int> rows;
    // Rows not in use add nothing to a total and are not offered; three used rows give 12
    // candidates.
    for (int number = 1; number <= InvoiceRowCount; ++number)
        if (model.row(number).inUse()) rows << number;
    return RefusedAmountSource(
        model, rows, [&total](const InvoiceModel& calculated) { return calculated.text(total); }, fits,
        rates);
}
