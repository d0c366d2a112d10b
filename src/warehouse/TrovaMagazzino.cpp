/*
 * Searches the article file and sends the chosen article to the window that asked for it. The
 * choice goes through a routing table keyed by the search window's token; the one route here,
 * "magazzino", ends in the article card frmMagazzino.
 */
#include "TrovaMagazzino.h"

#include <registries/TrovaPick.h>

#include "ArticleLists.h"
#include "ArticlePicker.h"

#include <ui/CardWindow.h>
#include <ui/Forms.h>

namespace {

// Where a chosen article goes, by the caller's token.
const RoutingTable<PickedRecord>& routes()
{
    static const RoutingTable<PickedRecord> table = RoutingTable<PickedRecord>().route(
        QStringLiteral("magazzino"), [](const PickedRecord& pick) { LoadIntoArticleCard(pick); });
    return table;
}

ListWindowConfig searchConfig(const TfrmTrovaMagazzino* window)
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Trova articoli in magazzino");
    config.archivePath = ArticleFilePath();
    config.layout = &ArticleLayout();
    config.line = ArticleLineRule();
    config.criteria = ArticleSearchCriteria();
    config.countPrefix = QStringLiteral("Il presente elenco contiene ");
    config.printTitle = QStringLiteral("Riepilogo articoli in magazzino");
    // Only the pointer is stored here, since the window is still being constructed; its token is
    // read at the moment of the choice, after ShowArticleSearch has set it.
    config.load = [window](int position, const Record& record) {
        routes().deliver(window->routingToken(), {position, record});
    };
    return config;
}

} // namespace

TfrmTrovaMagazzino::TfrmTrovaMagazzino(QWidget* parent) : ListWindow(searchConfig(this), parent) {}

bool LoadIntoArticleCard(const PickedRecord& pick)
{
    return LoadIntoCard(QStringLiteral("frmMagazzino"), pick);
}

void ShowArticleSearch(QWidget* caller)
{
    TfrmTrovaMagazzino search(caller);
    search.setRoutingToken(QStringLiteral("magazzino"));
    search.showModal();
}
