/*
 * Holds the program's single set of launchers: both functions are empty until a hand-over, and
 * each hand-over replaces the whole set.
 */
#include "InvoiceImports.h"

namespace {

InvoiceImportLaunchers& launchers()
{
    static InvoiceImportLaunchers installed;
    return installed;
}

} // namespace

void SetInvoiceImportLaunchers(InvoiceImportLaunchers given)
{
    launchers() = std::move(given);
}

const InvoiceImportLaunchers& InvoiceImports()
{
    return launchers();
}
