#pragma once

#include "InvoiceModel.h"

#include <ui/Report.h>
#include <ui/ReportDialog.h>

// The paper summary of an invoice: two fixed A4 pages, the logo, header, seller, buyer and other
// data with a notice that the sheet has no fiscal value on the first, the 50 rows and the three
// totals on the second. Every data box is filled from `invoice`, as InvoicePrintTexts gives it.
Report InvoicePrintReport(const InvoiceModel& invoice, const QImage& logo);

// "Attenzione: la stampa della scheda non è andata a buon fine." and the advice on the printer.
QString InvoicePrintFailureText();

// The print window of the invoice editor: "Stampa" prints the invoice the editor shows, as it
// is on screen, saved or not, and closes; "Annulla" closes. It only prints: no preview, no file.
class TfrmStampaFat : public ReportDialog
{
public:
    explicit TfrmStampaFat(QWidget* parent = nullptr);

    void btnStampaClick() override;
};

// The invoice the editor shows; a blank one when the editor is not registered.
InvoiceModel InvoiceOnScreen();

void ShowInvoicePrint(QWidget* caller);
