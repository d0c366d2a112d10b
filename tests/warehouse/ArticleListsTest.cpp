/*
 * Checks the rules and texts behind the article lists: fixed-column lines, the minimum stock test,
 * the inventory filter and the running total. Records are built in memory and handed straight to
 * the functions. Numbers are texts with a decimal comma, and one that cannot be read must throw
 * instead of counting as zero.
 */
#include <warehouse/ArticleLists.h>

#include "UiTest.h"

#include <gtest/gtest.h>

namespace {

Record article(const QString& giacenza, const QString& sottoscorta, const QString& valore = {})
{
    Record record(ArticleLayout());
    record.setText("Giacenza", giacenza);
    record.setText("Sottoscorta", sottoscorta);
    record.setText("Valore", valore);
    return record;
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
    // The code is padded to 30 characters. Marca and Modello are joined by a space and cut
    // together at 40, so 35 X's leave room for the space and "Mode".
    const QString code = "A1" + QString(28, u' ') + "  " + QString(35, u'X') + " Mode";
    EXPECT_EQ(BuildListLine(ArticleLineRule(), article),
              code + "  Costo: 12,50       " + "  Giacenza: 3           " + "  Note: riservato");
    // The number still fills 12 characters after the euro sign, so the sign moves the later
    // columns by two.
    EXPECT_EQ(BuildListLine(InventoryLineRule(), article), code + QStringLiteral("  Costo: € 12,50       ") +
                                                               "  Giacenza: 3           " +
                                                               QStringLiteral("  Valore: € 37,50"));
}

TEST(ArticleLists, MinimumStockComparesNumbersAndRefusesText)
{
    struct Case
    {
        const char *stock, *minimum;
        bool listed;
    } cases[] = {
        {"3", "3", true},       {"4", "3", false},  {"2,5", "3", true}, {"-1", "0", true},
        {"0", "0", true},       {"10", "9", false}, // by number, although "10" sorts before "9"
        {"3,0001", "3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUnderMinimumStock(article(c.stock, c.minimum)), c.listed)
            << c.stock << " / " << c.minimum;
    // An empty stock is refused here, not read as 0, and the dot in 1.5 is no decimal sign.
    for (const auto& [stock, minimum] : {std::pair{"", "1"}, {"1", "n.d."}, {"1.5", "2"}})
        EXPECT_THROW(IsUnderMinimumStock(article(stock, minimum)), UnreadableArticleNumber)
            << stock << minimum;
}

TEST(ArticleLists, InventoryFilterAndExactTotal)
{
    EXPECT_TRUE(InventoryIncludes("   ", ""));
    EXPECT_TRUE(InventoryIncludes("PNEU", "pneumatici"));
    EXPECT_FALSE(InventoryIncludes("pneumatici ", "Pneumatici")); // taken as typed
    EXPECT_TRUE(InventoryIncludes("pneumatici ", "Pneumatici estivi"));
    EXPECT_FALSE(InventoryIncludes("x", ""));
    EXPECT_FALSE(InventoryIncludes(QStringLiteral("È"), QStringLiteral("è"))); // A-Z only
    // The caption is trimmed, although the filter itself keeps its trailing space.
    EXPECT_EQ(InventorySelectionText("  "), "Tutti gli articoli in magazzino.");
    EXPECT_EQ(InventorySelectionText(" Cerchi "), "Cerchi");

    InventoryTotal total;
    EXPECT_EQ(total.label(), QStringLiteral("€ 0,00"));
    for (const char* value : {"10,10", "0,2"})
        total.add(article("", "", value));
    EXPECT_EQ(total.label(), QStringLiteral("€ 10,30"));
    EXPECT_THROW(total.add(article("", "", "n.d.")), UnreadableArticleNumber);
    EXPECT_EQ(total.label(), QStringLiteral("€ 10,30")); // unchanged by the refused value
    total.reset();
    for (int i = 0; i < 3; ++i)
        total.add(article("", "", "1,005"));
    EXPECT_EQ(total.label(), QStringLiteral("€ 3,015")); // never 3,01499999...
    total.add(article("", "", "0,00005"));
    // 3,015 + 0,00005 is 3,01505: the sum must hold more decimals than it shows, or the last step
    // would be lost.
    EXPECT_EQ(total.label(), QStringLiteral("€ 3,0151")); // four decimals, half away from zero
    total.reset();
    total.add(article("", "", "5"));
    EXPECT_EQ(total.label(), QStringLiteral("€ 5,00"));
}
