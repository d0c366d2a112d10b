#pragma once

#include <common/ListLines.h>
#include <common/RecordLayout.h>
#include <ui/ExportArchive.h>

#include <QString>
#include <vector>

// What the invoice archive's lists and export are made of, without widgets: the line that
// stands for one invoice, the unpaid test and the export columns.

// "Doc. n. " number (10), "  Data: " date (10), two blanks, customer (35), "  C.F. " fiscal code
// (16), two blanks, description of row 1 (38), "  Tot. " and the total as stored. Each field is
// trimmed, padded and cut to its width, so the part before the total is always 143 characters.
const ListLineRule& InvoiceListLineRule();
QString InvoiceListLine(const Record& record);

// An invoice is unpaid when its paid flag holds exactly "No".
bool IsUnpaidInvoice(const Record& record);

// The 25 columns of the export over a period, as the sheet heads and sizes them.
const std::vector<ExportColumn>& InvoiceExportColumns();
// The field whose date decides whether an invoice lies in the exported period.
inline const QString InvoiceDateField = QStringLiteral("Data");
