#pragma once

#include "TrovaPick.h"

#include <ui/ListWindow.h>

// The supplier search over "Fornitori.pro": up to ten criteria, one line per supplier found,
// and a double-click that hands the chosen record to the caller named by the routing token:
// "fornitori" loads the whole card into the supplier card, "magazzino" copies the company,
// the preferred contact and the ordering terms into the article card.
class TfrmTrovaFornitori : public ListWindow
{
public:
    explicit TfrmTrovaFornitori(QWidget* parent = nullptr);
};

// Opens the search for `caller`, which receives the pick through `token`.
void ShowSupplierSearch(QWidget* caller, const QString& token);

const RoutingTable<PickedRecord>& SupplierPickRoutes();
// The line of one supplier in the list.
const ListLineRule& SupplierLineRule();
