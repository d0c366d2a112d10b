#include "InvoiceTotals.h"

#include <common/DecimalText.h>
#include <common/TextHelpers.h>

#include <algorithm>
#include <array>
#include <vector>

QString UnreadableNumberMessage()
{
    return QStringLiteral("Attenzione: il valore indicato non è un numero valido.");
}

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
    return {taxable, (taxable * rate / Decimal(100)).rounded(2)};
}

namespace {

CheckFailure unreadable(int row, RowColumn column)
{
    return {UnreadableNumberMessage(), InvoiceSection::Rows, RowPageOf(row), RowComponentName(column, row)};
}

// A number of a row in use: an empty field counts as zero.
std::optional<Decimal> readOrZero(const InvoiceRow& row, RowColumn column)
{
    if (row.trimmed(column).isEmpty()) return Decimal();
    return row.number(column);
}

} // namespace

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
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i].amounts = RoundVatLine(sums[i], groups[i].rate);
    return groups;
}

std::optional<CheckFailure> CalculateTotals(InvoiceModel& model)
{
    // Worked on a copy, so an unreadable number changes nothing on screen.
    InvoiceModel result = model;
    for (int number = 1; number <= InvoiceRowCount; ++number) {
        InvoiceRow& row = result.row(number);
        if (!row.inUse()) {
            row.text(RowColumn::Imponibile).clear();
            row.text(RowColumn::PrezzoTot).clear();
            continue;
        }
        if (row.trimmed(RowColumn::Quant).isEmpty()) row.text(RowColumn::Quant) = QStringLiteral("1,00");
        if (row.trimmed(RowColumn::PrezzoUni).isEmpty())
            row.text(RowColumn::PrezzoUni) = QStringLiteral("0,00");
        std::array<Decimal, 4> numbers;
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

RowColumn RowAmountSource(const InvoiceRow& row, RowColumn amount,
                          const std::function<bool(const QString& amountText)>& fits)
{
    const auto number = [&row](RowColumn column) { return readOrZero(row, column).value_or(Decimal()); };
    const RowAmounts unit = CalculateRowAmounts(Decimal(1), number(RowColumn::PrezzoUni),
                                                number(RowColumn::PercSconto), number(RowColumn::PercIva));
    const Decimal& unitAmount = amount == RowColumn::PrezzoTot ? unit.gross : unit.taxable;
    return fits(NormalizeDecimalValue(unitAmount, 4)) ? RowColumn::Quant : RowColumn::PrezzoUni;
}

std::optional<RowNumber> TotalSource(const InvoiceModel& model, const QString& total,
                                     const std::function<bool(const QString& totalText)>& fits)
{
    InvoiceModel calculated = model;
    if (CalculateTotals(calculated)) return std::nullopt;
    const auto part = [&total](const InvoiceRow& row) {
        const Decimal taxable = row.taxable().value_or(Decimal());
        const Decimal gross = row.gross().value_or(Decimal());
        Decimal weight = total == AllImponibileField ? taxable : total == AllImpostaField ? gross - taxable : gross;
        return weight.isNegative() ? -weight : weight;
    };
    int heaviest = 0;
    Decimal weight;
    for (int number = 1; number <= InvoiceRowCount; ++number) {
        const InvoiceRow& row = calculated.row(number);
        if (!row.inUse()) continue;
        if (const Decimal amount = part(row); heaviest == 0 || amount > weight) {
            heaviest = number;
            weight = amount;
        }
    }
    if (heaviest == 0) return std::nullopt;
    InvoiceModel unit = model;
    unit.row(heaviest).text(RowColumn::Quant) = QStringLiteral("1");
    if (CalculateTotals(unit)) return std::nullopt;
    return RowNumber{heaviest, fits(unit.text(total)) ? RowColumn::Quant : RowColumn::PrezzoUni};
}
