#pragma once

#include "TrovaPick.h"

#include <ui/ListWindow.h>
#include <ui/Satellite.h>

// The customer search. One window for two uses, chosen by the routing token the caller writes
// into `lblMemory`: the customer card ("clienti") loads the chosen record whole; the quote,
// DDT, unload, schedule and invoice editors copy the customer's name and data into their own
// fields. A double-click always closes the window; an unknown token writes nothing.
class TfrmTrovaClienti : public ListWindow
{
public:
    explicit TfrmTrovaClienti(QWidget* parent = nullptr);
};

// The editors that take a customer's data, and what each receives (the whole-card load of
// "clienti" is not among them).
const std::vector<PickTarget>& CustomerPickTargets();
// Token -> delivery of the chosen record: every token of the search in one table.
const RoutingTable<PickedRecord>& CustomerSearchRoutes();

// What a caller's search or picker button does: shows the search routed by `token` and frees it.
void ShowCustomerSearch(QWidget* caller, const QString& token);
