#pragma once

#include "CheckFailure.h"
#include "InvoiceModel.h"

#include <common/Decimal.h>

#include <optional>

// Row amounts and invoice totals. A row in use gets its defaults (an empty quantity "1,00", an
// empty unit price "0,00") and its taxable and gross amounts to 4 decimals; a row not in use
// has both amounts emptied and counts nowhere. The totals are formed as the VAT summary forms
// its lines: the rows grouped by numeric rate and nature, each group's taxable amount rounded
// to 2 decimals, its VAT rounded from that, the totals the sums of the rounded groups and the
// invoice total their sum. So the totals always reconcile with the summary.

struct RowAmounts
{
    Decimal taxable; // quantity × price less the discount, exact
    Decimal gross;   // taxable plus its VAT, exact
};
// The exact amounts of a row from its numbers; empty discount and rate count as zero.
RowAmounts CalculateRowAmounts(const Decimal& quantity, const Decimal& unitPrice, const Decimal& discount,
                               const Decimal& rate);

struct InvoiceTotals
{
    Decimal taxable; // each rounded to 2 decimals
    Decimal vat;
    Decimal total;
};

// An amount as the editor shows it: rounded to `decimals`, at least two decimals, no more
// than needed ("25,62", "0,753", "21,00"); never in exponent notation.
QString AmountText(const Decimal& value, int decimals);

// The one place where amounts are rounded for a VAT line (a group of rows at one rate or
// nature): its taxable amount to 2 decimals, its VAT round(taxable × rate / 100, 2).
struct VatLineAmounts
{
    Decimal taxable;
    Decimal tax;
};
VatLineAmounts RoundVatLine(const Decimal& rowTaxableSum, const Decimal& rate);

// Computes the amounts of every row and the totals, and writes them into the model: row
// defaults, "Imponibile"/"PrezzoTot" of every row, "AllImponibile", "AllImposta", "TotFattura".
// A number that cannot be read leaves the model untouched and names its field.
std::optional<CheckFailure> CalculateTotals(InvoiceModel& model);
