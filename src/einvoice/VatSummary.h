#pragma once

#include "CheckFailure.h"
#include "InvoiceModel.h"
#include "NaturaCodes.h"

#include <common/Decimal.h>

#include <QStringList>
#include <array>
#include <optional>
#include <variant>

// The VAT summary of an invoice: one line per configured rate and one per exemption nature,
// each with the taxable amount of its rows rounded to 2 decimals and, for a rate line, its tax
// rounded from that; the totals are the sums of the rounded lines.

struct VatSummaryLine
{
    bool reached = false; // some row in use went to this line
    Decimal taxable;
    Decimal tax; // zero on a nature line

    // The line's amounts as section 04 shows them: empty for a line no row reached, otherwise
    // two decimals, "0,00" included.
    QString taxableText() const;
    QString taxText() const;
};

struct VatSummary
{
    std::array<QString, 3> rates; // the configured rates, trimmed, as the rate lines show them
    std::array<VatSummaryLine, 3> rateLines;
    std::array<VatSummaryLine, NaturaCount> naturaLines; // in the order of NaturaCodes()
    Decimal totalTaxable;
    Decimal totalTax;

    QString totalTaxableText() const;
    QString totalTaxText() const;
};

// The summary of an invoice that passed CheckInvoice: every row in use belongs to exactly one
// line (its configured rate line, the first of equal rates, or its nature line).
VatSummary BuildVatSummary(const InvoiceModel& model, const QStringList& rates);

// The whole road of the summary: totals, checks, summary. On a failure the summary is not made
// and the model keeps what the totals and the PEC step wrote.
std::variant<VatSummary, CheckFailure> RunVatSummary(InvoiceModel& model, const QStringList& rates);
