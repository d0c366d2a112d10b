#pragma once

#include "CheckFailure.h"
#include "InvoiceModel.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <span>

// The checks an invoice passes before its VAT summary is made, as ordered tables: the summary
// run and the data check run these same tables. Each check tests the trimmed texts of the
// model; the first that fails is the one reported.

struct HeaderCheck
{
    std::function<bool(const InvoiceModel&)> fails;
    QString message;
    InvoiceSection section;
    QString component;
};
// The 25 checks of the document header, the seller and the buyer, in order.
std::span<const HeaderCheck> HeaderChecks();
// The first of them: the document header, "TipoDocumento" to "Divisa".
std::span<const HeaderCheck> DocumentHeaderChecks();
// The PEC step runs after this many header checks have passed: delivery by PEC with an address
// sets the recipient code to "0000000".
inline constexpr int PecStepAfterCheck = 21;
// The PEC step on its own: true when it changed the recipient code. The editor's Save runs it too,
// so that an invoice saved before its check is stored as the check completes it.
bool CompletePecDelivery(InvoiceModel& model);

// A check of one row in use; `rates` are the three configured rates.
struct RowCheck
{
    std::function<bool(const InvoiceRow&, const QStringList& rates)> fails;
    QString message;
    RowColumn focus;
};
std::span<const RowCheck> RowChecks();

// The line of the configured rate a row's rate belongs to (0 to 2), compared as numbers; of
// equal configured rates the first. -1 when the rate is empty, zero, unreadable or not
// configured.
int ConfiguredRateLine(const InvoiceRow& row, const QStringList& rates);
int ConfiguredRateLine(const Decimal& rate, const QStringList& rates);

// The header checks with the PEC step (which may write "CodiceDest"), then the first-line check,
// then every row in use through the row checks. Nothing else of the model changes.
std::optional<CheckFailure> CheckInvoice(InvoiceModel& model, const QStringList& rates);
