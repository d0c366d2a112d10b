#pragma once

#include "CheckFailure.h"
#include "FattureXMLModel.h"
#include "InvoiceChecks.h"
#include "InvoiceModel.h"
#include "VatSummary.h"

#include <QDate>
#include <QStringList>
#include <span>
#include <variant>

// The data check that opens the way to the invoice file. It runs the same totals, checks and
// summary as "CALCOLA  >>", then the file checks: every value the file will carry must be one the
// schema and the receiving agency accept, in the order of the fields on screen (the header, the
// seller, the buyer, then the transmitter fields, the rows and the other data), then the agency's
// rules across fields. The first that fails is reported like any other check, so the editor
// shows it the same way.

// An invoice that passed the data check, with the summary it passed with: what the writer
// writes, unchanged.
struct CheckedInvoice
{
    InvoiceModel model;
    VatSummary summary;
};

// Exactly five ASCII letters and digits, with spaces around at most: the "Progressivo invio".
bool IsSendNumber(const QString& text);
// The transmitter's fields, in order: a formally valid code of at least the length the writer
// needs, then the send number. The data check runs them after the seller's and buyer's checks and
// "Crea file XML" again before it writes.
std::span<const HeaderCheck> TransmitterChecks();

// What the data check tells of a new invoice whose number `number` a stored invoice of its year
// has: its file would be another invoice's.
QString NewNumberTakenText(const QString& number);
// The send number refused when the file of another invoice has that name (SendNumberHolder: an
// invoice of `archive`, the stored invoices' numbers in file order, or one a file in `known` was
// written for), naming that invoice; the invoice checked is the one stored at `position` (0: none;
// NotStored: a new invoice). A new invoice whose number a stored invoice of its year has is
// refused first, on its number. The data check runs it right after the transmitter's fields, and
// "Crea file XML" again against the archive as it is when it writes.
std::optional<CheckFailure> CheckSendNumberFree(const InvoiceModel& model,
                                                const std::vector<ArchivedInvoiceNumber>& archive,
                                                const KnownSendNumbers& known = {}, int position = 0);

// The file checks, the transmitter tests among them, of an invoice whose totals are computed. The PEC
// step of the header checks may write "CodiceDest" into the model. `today` is the date a
// document may not be after; `archive`, `known` and `position` what the send number is told apart
// from, as CheckSendNumberFree takes them.
std::variant<VatSummary, CheckFailure> CheckDataForXml(InvoiceModel& model, const QStringList& rates,
                                                       const QDate& today,
                                                       const std::vector<ArchivedInvoiceNumber>& archive = {},
                                                       const KnownSendNumbers& known = {}, int position = 0);

// The whole road: totals, the checks of the summary, the transmitter tests and the file checks.
// On a failure the model keeps what the totals and the PEC step wrote.
std::variant<CheckedInvoice, CheckFailure>
RunDataCheck(InvoiceModel model, const QStringList& rates, const QDate& today,
             const std::vector<ArchivedInvoiceNumber>& archive = {}, const KnownSendNumbers& known = {},
             int position = 0);
