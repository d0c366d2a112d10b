#pragma once

#include <ui/ExportWindow.h>

// The customer archive as a spreadsheet: "Clienti.xls", sheet "Riepilogo Clienti", 25 columns.
class TfrmExpClienti : public ExportWindow
{
public:
    explicit TfrmExpClienti(QWidget* parent = nullptr);
};

// What the customer card's export button does: shows the window over `caller`, then frees it.
void ShowCustomerExport(QWidget* caller);
