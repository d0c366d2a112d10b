#pragma once

#include <ui/ExportWindow.h>

// The supplier archive as a spreadsheet: "Fornitori.xls", sheet "Riepilogo Fornitori", 22 columns.
class TfrmExpFornitori : public ExportWindow
{
public:
    explicit TfrmExpFornitori(QWidget* parent = nullptr);
};

// The 22 columns of the supplier export.
std::vector<ExportColumn> SupplierExportColumns();

// What the supplier card's export button does: shows the window over `caller`, then frees it.
void ShowSupplierExport(QWidget* caller);
