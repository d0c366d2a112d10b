#pragma once

#include <ui/ExportWindow.h>

// The invoices of a period as a spreadsheet: the user types the first and last day, the grid
// lists the invoices dated in between in the order they were saved, and "Riepilogo_Fatture.xls"
// (sheet "Riepilogo Fatture", 25 columns) is written from exactly those rows.
class TfrmExpFattureXML : public ExportWindow
{
public:
    explicit TfrmExpFattureXML(QWidget* parent = nullptr);
};

ExportWindowConfig InvoiceExportConfig();

void ShowInvoiceExport(QWidget* caller);
