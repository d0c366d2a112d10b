/*
 * Runs the article card's calculations on number texts: price with VAT, net price, stock value,
 * the preparation for saving and the stock adjustment. The first four share one signature, so a
 * single table drives them through a function pointer. A calculation returns either the completed
 * texts or a fault naming a field, and the tests check both sides. Results are decimal texts with
 * a comma, which makes rounding and lost zeros visible in a plain comparison.
 */
#include <warehouse/ArticlePricing.h>

#include "FileBytes.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Calculation = ArticleCalculation (*)(const ArticleNumbers&);

// One row of the table: a card goes in, and either a completed card or a fault comes out. The
// cards are filled with designated initializers, which must follow the declaration order of
// ArticleNumbers; fields not named stay empty.
struct CalculationCase
{
    const char* what;
    Calculation calculate;
    ArticleNumbers card;
    // The whole card is compared, so a row must also list the inputs that come back unchanged or
    // with a default filled in.
    ArticleNumbers expected; // when no fault is expected
    // When set, it wins over `expected`, which such rows leave as {}.
    std::optional<FieldFault> fault = std::nullopt;
};

// No source field is given: the unreadable field is itself the one to correct.
FieldFault unreadable(const char* field)
{
    return {field, NumberFault::Unreadable};
}
// A result too long for `field`, corrected in `source`.
FieldFault tooLong(const char* field, const char* source)
{
    return {field, NumberFault::TooLong, source};
}

} // namespace

// Shows the texts when a case fails.
void PrintTo(const ArticleNumbers& n, std::ostream* os)
{
    *os << "{costo=" << n.costo.toStdString() << " valore=" << n.valore.toStdString()
        << " prezzo=" << n.prezzo.toStdString() << " percIva=" << n.percIva.toStdString()
        << " prezzoConIva=" << n.prezzoConIva.toStdString() << " giacenza=" << n.giacenza.toStdString()
        << " sottoscorta=" << n.sottoscorta.toStdString() << "}";
}

// Prices and values are rounded to two decimals, half away from zero, on exact decimals: 1,005
// gives 1,01, where binary floating point could fall just below the half. Blank inputs count as
// zero and come back filled in, "0,00" for amounts and "0" for rate and stock. A result already in
// the card is overwritten, as the typed 99 becomes 0,00. A rate of -100 would make the net price
// divide by zero, so it is reported as an unreadable rate.
TEST(ArticlePricing, CalculatesExactlyOrNamesTheFieldItCannotRead)
{
    // Examples: 19,99 at 22% is 24,3878, so 24,39; 10,00 including 22% is 10 / 1,22 = 8,196..., so
    // 8,20; 4,35 x 0,5 is 2,175, so 2,18. For length, 999999999999,99 plus 22% needs 13 digits
    // before the comma and is refused. The value's fault depends on one piece: 999999999999 x 1
    // still fits, so the stock is to blame, while 9999999999999,5 x 1 is too long already, so the
    // cost is.
    const CalculationCase cases[] = {
        // "Calcola": net price and rate to the price including VAT.
        {"gross",
         CalculatePriceWithVat,
         {.prezzo = "10,00", .percIva = "22,00"},
         {.prezzo = "10,00", .percIva = "22,00", .prezzoConIva = "12,20"}},
        {"gross rounded",
         CalculatePriceWithVat,
         {.prezzo = "19,99", .percIva = "22,00"},
         {.prezzo = "19,99", .percIva = "22,00", .prezzoConIva = "24,39"}},
        {"gross of cents",
         CalculatePriceWithVat,
         {.prezzo = "0,10", .percIva = "22,00"},
         {.prezzo = "0,10", .percIva = "22,00", .prezzoConIva = "0,12"}},
        {"exact half rounds up",
         CalculatePriceWithVat,
         {.prezzo = "1,005", .percIva = "0"},
         {.prezzo = "1,005", .percIva = "0", .prezzoConIva = "1,01"}},
        {"empty rate and price",
         CalculatePriceWithVat,
         {.prezzoConIva = "99"},
         {.prezzo = "0,00", .percIva = "0", .prezzoConIva = "0,00"}},
        {"empty rate copies the price",
         CalculatePriceWithVat,
         {.prezzo = "12,5", .percIva = " "},
         {.prezzo = "12,5", .percIva = "0", .prezzoConIva = "12,50"}},
        {"unreadable price",
         CalculatePriceWithVat,
         {.prezzo = "1,2,3", .percIva = "22,00"},
         {},
         unreadable("Prezzo")},
        {"unreadable rate",
         CalculatePriceWithVat,
         {.prezzo = "10", .percIva = "IVA"},
         {},
         unreadable("PercIva")},
        // The rate is picked from the configured ones: a result too long is corrected in the price.
        {"gross too long at a configured rate",
         CalculatePriceWithVat,
         {.prezzo = "999999999999,99", .percIva = "22"},
         {},
         tooLong("Prezzo_con_Iva", "Prezzo")},
        {"gross too long at any rate",
         CalculatePriceWithVat,
         {.prezzo = "9999999999999,5", .percIva = "22"},
         {},
         tooLong("Prezzo_con_Iva", "Prezzo")},

        // "Scorpora": price including VAT and rate to the net price; the rate loses its padding.
        {"net",
         CalculateNetPrice,
         {.prezzo = "1", .percIva = "22,00", .prezzoConIva = "122,00"},
         {.prezzo = "100,00", .percIva = "22", .prezzoConIva = "122,00"}},
        {"net rounded",
         CalculateNetPrice,
         {.percIva = "22,00", .prezzoConIva = "10,00"},
         {.prezzo = "8,20", .percIva = "22", .prezzoConIva = "10,00"}},
        {"fractional rate",
         CalculateNetPrice,
         {.percIva = "5,50", .prezzoConIva = "105,50"},
         {.prezzo = "100,00", .percIva = "5,5", .prezzoConIva = "105,50"}},
        {"empty gross",
         CalculateNetPrice,
         {.prezzo = "7"},
         {.prezzo = "0,00", .percIva = "0", .prezzoConIva = "0,00"}},
        {"rate of -100",
         CalculateNetPrice,
         {.percIva = "-100", .prezzoConIva = "10"},
         {},
         unreadable("PercIva")},
        {"unreadable gross",
         CalculateNetPrice,
         {.percIva = "22", .prezzoConIva = "1.5"},
         {},
         unreadable("Prezzo_con_Iva")},
        {"net made too long by a stored rate",
         CalculateNetPrice,
         {.percIva = "-99", .prezzoConIva = "100000000000,00"},
         {},
         tooLong("Prezzo", "Prezzo_con_Iva")},

        // A value too long is corrected in the stock, or in the cost when one piece is too long.
        {"value made too long by the stock",
         CalculateStockValue,
         {.costo = "999999999999", .giacenza = "9999"},
         {},
         tooLong("Valore", "Giacenza")},
        {"value too long for one piece",
         CalculateStockValue,
         {.costo = "9999999999999,5", .giacenza = "1"},
         {},
         tooLong("Valore", "Costo")},

        // "Calcola valore": cost times stock.
        {"value",
         CalculateStockValue,
         {.costo = "2,5", .giacenza = "4"},
         {.costo = "2,5", .valore = "10,00", .giacenza = "4"}},
        {"value half up",
         CalculateStockValue,
         {.costo = "1,005", .giacenza = "1"},
         {.costo = "1,005", .valore = "1,01", .giacenza = "1"}},
        {"value of half a unit",
         CalculateStockValue,
         {.costo = "4,35", .giacenza = "0,5"},
         {.costo = "4,35", .valore = "2,18", .giacenza = "0,5"}},
        {"negative stock",
         CalculateStockValue,
         {.costo = "1,50", .giacenza = "-3"},
         {.costo = "1,50", .valore = "-4,50", .giacenza = "-3"}},
        {"empty cost and stock",
         CalculateStockValue,
         {.valore = "5"},
         {.costo = "0,00", .valore = "0,00", .giacenza = "0"}},
        {"unreadable stock",
         CalculateStockValue,
         {.costo = "2", .giacenza = "tre"},
         {},
         unreadable("Giacenza")},

        // Save: defaults, then both calculations; the stock keeps its decimals.
        {"save of a code only",
         PrepareArticleForSave,
         {},
         {.costo = "0,00",
          .valore = "0,00",
          .prezzo = "0,00",
          .percIva = "0",
          .prezzoConIva = "0,00",
          .giacenza = "0",
          .sottoscorta = "0"}},
        {"save recomputes typed results",
         PrepareArticleForSave,
         {.costo = "2,00",
          .valore = "999,00",
          .prezzo = "10,00",
          .percIva = "22,00",
          .prezzoConIva = "50,00",
          .giacenza = "2,5",
          .sottoscorta = "0,5"},
         {.costo = "2,00",
          .valore = "5,00",
          .prezzo = "10,00",
          .percIva = "22,00",
          .prezzoConIva = "12,20",
          .giacenza = "2,5",
          .sottoscorta = "1"}}, // the minimum is stored whole, half away from zero
        {"save refused on an unreadable price",
         PrepareArticleForSave,
         {.prezzo = "1,2,3", .percIva = "22,00"},
         {},
         unreadable("Prezzo")},
        {"save refused on an unreadable minimum",
         PrepareArticleForSave,
         {.sottoscorta = "1,2,3"},
         {},
         unreadable("Sottoscorta")},
        {"save refused on an unreadable stock",
         PrepareArticleForSave,
         {.giacenza = "2.5"},
         {},
         unreadable("Giacenza")},
    };
    for (const CalculationCase& c : cases) {
        // Adds the row's name to a failure, since the checks below share the same lines for the
        // whole table.
        SCOPED_TRACE(c.what);
        const ArticleCalculation result = c.calculate(c.card);
        // Compares the optionals, so an unexpected fault fails just as a missing one does.
        EXPECT_EQ(result.fault, c.fault);
        // A fault leaves every text as it was handed in.
        EXPECT_EQ(result.numbers, c.fault ? c.card : c.expected);
    }
}

// Covers the sum or difference of stock and quantity. A total may go below zero, as 3 - 5 gives
// -2, and blank texts count as 0. With a fault the total stays empty, so no partial or rounded
// number can be taken for a result.
TEST(ArticlePricing, AdjustsTheStockKeepingItsDecimals)
{
    struct Case
    {
        // The texts are given as typed, blanks and stray commas included.
        const char *stock, *quantity;
        StockOperation operation;
        const char* total;
        // Rows without a fault leave this out and expect a total.
        std::optional<FieldFault> fault = std::nullopt;
    } const cases[] = {
        {"10", "5", StockOperation::Add, "15"},
        {"3", "5", StockOperation::Subtract, "-2"},
        {"2,5", "1", StockOperation::Add, "3,5"},
        {"", " ", StockOperation::Subtract, "0"},
        {"2,5,", "1", StockOperation::Add, "", FieldFault{"Giacenza", NumberFault::Unreadable}},
        {"1", "x", StockOperation::Add, "", FieldFault{"Aggiunta", NumberFault::Unreadable}},
        // A total too long is corrected in the quantity, or in the stock when it is too long already.
        {"999999999999999", "1", StockOperation::Add, "", FieldFault{"Totale", NumberFault::TooLong, "Aggiunta"}},
        {"9999999999999999", "0", StockOperation::Add, "", FieldFault{"Totale", NumberFault::TooLong, "Giacenza"}},
        // A total of more digits than the stock keeps is refused, never shown rounded.
        {"123456789012", "0,0001", StockOperation::Subtract, "",
         FieldFault{"Totale", NumberFault::TooLong, "Aggiunta"}},
        {"12345678901234", "0,01", StockOperation::Add, "",
         FieldFault{"Totale", NumberFault::TooLong, "Aggiunta"}},
    };
    // The length limit counts decimals too: 123456789012 - 0,0001 is 123456789011,9999, 17
    // characters with the comma. Since 123456789012 fits by itself, the quantity is the field to
    // correct. With 9999999999999999 even a quantity of 0 gives a total too long, so there the
    // stock is named.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stock) + " / " + c.quantity);
        const StockTotal result = CalculateStockTotal(c.stock, c.quantity, c.operation);
        EXPECT_EQ(result.fault, c.fault);
        EXPECT_EQ(result.totale, c.total);
    }
    // Blank inputs are handed back as "0", so the stock and quantity shown agree with the total
    // computed from them.
    const StockTotal empty = CalculateStockTotal("", " ", StockOperation::Add);
    EXPECT_EQ(empty.giacenza, "0");
    EXPECT_EQ(empty.aggiunta, "0");
    EXPECT_EQ(StockOperationCaption(StockOperation::Add), QStringLiteral("Quantità da aggiungere:"));
    EXPECT_EQ(StockOperationCaption(StockOperation::Subtract), QStringLiteral("Quantità da sottrarre:"));
}
