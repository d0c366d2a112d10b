/*
 * Builds the settings of two list windows over one movement archive and shows each window modally.
 * The search and the list of cards to settle start from the same base settings, so archive, record
 * layout, line format and file order agree; each then adds its own caption, its way of narrowing
 * the list and its double-click action. The lambdas kept in those settings run later, from the
 * list window, so whatever they capture must live as long as that window.
 */
#include "MovementLists.h"

#include "MovementCard.h"
#include "MovementKinds.h"
#include "MovementModel.h"

#include <common/TextHelpers.h>
#include <registries/TrovaPick.h>

namespace {

ListWindowConfig movementList(const MovementKindTable& kind)
{
    ListWindowConfig config;
    config.archivePath = MovementArchivePath(kind.kind);
    config.layout = &StockMovementLayout();
    config.line = MovementListLine();
    config.fileOrder = true;
    return config;
}

// Runs before the ListWindow base of `window` is built, so the pointer may only be stored here;
// the double-click handler is the one place that dereferences it.
ListWindowConfig searchConfig(MovementKind kind, MovementSearch* window)
{
    const MovementKindTable& table = MovementKindOf(kind);
    ListWindowConfig config = movementList(table);
    config.caption = table.say(QStringLiteral(" Trova operazioni di %1 in archivio"));
    // Both names of a criterion come from one field name, "Codice" giving "txtCodice" and
    // "Codice", so the two cannot drift apart.
    const auto criterion = [](const char* field, const QString& label) {
        const QString name = QString::fromLatin1(field);
        return ListCriterion{QStringLiteral("txt") + name, name, label};
    };
    // The kind's date label loses its last character before the format is added, so it must end in
    // its colon: "Data:" would become "Data (gg/mm/aaaa):".
    config.criteria = {
        criterion("NumDoc", QStringLiteral("Documento n.")),
        criterion("DataDoc", QStringLiteral("Data emissione (gg/mm/aaaa):")),
        criterion("Data", table.dateLabel.chopped(1) + QStringLiteral(" (gg/mm/aaaa):")),
        criterion("Codice", QStringLiteral("Codice articolo:")),
        criterion("Tipologia", QStringLiteral("Tipologia:")),
        criterion("Marca", QStringLiteral("Marca e modello:")),
        criterion("Descrizione", QStringLiteral("Descrizione:")),
        criterion("CostoUni", table.searchUnitLabel),
        criterion("Fornitore", table.counterpartyLabel),
        criterion("Note", QStringLiteral("Note:")),
    };
    config.printTitle = table.say(QStringLiteral("Riepilogo operazioni di %1"));
    // The token is read at the double-click: the card writes it after creating the window.
    config.load = [window, &table](int position, const Record& record) {
        if (window->routingToken() == table.token) LoadIntoCard(table.editorForm, {position, record});
    };
    return config;
}

ListWindowConfig settleConfig(MovementKind kind)
{
    const MovementKindTable& table = MovementKindOf(kind);
    ListWindowConfig config = movementList(table);
    config.caption = QStringLiteral(" Riepilogo conti da saldare");
    // Only a flag that compares equal to true keeps the card in the list.
    config.condition = [](const Record& card) { return card.flag(QStringLiteral("DaSaldare")) == true; };
    config.printTitle = QStringLiteral("Riepilogo conti da saldare");
    config.load = [&table](int position, const Record& record) {
        LoadIntoCard(table.editorForm, {position, record});
    };
    return config;
}

} // namespace

MovementSearch::MovementSearch(MovementKind kind, QWidget* parent)
    : ListWindow(searchConfig(kind, this), parent)
{
}

MovementsToSettle::MovementsToSettle(MovementKind kind, QWidget* parent)
    : ListWindow(settleConfig(kind), parent)
{
    lblTrovate()->hide(); // this list has no count
}

void ShowMovementSearch(QWidget* caller, MovementKind kind)
{
    MovementSearch window(kind, caller);
    // The token must be in place before the modal loop starts, because a double-click inside that
    // loop compares it.
    window.setRoutingToken(MovementKindOf(kind).token);
    window.showModal();
}

void ShowMovementsToSettle(QWidget* caller, MovementKind kind)
{
    MovementsToSettle window(kind, caller);
    window.showModal();
}
