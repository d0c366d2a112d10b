#pragma once

// The invoice editor on the desktop with its imports from quotes and DDT, and a document of 2025
// for each import to find.

#include "Editors.h"

#include <documents/DocumentImport.h>
#include <documents/DocumentKinds.h>

#include <common/YearFile.h>

#include <utility>

// Each import with the editor's component that opens it.
inline const std::pair<DocumentKind, const char*> InvoiceImportButtons[] = {
    {DocumentKind::Quote, "cmdImportaPrev"}, {DocumentKind::Ddt, "impDDT"}};

// The invoice editor registered as at start-up, with its imports, shown on the desktop.
inline TfrmFattureXML* ShowInvoiceEditorWithImports()
{
    InstallInvoiceImports();
    auto* invoice = Register<TfrmFattureXML>("frmFattureXML");
    ShowOnDesktop(*invoice);
    return invoice;
}

// Stores document 12 of "Bianchi" in the 2025 file of `kind`.
inline void StoreDocumentOf2025(DocumentKind kind)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    Record document(setup.layout());
    document.setText(QStringLiteral("NumFatt"), QStringLiteral("12"));
    document.setText(QStringLiteral("Cliente"), QStringLiteral("Bianchi"));
    YearFile(QStringLiteral("2025"), setup.extension, setup.layout().size()).append(document.bytes());
}
