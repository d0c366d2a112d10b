#pragma once

#include <einvoice/InvoiceRecord.h>

#include <initializer_list>
#include <utility>

// Saves an invoice made of (field, text) pairs at the end of the program folder's archive, as
// the editor's Save would; fields not named stay empty.
inline void ArchiveInvoice(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    Record record(InvoiceLayout());
    for (const auto& [field, text] : fields)
        record.setText(QString::fromLatin1(field), QString::fromUtf8(text));
    record.setFlag(SaldataFlag, false);
    InvoiceFile().append(record.bytes());
}
