#include "Sottoscorta.h"

#include "ArticleLists.h"
#include "TrovaMagazzino.h"

#include <QLabel>

namespace {

ListWindowConfig minimumStockConfig()
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Materiali in esaurimento");
    config.archivePath = ArticleFilePath();
    config.layout = &ArticleLayout();
    config.line = ArticleLineRule();
    // An article whose stock or minimum is not a number throws: the list leaves it out and
    // says how many it left out.
    config.condition = IsUnderMinimumStock;
    config.printTitle = QStringLiteral("Materiali in esaurimento");
    config.load = [](int position, const Record& record) { LoadIntoArticleCard({position, record}); };
    return config;
}

} // namespace

TfrmSottoscorta::TfrmSottoscorta(QWidget* parent) : ListWindow(minimumStockConfig(), parent)
{
    lblTrovate()->hide(); // this list has no count
}

void ShowMinimumStockList(QWidget* caller)
{
    TfrmSottoscorta list(caller);
    list.showModal();
}
