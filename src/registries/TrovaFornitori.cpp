#include "TrovaFornitori.h"

#include "Fornitori.h"
#include "SupplierRecord.h"

#include <common/AppContext.h>
#include <ui/EditText.h>
#include <ui/Forms.h>

namespace {

void writeIntoArticleCard(const SupplierPick& pick);

ListWindowConfig searchConfig(const SatelliteDialog* window)
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Trova fornitori in archivio");
    config.archivePath = AppContext::filePath(SupplierFileName);
    config.layout = &SupplierLayout();
    config.line = SupplierLineRule();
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
        SupplierPickRoutes().deliver(window->routingToken(), SupplierPick{position, record});
    };
    return config;
}

// The article card takes the supplier's company, preferred contact and ordering terms. It is
// reached by name, so the search works whether or not that card is part of the program; when
// it is missing, or lacks one of the edits, that part is simply not written.
void writeIntoArticleCard(const SupplierPick& pick)
{
    QWidget* article = Forms::find(QStringLiteral("frmMagazzino"));
    if (!article) return;
    const std::pair<const char*, const char*> targets[] = {
        {"txtFornitore", "Ditta"},
        {"txtRecapiti", "Recapito"},
        {"txtOrdine", "Ordine"},
    };
    for (const auto& [component, field] : targets) {
        QWidget* edit = article->findChild<QWidget*>(QLatin1String(component));
        if (edit && HoldsText(edit)) SetEditText(edit, pick.record.text(QLatin1String(field)));
    }
}

} // namespace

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

const RoutingTable<SupplierPick>& SupplierPickRoutes()
{
    static const RoutingTable<SupplierPick> routes = [] {
        RoutingTable<SupplierPick> table;
        table
            .route(QStringLiteral("fornitori"),
                   [](const SupplierPick& pick) {
                       if (TfrmFornitori* card = frmFornitori()) card->editor().loadRecord(pick.position);
                   })
            .route(QStringLiteral("magazzino"), writeIntoArticleCard);
        return table;
    }();
    return routes;
}

TfrmTrovaFornitori::TfrmTrovaFornitori(QWidget* parent) : ListWindow(searchConfig(this), parent)
{
    setObjectName(QStringLiteral("frmTrovaFornitori"));
}

void ShowSupplierSearch(QWidget* caller, const QString& token)
{
    TfrmTrovaFornitori search(caller);
    search.setRoutingToken(token);
    search.showModal();
}
