#pragma once

#include <ui/ListWindow.h>

// The unpaid invoices: every invoice whose paid flag holds "No", listed when the window shows,
// in the order they were first saved and without a count. A double-click loads exactly the
// invoice of the chosen line into the invoice editor.
class TfrmSospeseXML : public ListWindow
{
public:
    explicit TfrmSospeseXML(QWidget* parent = nullptr);
};

void ShowUnpaidInvoices(QWidget* caller);
