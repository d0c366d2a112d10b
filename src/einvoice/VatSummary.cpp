#include "VatSummary.h"

#include "InvoiceChecks.h"
#include "InvoiceTotals.h"

#include <common/TextHelpers.h>

QString VatSummaryLine::taxableText() const
{
    return reached ? AmountText(taxable, 2) : QString();
}

QString VatSummaryLine::taxText() const
{
    return reached ? AmountText(tax, 2) : QString();
}

QString VatSummary::totalTaxableText() const
{
    return AmountText(totalTaxable, 2);
}

QString VatSummary::totalTaxText() const
{
    return AmountText(totalTax, 2);
}

VatSummary BuildVatSummary(const InvoiceModel& model, const QStringList& rates)
{
    VatSummary summary;
    std::array<Decimal, 3> rateSums;
    std::array<Decimal, NaturaCount> naturaSums;
    for (int k = 0; k < 3; ++k)
        summary.rates[k] = TrimText(rates.value(k));

    for (int number = 1; number <= InvoiceRowCount; ++number) {
        const InvoiceRow& row = model.row(number);
        if (!row.inUse()) continue;
        // The row's 4-decimal taxable amount, as shown and stored.
        const Decimal taxable = row.taxable().value_or(Decimal()).rounded(4);
        if (const int line = ConfiguredRateLine(row, rates); line >= 0) {
            summary.rateLines[line].reached = true;
            rateSums[line] += taxable;
        } else if (const int natura = NaturaIndex(row.trimmed(RowColumn::Esenz)); natura >= 0) {
            summary.naturaLines[natura].reached = true;
            naturaSums[natura] += taxable;
        }
    }

    for (int k = 0; k < 3; ++k) {
        VatSummaryLine& line = summary.rateLines[k];
        if (!line.reached) continue;
        const VatLineAmounts amounts = RoundVatLine(rateSums[k], Decimal::fromTextOr(rates[k]));
        line.taxable = amounts.taxable;
        line.tax = amounts.tax;
        summary.totalTaxable += line.taxable;
        summary.totalTax += line.tax;
    }
    for (int n = 0; n < NaturaCount; ++n) {
        VatSummaryLine& line = summary.naturaLines[n];
        if (!line.reached) continue;
        line.taxable = RoundVatLine(naturaSums[n], Decimal()).taxable;
        summary.totalTaxable += line.taxable;
    }
    return summary;
}

std::variant<VatSummary, CheckFailure> RunVatSummary(InvoiceModel& model, const QStringList& rates)
{
    if (auto failure = CalculateTotals(model)) return *failure;
    if (auto failure = CheckInvoice(model, rates)) return *failure;
    return BuildVatSummary(model, rates);
}
