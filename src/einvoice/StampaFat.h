#pragma once

#include "InvoiceModel.h"

#include <ui/Report.h>
#include <ui/Satellite.h>

#include <QImage>

class QPushButton;

// The paper summary of an invoice: two fixed A4 pages, the logo, header, seller, buyer and other
// data with a notice that the sheet has no fiscal value on the first, the 50 rows and the three
// totals on the second. Every data box is filled from `invoice`, as InvoicePrintTexts gives it.
Report InvoicePrintReport(const InvoiceModel& invoice, const QImage& logo);

// "Attenzione: la stampa della scheda non è andata a buon fine." and the advice on the printer.
QString InvoicePrintFailureText();

// The print window of the invoice editor: "Stampa" prints the invoice the editor shows, as it
// is on screen, saved or not, and closes; "Annulla" closes. It only prints: no preview, no file.
class TfrmStampaFat : public SatelliteDialog
{
public:
    explicit TfrmStampaFat(QWidget* parent = nullptr);

    QPushButton* btnStampa() const { return m_print; }
    QPushButton* btnAnnulla() const { return m_cancel; }
    // The logo that prints: "Logo.bmp", or the built-in one when that cannot be read.
    const QImage& logo() const { return m_logo; }

    void FormShow();
    void btnStampaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_print = nullptr;
    QPushButton* m_cancel = nullptr;
    QImage m_logo;
};

// The invoice the editor shows; a blank one when the editor is not registered.
InvoiceModel InvoiceOnScreen();

void ShowInvoicePrint(QWidget* caller);
