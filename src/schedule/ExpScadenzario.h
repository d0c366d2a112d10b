#pragma once

#include <ui/ExportWindow.h>

// The columns of the schedule's grids and sheets: date, time, the contact's data, the
// appointment, the payment, the two flags and the notes. The payment method, amount, receipt
// and both flags may be corrected in the grid before exporting; the archive never changes.
std::vector<ExportColumn> DeadlineExportColumns();

// Every deadline of the opened year, in file order: "Scadenze_e_Appuntamenti.xls".
class TfrmExpScadenzario : public ExportWindow
{
public:
    // `archivePath`: the opened year's file (the schedule window's `lblFile`).
    explicit TfrmExpScadenzario(const QString& archivePath, QWidget* parent = nullptr);
};

// The card's export button: shows the window over `caller`, then frees it.
void ShowScheduleExport(QWidget* caller, const QString& archivePath);
