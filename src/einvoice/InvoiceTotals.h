#pragma once

#include "CheckFailure.h"
#include "InvoiceModel.h"

#include <common/Decimal.h>

#include <functional>
#include <optional>
#include <vector>

// Row amounts and invoice totals. A row in use gets its defaults (an empty quantity "1,00", an
// empty unit price "0,00") and its taxable and gross amounts to 4 decimals; a row not in use
// has both amounts emptied and counts nowhere. The totals are formed as the VAT summary forms
// its lines: the rows grouped by numeric rate and nature, each group's taxable amount rounded
// to 2 decimals, its VAT rounded from that, the totals the sums of the rounded groups and the
// invoice total their sum (GroupRowsByVat). So the totals always reconcile with the summary.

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

// The one place where amounts are rounded for a VAT line (a group of rows at one rate or
// nature): its taxable amount to 2 decimals, its VAT round(taxable × rate / 100, 2).
struct VatLineAmounts
{
    Decimal taxable;
    Decimal tax;
};
VatLineAmounts RoundVatLine(const Decimal& rowTaxableSum, const Decimal& rate);

// One VAT line of an invoice: the rows in use at one rate (compared as numbers, an empty rate
// as zero) and one nature (trimmed), with the sum of their 4-decimal taxable amounts rounded
// once by RoundVatLine. The totals add every group; the VAT summary shows each group on its
// configured rate line or nature line. So both always rest on the same rounded amounts.
struct VatGroup
{
    Decimal rate;
    QString natura;
    VatLineAmounts amounts;
};
// The groups of a model whose row amounts are computed, in the order their first rows stand.
std::vector<VatGroup> GroupRowsByVat(const InvoiceModel& model);

// Computes the amounts of every row and the totals, and writes them into the model: row
// defaults, "Imponibile"/"PrezzoTot" of every row, "AllImponibile", "AllImposta", "TotFattura".
// A number that cannot be read leaves the model untouched and names its field.
std::optional<CheckFailure> CalculateTotals(InvoiceModel& model);

// The typed number of the rows that a computed amount refused as too long comes from, where the
// refusal sends the user, the amounts taking no typing, by the rule of RefusedValue.h: the
// quantity, unit price, discount or rate (never one of the configured `rates`) of one of `rows`.
// `amountOf` reads the amount from the invoice once its totals are calculated; `fits` takes the
// amount's text. Nothing when `rows` is empty or a number cannot be read.
struct RowNumber
{
    int row;
    RowColumn column;
};
std::optional<RowNumber>
RefusedAmountSource(const InvoiceModel& model, const QList<int>& rows,
                    const std::function<QString(const InvoiceModel& calculated)>& amountOf,
                    const std::function<bool(const QString& amountText)>& fits, const QStringList& rates);
// A row's computed amount (`amount`: Imponibile or PrezzoTot) comes from that row's numbers.
std::optional<RowNumber> RowAmountSource(const InvoiceModel& model, int row, RowColumn amount,
                                         const std::function<bool(const QString& amountText)>& fits,
                                         const QStringList& rates);
// An invoice total (AllImponibileField, AllImpostaField or TotFatturaField) comes from the
// numbers of every row in use.
std::optional<RowNumber> TotalSource(const InvoiceModel& model, const QString& total,
                                     const std::function<bool(const QString& totalText)>& fits,
                                     const QStringList& rates);
