#include "ArticleLists.h"

#include <common/DecimalText.h>
#include <common/RecordFile.h>
#include <common/TextHelpers.h>

#include <functional>

namespace {

// A column of a list line: the trimmed text padded with spaces and cut to the width.
QString column(const QString& text, int width)
{
    return TrimText(text).leftJustified(width, u' ', true);
}

QString brandAndModel(const Record& article)
{
    return article.text("Marca") + u' ' + article.text("Modello");
}

// Reads every article in record order; `take` lists it (appending its line) or returns false
// when one of its numbers cannot be read.
void readArticles(const QString& path, ArticleListing& listing,
                  const std::function<bool(const Record&, int position)>& take)
{
    const RecordFile file = ArticleFile(path);
    const int count = file.count();
    for (int position = 1; position <= count; ++position) {
        const Record article(ArticleLayout(), file.read(position));
        if (!take(article, position)) ++listing.skipped;
    }
}

} // namespace

QString ArticleLine(const Record& article)
{
    return column(article.text("Codice"), 30) + QStringLiteral("  ") + column(brandAndModel(article), 40) +
           QStringLiteral("  Costo: ") + column(article.text("Costo"), 12) + QStringLiteral("  Giacenza: ") +
           column(article.text("Giacenza"), 12) + QStringLiteral("  Note: ") + article.text("Note");
}

ArticleListing BuildMinimumStockList(const QString& path)
{
    ArticleListing listing;
    readArticles(path, listing, [&](const Record& article, int position) {
        const auto stock = Decimal::fromText(article.text("Giacenza"));
        const auto minimum = Decimal::fromText(article.text("Sottoscorta"));
        if (!stock || !minimum) return false;
        if (*stock <= *minimum) listing.lines.push_back({position, ArticleLine(article)});
        return true;
    });
    return listing;
}

QString InventoryLine(const Record& article)
{
    return column(article.text("Codice"), 30) + QStringLiteral("  ") + column(brandAndModel(article), 40) +
           QStringLiteral("  Costo: € ") + column(article.text("Costo"), 12) +
           QStringLiteral("  Giacenza: ") + column(article.text("Giacenza"), 12) +
           QStringLiteral("  Valore: € ") + article.text("Valore");
}

bool InventoryIncludes(const QString& filter, const QString& tipologia)
{
    if (TrimText(filter).isEmpty()) return true;
    const QString category = TrimText(tipologia);
    return !category.isEmpty() && UpperAscii(category).contains(UpperAscii(filter));
}

InventoryListing BuildInventory(const QString& filter, const QString& path)
{
    InventoryListing listing;
    listing.selection =
        TrimText(filter).isEmpty() ? QStringLiteral("Tutti gli articoli in magazzino.") : TrimText(filter);
    readArticles(path, listing, [&](const Record& article, int position) {
        if (!InventoryIncludes(filter, article.text("Tipologia"))) return true;
        const auto value = Decimal::fromText(article.text("Valore"));
        if (!value) return false;
        listing.lines.push_back({position, InventoryLine(article)});
        listing.total += *value;
        return true;
    });
    return listing;
}

QString InventoryListing::totalLabel() const
{
    return QStringLiteral("€ ") + NormalizeDecimalValue(total, 4);
}

QString InventoryListing::countText() const
{
    return QStringLiteral("Il presente inventario contiene %1 articoli.").arg(lines.size());
}

QString SkippedArticlesText(int skipped)
{
    if (skipped <= 0) return QString();
    if (skipped == 1)
        return QStringLiteral(
            "Attenzione: 1 articolo dell'archivio non è incluso nell'elenco perché contiene "
            "valori numerici non leggibili.");
    return QStringLiteral(
               "Attenzione: %1 articoli dell'archivio non sono inclusi nell'elenco perché contengono "
               "valori numerici non leggibili.")
        .arg(skipped);
}
