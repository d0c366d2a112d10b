/*
 * Checks how a stock movement is computed and how it is written to the article file.
 * ComputeStockMove is tested on bare texts through a table; UpdateArticleStock is then run on real
 * files, found by position and confirmed by the line the user saw in the list. A movement either
 * changes the stock and value of one record or leaves the file as it was, with a fault saying why.
 * The last test fixes the text of the picker line that this confirmation relies on.
 */
#include <warehouse/ArticleLists.h>
#include <warehouse/ArticleRecord.h>
#include <warehouse/ArticleStockUpdate.h>

#include "FileBytes.h"
#include "TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The flag decides whether the quantity is held to the stock: with true, 11 from 10 is refused as
// OverStock; with false, an unload may go below zero.
constexpr StockUpdateRule DocumentRow{StockChange::Lower, true};
constexpr StockUpdateRule Unload{StockChange::Lower, false};
constexpr StockUpdateRule Load{StockChange::Raise, false};

// A row gives either a new stock and value, or an empty newStock with the fault and field to
// expect.
struct MoveCase
{
    const char* name;
    StockUpdateRule rule;
    const char* stock;
    const char* cost;
    const char* quantity;
    const char* newStock; // empty: refused
    const char* newValue;
    // Read for refused rows only; accepted rows can leave it at its default.
    StockUpdateFault fault = StockUpdateFault::Unreadable;
    // Stays empty for OverStock, which names no field.
    const char* field = "";
};

// The new value is the new stock times the cost, not the old value adjusted, rounded to two
// decimals half away from zero: -2 x 1,172 is -2,344, so -2,34. Where a number gets too long, the
// fault also tells whether another quantity could help: TooLong means yes, StoredTooLong means
// that no quantity the field takes would do.
TEST(StockMove, StockAndValueAreExactAndRefusalsNameTheirCause)
{
    // Unloading 1 from 100 at 99999999999,99 leaves 99 pieces worth 9899999999999,01, one
    // character over the 15 the field holds; unloading 95 leaves 499999999999,95, which fits,
    // hence TooLong. With 9999999 in stock even the largest quantity, 999999, leaves 9000000
    // pieces, still too many at 9999999999, hence StoredTooLong. A load of 2 on 9 gives
    // 1099999999999,89, while a load of 0 would fit. From -99999999 the largest load still stops
    // at -99000000, so nothing helps.
    const MoveCase cases[] = {
        {"quantity 0 keeps the stock, rewritten plainly", DocumentRow, "5,50", "2", "0", "5,5", "11,00"},
        {"part of the stock", DocumentRow, "10", "3", "2,5", "7,5", "22,50"},
        {"the whole stock", DocumentRow, "10", "3", "10", "0", "0,00"},
        {"value half away from zero", DocumentRow, "0,5", "4,35", "0", "0,5", "2,18"},
        {"value rounded up to a whole", DocumentRow, "3", "3,333", "0", "3", "10,00"},
        {"empty quantity and cost", DocumentRow, "4", "", "", "4", "0,00"},
        {"more than the stock", DocumentRow, "10", "3", "11", "", "", StockUpdateFault::OverStock},
        {"a fraction more", DocumentRow, "10", "3", "10,0001", "", "", StockUpdateFault::OverStock},
        {"negative stock refuses even 0", DocumentRow, "-1", "3", "0", "", "", StockUpdateFault::OverStock},
        {"unload below zero", Unload, "3", "1,172", "5", "-2", "-2,34"},
        {"load adds", Load, "10", "12,50", "2,5", "12,5", "156,25"},
        {"load of a cheap article", Load, "0", "0,335", "3", "3", "1,01"},
        // A quantity the picker's field cannot take, preset from a row, moves nothing either way.
        {"negative unload", DocumentRow, "99", "1", "-5", "", "", StockUpdateFault::OutOfRange, "Quantità"},
        {"negative load", Load, "99", "1", "-0,5", "", "", StockUpdateFault::OutOfRange, "Quantità"},
        {"more than the field holds", Unload, "5", "1", "1000000", "", "", StockUpdateFault::OutOfRange,
         "Quantità"},
        {"the most the field holds", Load, "1", "1", "999999", "1000000", "1000000,00"},
        {"unreadable stock", Load, "1.000", "3", "1", "", "", StockUpdateFault::Unreadable, "Giacenza"},
        {"unreadable quantity", Load, "1", "3", "1,,5", "", "", StockUpdateFault::Unreadable, "Quantità"},
        {"unreadable cost", Unload, "1", "tre", "1", "", "", StockUpdateFault::Unreadable, "Costo"},
        {"stock too long", Load, "999999999999999", "0", "1", "", "", StockUpdateFault::TooLong, "Giacenza"},
        {"value made too long by the quantity", Load, "999999", "999999", "10", "", "",
         StockUpdateFault::TooLong, "Valore"},
        // No quantity mends what the stored stock and cost already give.
        {"value too long with the stored stock", Load, "999999999", "9999999", "0", "", "",
         StockUpdateFault::StoredTooLong, "Valore"},
        // An unload mends most with the most it takes: the whole stock, or what its field holds.
        {"unload value mended by the whole stock", DocumentRow, "100", "99999999999,99", "1", "", "",
         StockUpdateFault::TooLong, "Valore"},
        {"unload of the most that mends it", DocumentRow, "100", "99999999999,99", "95", "5",
         "499999999999,95"},
        {"unload card value mended past zero", Unload, "100", "99999999999,99", "0", "", "",
         StockUpdateFault::TooLong, "Valore"},
        {"unload value past what the quantity field holds", DocumentRow, "9999999", "9999999999", "1", "", "",
         StockUpdateFault::StoredTooLong, "Valore"},
        {"unload card value too long either side of zero", Unload, "999999999", "9999999", "0", "", "",
         StockUpdateFault::StoredTooLong, "Valore"},
        // A load mends most with the least it takes, or past zero when the stock is below it.
        {"load value mended by a smaller quantity", Load, "9", "99999999999,99", "2", "", "",
         StockUpdateFault::TooLong, "Valore"},
        {"load value mended past zero", Load, "-100", "99999999999,99", "0", "", "",
         StockUpdateFault::TooLong, "Valore"},
        {"load value too long at every quantity", Load, "-99999999", "99999999999,99", "0", "", "",
         StockUpdateFault::StoredTooLong, "Valore"},
        // A new stock of more digits than its field keeps is refused whole, never stored rounded as
        // if the move were done; the quantity mends it.
        {"half unloaded from the longest stock", DocumentRow, "999999999999999", "0", "0,5", "", "",
         StockUpdateFault::TooLong, "Giacenza"},
        {"a ten-thousandth unloaded", Unload, "123456789012", "0", "0,0001", "", "",
         StockUpdateFault::TooLong, "Giacenza"},
        {"a cent loaded", Load, "12345678901234", "0", "0,01", "", "", StockUpdateFault::TooLong, "Giacenza"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StockMoveResult result = ComputeStockMove(c.stock, c.cost, c.quantity, c.rule);
        // Looks at the first character: an empty text marks a refused row.
        if (*c.newStock) {
            // An assertion, not an expectation, because the next lines dereference the move, which
            // a refusal does not carry.
            ASSERT_TRUE(result.ok());
            EXPECT_EQ(result.move->giacenza, QString::fromUtf8(c.newStock));
            EXPECT_EQ(result.move->valore, QString::fromUtf8(c.newValue));
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.fault, c.fault);
            // Decoded as UTF-8 because field names such as "Quantità" are not plain ASCII.
            EXPECT_EQ(result.field, QString::fromUtf8(c.field));
        }
    }
}

// Offsets of the two stored numbers in an article record; each field is its length byte and
// 15 characters.
constexpr int ValoreOffset = 1655;
// Both offsets must agree with the article layout; if fields move, the byte ranges checked below
// would cover the wrong ones.
constexpr int GiacenzaOffset = 2462;

struct StockUpdateFile : ::testing::Test
{
    TestFolder folder;
    // Initialized from `folder`, so it must stay declared after it.
    QString path = folder.file(ArticleFileName);

    // Valore is stored as 1,00, which does not match stock times cost, so a correct value found
    // later must come from the update.
    void append(const QString& code, const QString& description, const QString& stock, const QString& cost,
                const QString& note)
    {
        Record article(ArticleLayout());
        article.setText(QStringLiteral("Codice"), code);
        article.setText(QStringLiteral("Descrizione"), description);
        article.setText(QStringLiteral("Prezzo"), QStringLiteral("9,90"));
        article.setText(QStringLiteral("Giacenza"), stock);
        article.setText(QStringLiteral("Costo"), cost);
        article.setText(QStringLiteral("Valore"), QStringLiteral("1,00"));
        article.setText(QStringLiteral("Note"), note);
        ArticleFile(path).append(article.bytes());
    }
    // Reads the record back from the file, as a list would, so the line reflects what is stored.
    // Positions count from 1.
    QString lineOf(int position) const
    {
        return BuildListLine(ArticlePickerLineRule(),
                             Record(ArticleLayout(), ArticleFile(path).read(position)));
    }
    // Passes the same line builder that made `line`, so that the record at `position` can be
    // compared with what was listed. The rule defaults to the strict one, which refuses more than
    // the stock.
    StockUpdateResult update(int position, const QString& line, const QString& quantity,
                             StockUpdateRule rule = DocumentRow)
    {
        return UpdateArticleStock(
            ArticleFile(path), position, line,
            [](const Record& r) { return BuildListLine(ArticlePickerLineRule(), r); }, quantity, rule);
    }
};

// The byte positions where two files differ.
std::vector<int> ChangedBytes(const QByteArray& before, const QByteArray& after)
{
    std::vector<int> changed;
    // The length checks come first so that neither array is read past its end; bytes present in
    // only one file count as changed.
    for (int i = 0; i < std::max(before.size(), after.size()); ++i)
        if (i >= before.size() || i >= after.size() || before[i] != after[i]) changed.push_back(i);
    return changed;
}

TEST_F(StockUpdateFile, OnlyStockAndValueOfTheListedRecordChangeOnce)
{
    // Two articles with the same line: only the note, which the line does not show, differs.
    append("A1", "Vite", "10", "3", "prima");
    append("A1", "Vite", "10", "3", "seconda");
    const QByteArray before = ReadBytes(path);

    // The two lines are equal, so only the position can tell the records apart; the note proves
    // that the second one was taken.
    const StockUpdateResult result = update(2, lineOf(2), QStringLiteral("2,5"));

    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.record->text(QStringLiteral("Note")), QStringLiteral("seconda"));
    const QByteArray after = ReadBytes(path);
    ASSERT_EQ(after.size(), before.size());
    for (int byte : ChangedBytes(before, after)) {
        // The second record starts one record size into the file. A change in the first would give
        // a negative offset and fail both ranges.
        const int inRecord = byte - ArticleRecordSize;
        // 16 bytes per field: the length byte and 15 characters.
        EXPECT_TRUE((inRecord >= ValoreOffset && inRecord <= ValoreOffset + 15) ||
                    (inRecord >= GiacenzaOffset && inRecord <= GiacenzaOffset + 15))
            << "byte " << byte;
    }
    const Record second(ArticleLayout(), ArticleFile(path).read(2));
    EXPECT_EQ(second.text(QStringLiteral("Giacenza")), QStringLiteral("7,5"));
    EXPECT_EQ(second.text(QStringLiteral("Valore")), QStringLiteral("22,50"));
}

TEST_F(StockUpdateFile, RefusalsAndFailuresLeaveTheFileAsItWas)
{
    append("A1", "Vite", "10", "3", "");
    // The stock "abc" is no number, yet the record still has a line, so the update gets past the
    // line check and fails on the stock.
    append("B2", "Dado", "abc", "3", "");
    const QString firstLine = lineOf(1);
    const QByteArray before = ReadBytes(path);

    EXPECT_EQ(update(1, firstLine, QStringLiteral("11")).fault, StockUpdateFault::OverStock);
    EXPECT_EQ(update(2, lineOf(2), QStringLiteral("1")).fault, StockUpdateFault::Unreadable);
    // The file changed since the list was built: the line no longer names record 1.
    EXPECT_EQ(update(2, firstLine, QStringLiteral("1")).fault, StockUpdateFault::LineChanged);
    // A position past the last record is treated as a changed list, not as an archive failure.
    EXPECT_EQ(update(3, firstLine, QStringLiteral("1")).fault, StockUpdateFault::LineChanged);
    // One comparison covers the four refusals above, since `before` was read ahead of them.
    EXPECT_EQ(ReadBytes(path), before);

    // A folder standing at the file's path cannot be opened as a file, which brings about the
    // archive failure.
    const QString folderPath = folder.file(QStringLiteral("cartella"));
    QDir().mkpath(folderPath);
    EXPECT_EQ(UpdateArticleStock(
                  ArticleFile(folderPath), 1, firstLine,
                  [](const Record& r) { return BuildListLine(ArticlePickerLineRule(), r); },
                  QStringLiteral("1"), DocumentRow)
                  .fault,
              StockUpdateFault::Archive);
}

// Code and description take 30 and 45 characters, so the 60 d's are cut, and the price is padded
// to 15. The stock comes last and unpadded.
TEST(ArticlePickerLine, PadsCodeDescriptionAndPriceAndKeepsTheStockWhole)
{
    Record article(ArticleLayout());
    article.setText(QStringLiteral("Codice"), QStringLiteral("A1"));
    article.setText(QStringLiteral("Descrizione"), QString(60, u'd'));
    article.setText(QStringLiteral("Prezzo"), QStringLiteral("1,50"));
    article.setText(QStringLiteral("Giacenza"), QStringLiteral("10"));
    EXPECT_EQ(BuildListLine(ArticlePickerLineRule(), article),
              QStringLiteral("A1") + QString(28, u' ') + QStringLiteral("  ") + QString(45, u'd') +
                  QStringLiteral("  Prezzo: 1,50") + QString(11, u' ') + QStringLiteral("  Giacenza: 10"));
}

} // namespace
