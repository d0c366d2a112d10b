#pragma once

#include <registries/TrovaPick.h>
#include <ui/ListWindow.h>
#include <ui/Satellite.h>

// The invoice search over "Archivio_Fatture.sdi": ten criteria, one line per invoice found,
// sorted, with their count, and a double-click that loads exactly the invoice of the chosen line
// into the invoice editor for the caller named by the routing token.
class TfrmTrovaFattureXML : public ListWindow
{
public:
    explicit TfrmTrovaFattureXML(QWidget* parent = nullptr);
};

// The invoice editor's token.
inline const QString InvoiceEditorToken = QStringLiteral("fattureXML");

// Token -> what becomes of the chosen invoice; an unknown token loads nothing.
const RoutingTable<PickedRecord>& InvoiceSearchRoutes();

// Shows the picked invoice in the invoice editor as its arrows do (VAT summary cleared, the
// XML button disabled), without reading it again. Nothing happens when the editor is not
// registered.
void LoadIntoInvoiceEditor(const PickedRecord& pick);

// Opens the search for `caller`, which receives the chosen invoice through `token`.
void ShowInvoiceSearch(QWidget* caller, const QString& token);
