#include "TrovaMagazzino.h"

#include <registries/TrovaPick.h>

#include "ArticleLists.h"
#include "ArticlePicker.h"

#include <ui/CardWindow.h>
#include <ui/Forms.h>

namespace {

// Where a chosen article goes, by the caller's token.
const RoutingTable<int>& routes()
{
    static const RoutingTable<int> table = RoutingTable<int>().route(
        QStringLiteral("magazzino"), [](int position) { LoadIntoArticleCard(position); });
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
    config.load = [window](int position, const Record&) {
        routes().deliver(window->routingToken(), position);
    };
    return config;
}

} // namespace

TfrmTrovaMagazzino::TfrmTrovaMagazzino(QWidget* parent) : ListWindow(searchConfig(this), parent) {}

bool LoadIntoArticleCard(int position)
{
    return LoadIntoCard(QStringLiteral("frmMagazzino"), position);
}

void ShowArticleSearch(QWidget* caller)
{
    TfrmTrovaMagazzino search(caller);
    search.setRoutingToken(QStringLiteral("magazzino"));
    search.showModal();
}
