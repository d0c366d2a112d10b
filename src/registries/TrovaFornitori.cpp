/*
 * Searches the supplier archive by ten criteria and passes the double-clicked record on by token.
 * "fornitori" loads it whole into the supplier card, while "magazzino" copies three of its fields
 * into the article card. The line rule decides only what a row shows; the record itself, with its
 * position, is what travels to the route. The token has to be set before the window is shown.
 */
#include "TrovaFornitori.h"

#include "SupplierRecord.h"

#include <common/AppContext.h>

namespace {

ListWindowConfig searchConfig(const SatelliteDialog* window)
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Trova fornitori in archivio");
    config.archivePath = AppContext::filePath(SupplierFileName);
    config.layout = &SupplierLayout();
    config.line = SupplierLineRule();
    // Each entry gives the edit box name, the record field it searches and its label; the field
    // name has to exist in the supplier layout.
    config.criteria = {
        {QStringLiteral("txtDitta"), QStringLiteral("Ditta"), QStringLiteral("Denominazione Ditta:")},
        {QStringLiteral("txtTitolare"), QStringLiteral("Titolare"),
         QStringLiteral("Titolare o responsabile:")},
        {QStringLiteral("txtPartitaIva"), QStringLiteral("PartitaIva"), QStringLiteral("Partita IVA:")},
        {QStringLiteral("txtCodFisc"), QStringLiteral("CodFisc"), QStringLiteral("Codice fiscale:")},
        {QStringLiteral("txtIndirizzoRes"), QStringLiteral("IndirizzoRes"),
         QStringLiteral("Via / Piazza e numero civico:")},
        {QStringLiteral("txtComuneRes"), QStringLiteral("ComuneRes"), QStringLiteral("Città:")},
        {QStringLiteral("txtArticoli"), QStringLiteral("Articoli"), QStringLiteral("Articoli forniti:")},
        {QStringLiteral("txtOfferte"), QStringLiteral("Offerte"), QStringLiteral("Offerte e sconti:")},
        {QStringLiteral("txtQuestioni"), QStringLiteral("Questioni"),
         QStringLiteral("Questioni in sospeso:")},
        {QStringLiteral("txtNote"), QStringLiteral("Note"), QStringLiteral("Note:")},
    };
    config.printTitle = QStringLiteral("Riepilogo fornitori");
    // The record the chosen line was built from goes to the caller the token names; an unknown
    // token writes nothing and the window still closes.
    config.load = [window](int position, const Record& record) {
        // The token is read when this runs, not when the configuration is built, because the
        // caller sets it after construction.
        SupplierPickRoutes().deliver(window->routingToken(), PickedRecord{position, record});
    };
    return config;
}

// The article card takes the supplier's company, preferred contact and ordering terms.
const PickTarget& articleCardTarget()
{
    // One static target supplies both the token and the fields to write, so the route and its
    // effect cannot disagree.
    static const PickTarget target{QStringLiteral("magazzino"), QStringLiteral("frmMagazzino"),
                                   {{QStringLiteral("txtFornitore"), FieldValue(QStringLiteral("Ditta"))},
                                    {QStringLiteral("txtRecapiti"), FieldValue(QStringLiteral("Recapito"))},
                                    {QStringLiteral("txtOrdine"), FieldValue(QStringLiteral("Ordine"))}}};
    return target;
}

} // namespace

// Same columns as the supplier call-back list, but ending with the notes instead of the pending
// questions; 91 characters come before them.
const ListLineRule& SupplierLineRule()
{
    static const ListLineRule rule{
        ListPiece::column({QStringLiteral("Ditta")}, 30),    ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::column({QStringLiteral("Titolare")}, 30), ListPiece::fixed(QStringLiteral("  Tel. ")),
        ListPiece::column({QStringLiteral("Recapito")}, 20), ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::last({QStringLiteral("Note")}),
    };
    return rule;
}

const RoutingTable<PickedRecord>& SupplierPickRoutes()
{
    static const RoutingTable<PickedRecord> routes = [] {
        RoutingTable<PickedRecord> table;
        // The handlers capture nothing: the second one asks for the static target again when it
        // runs.
        table
            .route(QStringLiteral("fornitori"),
                   [](const PickedRecord& pick) { LoadIntoCard(QStringLiteral("frmFornitori"), pick); })
            .route(articleCardTarget().token,
                   [](const PickedRecord& pick) { WritePickTarget(articleCardTarget(), pick.record); });
        return table;
    }();
    return routes;
}

TfrmTrovaFornitori::TfrmTrovaFornitori(QWidget* parent) : ListWindow(searchConfig(this), parent)
{
    // The name is set in the body because the base class has to be built first.
    setObjectName(QStringLiteral("frmTrovaFornitori"));
}

void ShowSupplierSearch(QWidget* caller, const QString& token)
{
    TfrmTrovaFornitori search(caller);
    search.setRoutingToken(token);
    search.showModal();
}
