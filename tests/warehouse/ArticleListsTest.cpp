#include <warehouse/ArticleLists.h>

#include "TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct Article
{
    const char *codice, *tipologia, *giacenza, *sottoscorta, *valore;
};

// Stock against minimum, categories and values chosen to meet every rule once; article 4 has
// no stock and no readable value.
void writeArticles(const std::vector<Article>& articles)
{
    const RecordFile file = ArticleFile();
    for (const Article& a : articles) {
        Record record(ArticleLayout());
        record.setText("Codice", a.codice);
        record.setText("Tipologia", a.tipologia);
        record.setText("Giacenza", a.giacenza);
        record.setText("Sottoscorta", a.sottoscorta);
        record.setText("Valore", a.valore);
        record.setText("Costo", "1,00");
        file.append(record.bytes());
    }
}

const std::vector<Article> Sample = {
    {"A1", "Pneumatici", "3", "3", "10,10"},      // at its minimum
    {"A2", "pneumatici estivi", "4", "3", "0,2"}, // above
    {"A3", "Cerchi", "2,5", "3", "5"},            // fractional stock left by a picker
    {"A4", "Pneumatici", "", "1", "n.d."},        // unreadable
    {"A5", "", "-1", "0", "1,005"},               // negative stock, no category
    {"A6", "Cerchi", "10", "9", "0"},             // 10 > 9 by number, not by text
};

std::vector<int> positions(const ArticleListing& listing)
{
    std::vector<int> result;
    for (const ArticleListLine& line : listing.lines)
        result.push_back(line.position);
    return result;
}

} // namespace

TEST(ArticleLists, LinesHaveFixedColumns)
{
    Record article(ArticleLayout());
    article.setText("Codice", "A1");
    article.setText("Marca", QString(35, u'X'));
    article.setText("Modello", "Modello123");
    article.setText("Costo", "12,50");
    article.setText("Giacenza", "3");
    article.setText("Valore", "37,50");
    article.setText("Note", " riservato ");
    const QString code = "A1" + QString(28, u' ') + "  " + QString(35, u'X') + " Mode";
    EXPECT_EQ(ArticleLine(article),
              code + "  Costo: 12,50       " + "  Giacenza: 3           " + "  Note: riservato");
    EXPECT_EQ(InventoryLine(article), code + QStringLiteral("  Costo: € 12,50       ") +
                                          "  Giacenza: 3           " + QStringLiteral("  Valore: € 37,50"));
}

TEST(ArticleLists, MinimumStockListsByNumberAndCountsUnreadableArticles)
{
    TestFolder folder;
    writeArticles(Sample);
    const ArticleListing listing = BuildMinimumStockList();
    EXPECT_EQ(positions(listing), std::vector<int>({1, 3, 5}));
    EXPECT_EQ(listing.skipped, 1);
    EXPECT_TRUE(listing.lines[1].text.startsWith("A3 "));
    EXPECT_EQ(SkippedArticlesText(listing.skipped),
              QStringLiteral("Attenzione: 1 articolo dell'archivio non è incluso nell'elenco perché contiene "
                             "valori numerici non leggibili."));
    EXPECT_EQ(SkippedArticlesText(0), QString());
}

TEST(ArticleLists, InventoryFiltersByCategoryAndTotalsExactly)
{
    TestFolder folder;
    writeArticles(Sample);

    const InventoryListing all = BuildInventory("   ");
    EXPECT_EQ(all.selection, "Tutti gli articoli in magazzino.");
    EXPECT_EQ(positions(all), std::vector<int>({1, 2, 3, 5, 6}));
    EXPECT_EQ(all.skipped, 1);
    EXPECT_EQ(all.totalLabel(), QStringLiteral("€ 16,305"));
    EXPECT_EQ(all.countText(), "Il presente inventario contiene 5 articoli.");

    const InventoryListing tyres = BuildInventory("PNEU");
    EXPECT_EQ(tyres.selection, "PNEU");
    EXPECT_EQ(positions(tyres), std::vector<int>({1, 2}));
    EXPECT_EQ(tyres.skipped, 1);
    EXPECT_EQ(tyres.totalLabel(), QStringLiteral("€ 10,30"));

    // The filter is taken as typed: a trailing blank must occur in the category.
    EXPECT_EQ(positions(BuildInventory("pneumatici ")), std::vector<int>({2}));

    const InventoryListing none = BuildInventory("Bulloni");
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.skipped, 0);
    EXPECT_EQ(none.totalLabel(), QStringLiteral("€ 0,00"));
    EXPECT_EQ(none.countText(), "Il presente inventario contiene 0 articoli.");
}

TEST(ArticleLists, AnArchiveThatCannotBeOpenedThrows)
{
    TestFolder folder;
    EXPECT_TRUE(BuildMinimumStockList().lines.empty()); // a missing file is created empty
    ASSERT_TRUE(QFile::remove(folder.file("Magazzino.pro")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("Magazzino.pro"));
    EXPECT_THROW(BuildMinimumStockList(), ArchiveError);
    EXPECT_THROW(BuildInventory(""), ArchiveError);
}
