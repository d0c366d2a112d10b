#pragma once

#include <functional>

class QWidget;

// The windows that fill the invoice's rows from a stored quote or DDT belong to the document
// tools, which build on this library and so cannot be called from it. The program hands their
// launchers over at start-up, before the invoice editor is created; the editor's buttons
// `cmdImportaPrev` and `impDDT` open them, and stay disabled where none was handed over (an
// invoice editor on its own, as in its tests).
struct InvoiceImportLaunchers
{
    std::function<void(QWidget* caller)> fromQuote;
    std::function<void(QWidget* caller)> fromDdt;
};

void SetInvoiceImportLaunchers(InvoiceImportLaunchers launchers);
const InvoiceImportLaunchers& InvoiceImports();
