/*
 * Sets up a modal search over the invoice archive and hands the picked invoice to the caller that
 * opened it. The window is a generic list window driven by a configuration of criteria, record
 * layout and line rule. Its load callback passes the pick, with the window's token, to a routing
 * table whose one route leads to the invoice editor.
 */
#include "TrovaFattureXML.h"

#include "FattureXML.h"
#include "InvoiceLists.h"
#include "InvoiceRecord.h"

namespace {

ListCriterion criterion(const char* field, const QString& label)
{
    // One string gives both names, so "Numero" yields "txtNumero" and the field "Numero".
    const QString name = QString::fromLatin1(field);
    return {QStringLiteral("txt") + name, name, label};
}

// Runs before the window's base class is constructed, so `window` may only be stored here; the
// callback reads its token later, when a line is chosen.
ListWindowConfig searchConfig(const SatelliteDialog* window)
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Trova fatture in archivio");
    config.archivePath = InvoiceFilePath();
    config.layout = &InvoiceLayout();
    config.line = InvoiceListLineRule();
    config.criteria = {
        criterion("Numero", QStringLiteral("Numero documento:")),
        criterion("Data", QStringLiteral("Data emissione (gg/mm/aaaa):")),
        criterion("DenominazioneCliente", QStringLiteral("Denominazione Ditta cliente:")),
        criterion("CodiceDest", QStringLiteral("Codice Destinatario (attribuito da SdI):")),
        criterion("CognomeCliente", QStringLiteral("Cognome cliente:")),
        criterion("NomeCliente", QStringLiteral("Nome cliente:")),
        criterion("IdCodiceCliente", QStringLiteral("Partita IVA italiana / ID fiscale estero:")),
        criterion("CodFiscCliente", QStringLiteral("Codice fiscale:")),
        criterion("Causale", QStringLiteral("Causale fattura:")),
        criterion("Annotazioni", QStringLiteral("Annotazioni personali:")),
    };
    config.printTitle = QStringLiteral("Riepilogo fatture in archivio");
    // The record the chosen line was built from goes to the caller the token names; an unknown
    // token loads nothing and the window still closes.
    config.load = [window](int position, const Record& record) {
        InvoiceSearchRoutes().deliver(window->routingToken(), {position, record});
    };
    return config;
}

} // namespace

const RoutingTable<PickedRecord>& InvoiceSearchRoutes()
{
    // Built once, on the first call, so the returned reference stays valid between picks.
    static const RoutingTable<PickedRecord> routes = [] {
        RoutingTable<PickedRecord> table;
        table.route(InvoiceEditorToken, LoadIntoInvoiceEditor);
        return table;
    }();
    return routes;
}

void LoadIntoInvoiceEditor(const PickedRecord& pick)
{
    if (TfrmFattureXML* editor = frmFattureXML()) editor->ShowInvoice(pick.position, pick.record);
}

TfrmTrovaFattureXML::TfrmTrovaFattureXML(QWidget* parent) : ListWindow(searchConfig(this), parent)
{
    setObjectName(QStringLiteral("frmTrovaFattureXML"));
}

void ShowInvoiceSearch(QWidget* caller, const QString& token)
{
    TfrmTrovaFattureXML search(caller);
    // Must come before showModal, because the load callback reads the token while the window is
    // open.
    search.setRoutingToken(token);
    search.showModal();
}
