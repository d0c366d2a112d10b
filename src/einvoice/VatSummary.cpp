#include "VatSummary.h"

#include "InvoiceChecks.h"
#include "InvoiceTotals.h"

#include <common/DecimalText.h>
#include <common/TextHelpers.h>

QString VatSummaryLine::taxableText() const
{
    return reached ? NormalizeDecimalValue(taxable, 2) : QString();
}

QString VatSummaryLine::taxText() const
{
    return reached ? NormalizeDecimalValue(tax, 2) : QString();
}

QString VatSummary::totalTaxableText() const
{
    return NormalizeDecimalValue(totalTaxable, 2);
}

QString VatSummary::totalTaxText() const
{
    return NormalizeDecimalValue(totalTax, 2);
}

VatSummary BuildVatSummary(const InvoiceModel& model, const QStringList& rates)
{
    VatSummary summary;
    for (int k = 0; k < 3; ++k)
        summary.rates[k] = TrimText(rates.value(k));
    for (const VatGroup& group : GroupRowsByVat(model)) {
        // A checked invoice has a rate or a nature on every row, never both, and only
        // configured rates; so each group has its own line and the lines add up to the totals.
        VatSummaryLine* line = nullptr;
        if (!group.rate.isZero()) {
            if (const int k = ConfiguredRateLine(group.rate, rates); k >= 0) line = &summary.rateLines[k];
        } else if (const int n = NaturaIndex(group.natura); n >= 0) {
            line = &summary.naturaLines[n];
        }
        if (!line) continue;
        line->reached = true;
        line->taxable += group.amounts.taxable;
        line->tax += group.amounts.tax;
        summary.totalTaxable += group.amounts.taxable;
        summary.totalTax += group.amounts.tax;
    }
    return summary;
}

std::variant<VatSummary, CheckFailure> RunVatSummary(InvoiceModel& model, const QStringList& rates)
{
    if (auto failure = CalculateTotals(model)) return *failure;
    if (auto failure = CheckInvoice(model, rates)) return *failure;
    return BuildVatSummary(model, rates);
}
