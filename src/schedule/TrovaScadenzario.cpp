/*
 * Runs the search window over one deadline archive and, on a double-click, can load the chosen
 * record into the schedule card. The settings reach ListWindow at construction, while the routing
 * token is set afterwards and must be in place before a record is picked.
 */
#include "TrovaScadenzario.h"

#include "DeadlineRecord.h"

#include <registries/TrovaPick.h>

static ListWindowConfig searchConfig(TfrmTrovaScadenzario* window, const QString& archivePath)
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Trova scadenze e appuntamenti in archivio");
    config.archivePath = archivePath;
    config.layout = &DeadlineLayout();
    config.line = DeadlineListLine();
    // Ties a search box to a record field by name: "Pagatore" gives the component "txtPagatore".
    const auto criterion = [](const char* field, const char* label) {
        const QString name = QString::fromLatin1(field);
        return ListCriterion{QStringLiteral("txt") + name, name, QString::fromUtf8(label)};
    };
    config.criteria = {
        criterion("Data", "Data scadenza (gg/mm/aaaa):"),  criterion("Ora", "Ora appuntamento (hh:mm):"),
        criterion("Pagatore", "Cognome e nome contatto:"), criterion("CodFisc", "Codice fiscale:"),
        criterion("NumTessera", "Comune di residenza:"),   criterion("Carica", "Questioni in sospeso:"),
        criterion("Anticipi", "Operatore telefonico:"),    criterion("Beneficiario", "Agente incaricato:"),
        criterion("Dettagli", "Causale scadenza:"),        criterion("Note", "Note:"),
    };
    config.countPrefix = QStringLiteral("Il presente elenco contiene ");
    config.printTitle = QStringLiteral("Riepilogo scadenze e appuntamenti");
    // The token is read at the double-click: the caller writes it after creating the window.
    config.load = [window](int position, const Record& record) {
        if (window->routingToken() == u"Scadenzario") LoadIntoCard(ScheduleCardForm, {position, record});
    };
    return config;
}

// searchConfig() runs before the ListWindow base exists, so it may store `this` in the callback
// but must not call through it.
TfrmTrovaScadenzario::TfrmTrovaScadenzario(const QString& archivePath, QWidget* parent)
    : ListWindow(searchConfig(this, archivePath), parent)
{
}

void ShowDeadlineSearch(QWidget* caller, const QString& archivePath, const QString& token)
{
    // The window is local, so the pointer held by its load callback is good only until this
    // function returns.
    TfrmTrovaScadenzario window(archivePath, caller);
    window.setRoutingToken(token);
    window.showModal();
}
