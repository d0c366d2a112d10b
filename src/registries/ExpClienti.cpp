/*
 * Sets up the shared export window with the customer archive, its layout and its columns, and
 * shows it.
 */
#include "ExpClienti.h"

#include "ClientiModel.h"
#include "CustomerRecord.h"
#include "RegistryExport.h"

TfrmExpClienti::TfrmExpClienti(QWidget* parent)
    : ExportWindow(RegistryExport({.people = QStringLiteral("clienti"),
                                   .archiveFileName = CustomerFileName,
                                   .layout = &CustomerLayout(),
                                   .sheetName = QStringLiteral("Riepilogo Clienti"),
                                   .fileName = QStringLiteral("Clienti.xls"),
                                   .columns = CustomerExportColumns()}),
                   parent)
{
}

void ShowCustomerExport(QWidget* caller)
{
    // The window is a local object, so it is destroyed as soon as showModal returns.
    TfrmExpClienti window(caller);
    window.showModal();
}
