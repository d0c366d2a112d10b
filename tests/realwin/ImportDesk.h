#pragma once

// The invoice editor on the desktop with its imports from quotes and DDT, and a document of 2025
// for each import to find.

#include "Editors.h"

#include <documents/DocumentImport.h>
#include <documents/DocumentKinds.h>
#include <einvoice/InvoiceImports.h>

#include <common/YearFile.h>

#include <functional>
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

// Opens each import from the invoice editor in turn, a document of 2025 stored for it, and lets
// `user` act in its window once it is shown; the window is closed after. The editor and its
// imports are put away at the end.
inline void InEachImport(const std::function<void(DocumentImportWindow& window)>& user)
{
    TfrmFattureXML* invoice = ShowInvoiceEditorWithImports();
    for (const auto& [kind, launcher] : InvoiceImportButtons) {
        SCOPED_TRACE(launcher);
        StoreDocumentOf2025(kind);
        ModalAction action([&](QWidget& dialog) {
            auto& window = dynamic_cast<DocumentImportWindow&>(dialog);
            // The user looks at the window before typing: whatever it does once shown is done.
            QTest::qWait(300);
            user(window);
            window.reject();
        });
        Click(*invoice, QString::fromLatin1(launcher));
        EXPECT_TRUE(action.done());
        WaitActive(*invoice);
    }
    invoice->hide();
    SetInvoiceImportLaunchers({});
}
