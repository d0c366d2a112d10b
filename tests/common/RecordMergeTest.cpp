/*
 * Checks the three-way merge of a card that was changed in the archive while a user was editing
 * it. The record as loaded, the record now stored and the user's card go into CompareWithStored,
 * and its result then drives MergeEdits or MergesWithoutAsking. The earlier tests treat each field
 * on its own, in a small layout with one computed field; the last one uses numbered rows, whose
 * fields move together as one line. The cases are tables of records made by editing a shared
 * loaded record, so each case shows just what differs from it.
 */
#include <common/RecordMerge.h>

#include <gtest/gtest.h>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

// 11 + 11 + 11 + 9 + 6 + 9 = 57 bytes. "Lordo" is computed from "Prezzo" and "Iva".
const RecordLayout& layout()
{
    // Each text takes one byte more than its length, for the length byte in front: "Nome" fills
    // bytes 0 to 10 and "Tel" starts at 11. A later test edits raw bytes at these positions, so a
    // field put before them would move its targets. The layout is a local static, built on the
    // first call, because the constant Loaded already needs it while it is being initialized.
    static const RecordLayout layout(LayoutFields()
                                         .text("Nome", 10)
                                         .text("Tel", 10)
                                         .text("Email", 10)
                                         .text("Prezzo", 8)
                                         .text("Iva", 5)
                                         .text("Lordo", 8)
                                         .take(),
                                     57);
    return layout;
}

const std::vector<ComputedField> Computed{{"Lordo", {"Prezzo", "Iva"}}};
// Every field changed elsewhere: any stored record is taken for the loaded card.
const StaleMerge AnyCard{{"Nome", "Tel", "Email", "Prezzo", "Iva", "Lordo"}, Computed};

// Edits a copy, so the shared Loaded can be the base of every case. Fields that are not named keep
// the text of `base`.
Record with(const Record& base, std::initializer_list<std::pair<const char*, const char*>> texts)
{
    Record record = base;
    for (const auto& [field, text] : texts)
        record.setText(QString::fromLatin1(field), QString::fromLatin1(text));
    return record;
}

// The common ancestor of both sides. Its amounts agree: 10,00 at a rate of 22 makes 12,20. "Email"
// stays empty.
const Record Loaded =
    with(Record(layout()),
         {{"Nome", "Rossi"}, {"Tel", "111"}, {"Prezzo", "10,00"}, {"Iva", "22"}, {"Lordo", "12,20"}});

} // namespace

TEST(RecordMerge, TheStoredCardTakesTheUserEditsAndKeepsTheRest)
{
    struct Case
    {
        const char* what;
        Record card;   // the user's edits of Loaded
        Record stored; // what the archive holds now
        Record merged;
        // Indexes, in layout order from 0, of the fields where the archive differs from Loaded: 1
        // is "Tel", 4 "Iva", 5 "Lordo".
        QList<int> stored_changes;
        // Fields changed on both sides to different texts. A computed field is left out even when
        // both sides changed it.
        QList<int> both;
    };
    // In the last case the user's price gives 24,40 and the stored rate gives 10,40. The merge
    // keeps the stored 10,40, which fits neither the merged price nor the merged rate: 20,00 at 4
    // would be 20,80. The amount is right again once it has been recomputed.
    const Case cases[] = {
        {"different fields",
         with(Loaded, {{"Email", "a@b.it"}}),
         with(Loaded, {{"Tel", "222"}}),
         with(Loaded, {{"Email", "a@b.it"}, {"Tel", "222"}}),
         {1},
         {}},
        {"one field: the user's text",
         with(Loaded, {{"Tel", "333"}}),
         with(Loaded, {{"Tel", "222"}}),
         with(Loaded, {{"Tel", "333"}}),
         {1},
         {1}},
        {"one field to the same text is agreed",
         with(Loaded, {{"Tel", "222"}, {"Nome", "Bo"}}),
         with(Loaded, {{"Tel", "222"}}),
         with(Loaded, {{"Tel", "222"}, {"Nome", "Bo"}}),
         {1},
         {}},
        {"a computed field is the stored one, computed again by the window",
         with(Loaded, {{"Prezzo", "20,00"}, {"Lordo", "24,40"}}),
         with(Loaded, {{"Iva", "4"}, {"Lordo", "10,40"}}),
         with(Loaded, {{"Prezzo", "20,00"}, {"Iva", "4"}, {"Lordo", "10,40"}}),
         {4, 5},
         {}},
    };
    for (const Case& c : cases) {
        const StaleChanges changes = CompareWithStored(Loaded, c.stored, c.card, Computed);
        EXPECT_EQ(changes.stored, c.stored_changes) << c.what;
        EXPECT_EQ(changes.both, c.both) << c.what;
        // Compares bytes, not texts, so a stray change in any field or behind a text fails too.
        EXPECT_EQ(MergeEdits(c.stored, c.card, changes.edited).bytes(), c.merged.bytes()) << c.what;
    }
}

TEST(RecordMerge, OnlyTextsCountAndTheMergedRecordKeepsNothingBehindThem)
{
    // As an older program writes: leftovers behind a shorter text, and a text with a space.
    QByteArray bytes = with(Loaded, {{"Nome", "Ro"}}).bytes();
    // "Ro" takes bytes 1 and 2 after its length byte, so these three bytes lie behind the text and
    // no reader of the field sees them.
    bytes.replace(3, 3, "ssi");
    // Length 4, then a space and "111": the stored "Tel" differs from the loaded one by the
    // leading space alone, which must not count as a change.
    bytes.replace(11, 5, "\x04 111");
    const Record old(layout(), bytes);
    EXPECT_TRUE(ChangedFields(with(Loaded, {{"Nome", "Ro"}}), old).isEmpty());

    const Record card = with(Loaded, {{"Email", "x"}});
    const Record merged = MergeEdits(old, card, CompareWithStored(Loaded, old, card).edited);
    EXPECT_TRUE(ChangedFields(merged, with(Loaded, {{"Nome", "Ro"}, {"Email", "x"}})).isEmpty());
    // The user did not edit "Nome", yet its leftovers are gone: the merge cleans the stored fields
    // it keeps as well as those it takes from the card.
    EXPECT_EQ(merged.bytes().mid(3, 3), QByteArray(3, '\0'));
}

TEST(RecordMerge, OnlyChangesMadeInPlaceElsewhereMergeWithoutAQuestion)
{
    // Other windows change the price, the rate and the price with VAT in place.
    const StaleMerge rule{{"Prezzo", "Iva", "Lordo"}, Computed};
    struct Case
    {
        const char* what;
        Record card;
        Record stored;
        bool unasked;
    };
    // Two things force a question: a stored change to a field outside the rule, such as "Tel",
    // even if the user never touched it, and a field that both sides changed, such as "Prezzo" in
    // the last case. "Lordo" differing on both sides forces none, as it is computed.
    const Case cases[] = {
        {"another card stored", with(Loaded, {{"Email", "a@b.it"}}),
         with(Loaded, {{"Nome", "Bianchi"}, {"Tel", "999"}, {"Prezzo", "5,00"}, {"Lordo", "6,10"}}), false},
        {"a colleague's edit of a field of the card's own", with(Loaded, {{"Email", "a@b.it"}}),
         with(Loaded, {{"Tel", "222"}}), false},
        {"the rate changed elsewhere, the name edited", with(Loaded, {{"Nome", "Rossini"}}),
         with(Loaded, {{"Iva", "4"}, {"Lordo", "10,40"}}), true},
        {"the price changed elsewhere, the rate edited: a computed result is no meeting",
         with(Loaded, {{"Iva", "10"}, {"Lordo", "11,00"}}),
         with(Loaded, {{"Prezzo", "20,00"}, {"Lordo", "24,40"}}), true},
        {"the price changed elsewhere and edited", with(Loaded, {{"Prezzo", "30,00"}}),
         with(Loaded, {{"Prezzo", "20,00"}, {"Lordo", "24,40"}}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergesWithoutAsking(layout(), CompareWithStored(Loaded, c.stored, c.card, Computed), rule),
                  c.unasked)
            << c.what;
}

namespace {

// A name, then three rows of a quantity, a description, a computed amount and an exemption flag,
// stored column by column: 11 + 3 x 5 + 3 x 9 + 3 x 7 + 3 x 3 = 83 bytes.
const RecordLayout& rowsLayout()
{
    static const RecordLayout layout = [] {
        LayoutFields fields;
        fields.text("Cliente", 10).numbered("Q", 3, 4).numbered("D", 3, 8).numbered("I", 3, 6);
        for (int row = 1; row <= 3; ++row)
            fields.flag(NumberedName("E", row));
        return RecordLayout(fields.take(), 83);
    }();
    return layout;
}

// The `true` marks the amount as computed, so a difference in it alone does not make a row
// changed.
const RecordRows Rows{3, {{"Q", "Quant."}, {"D", "Descrizione"}, {"I", "Importo", true}, {"E", "Es."}}};

// `lines`: row -> quantity, description, exemption ("Sì", "No" or empty); the amount is the
// quantity's text and a zero.
Record withLines(const Record& base,
                 std::initializer_list<std::tuple<int, const char*, const char*, const char*>> lines)
{
    Record record = base;
    for (const auto& [row, quantity, description, exempt] : lines) {
        record.setText(NumberedName("Q", row), QString::fromLatin1(quantity));
        record.setText(NumberedName("D", row), QString::fromLatin1(description));
        // An empty quantity gives an empty amount, not "0", so that an unused row stays free.
        record.setText(NumberedName("I", row),
                       *quantity ? QString::fromLatin1(quantity) + QStringLiteral("0") : QString());
        // Read as UTF-8, because the "ì" of "Sì" is two bytes in the source; as Latin-1 it would
        // become two characters.
        record.setText(NumberedName("E", row), QString::fromUtf8(exempt));
    }
    return record;
}

// Rows 2 and 3 hold nothing but the flag "No", and the cases below still count them as free.
const Record LoadedQuote = withLines(with(Record(rowsLayout()), {{"Cliente", "Rossi"}}),
                                     {{1, "1", "Dadi", "No"}, {2, "", "", "No"}, {3, "", "", "No"}});

} // namespace

TEST(RecordMerge, TheFieldsOfARowAreOneLineKeptWholeAndBothLinesKeptWhereBothChangedIt)
{
    struct Case
    {
        const char* what;
        Record card;
        Record stored;
        Record merged;
        QList<int> storedRows;
        std::vector<std::pair<int, int>> meetings; // row -> where the user's line goes (0: nowhere)
        // Needed beside `meetings`, since a 0 there has two meanings: the user emptied the row, so
        // there is no line to place (fits), or no free row was left for the line (does not fit).
        bool fits;
    };
    // Rows count from 1. Where both sides changed a row, the stored line stays in place and the
    // user's line moves to the first row free in both records: with the user's own line in row 2,
    // the line from row 1 goes to row 3. If the stored row was emptied, the user's line keeps its
    // row.
    const Case cases[] = {
        {"both add row 2: the user's line goes to row 3",
         withLines(LoadedQuote, {{2, "3", "Viti", "No"}}),
         withLines(LoadedQuote, {{2, "10", "Bulloni", "Sì"}}),
         withLines(LoadedQuote, {{2, "10", "Bulloni", "Sì"}, {3, "3", "Viti", "No"}}),
         {2},
         {{2, 3}},
         true},
        {"other rows: each line in its place",
         withLines(LoadedQuote, {{1, "2", "Dadi", "No"}}),
         withLines(LoadedQuote, {{2, "10", "Bulloni", "No"}}),
         withLines(LoadedQuote, {{1, "2", "Dadi", "No"}, {2, "10", "Bulloni", "No"}}),
         {2},
         {},
         true},
        {"other fields of one row: both lines, never one made of two",
         withLines(LoadedQuote, {{1, "5", "Dadi", "No"}}),
         withLines(LoadedQuote, {{1, "1", "Dadi", "Sì"}}),
         withLines(LoadedQuote, {{1, "1", "Dadi", "Sì"}, {2, "5", "Dadi", "No"}}),
         {1},
         {{1, 2}},
         true},
        {"the same line on both sides is agreed",
         withLines(LoadedQuote, {{2, "3", "Viti", "No"}}),
         withLines(LoadedQuote, {{2, "3", "Viti", "No"}}),
         withLines(LoadedQuote, {{2, "3", "Viti", "No"}}),
         {2},
         {},
         true},
        {"a row emptied by the user and changed in the archive keeps the stored line",
         withLines(LoadedQuote, {{1, "", "", "No"}}),
         withLines(LoadedQuote, {{1, "4", "Dadi", "No"}}),
         withLines(LoadedQuote, {{1, "4", "Dadi", "No"}}),
         {1},
         {{1, 0}},
         true},
        {"a row emptied in the archive takes the user's line",
         withLines(LoadedQuote, {{1, "7", "Dadi", "No"}}),
         withLines(LoadedQuote, {{1, "", "", ""}}),
         withLines(LoadedQuote, {{1, "7", "Dadi", "No"}}),
         {1},
         {{1, 1}},
         true},
        {"a row the user filled is no free row for another line",
         withLines(LoadedQuote, {{1, "5", "Dadi", "No"}, {2, "8", "Rondelle", "No"}}),
         withLines(LoadedQuote, {{1, "1", "Dadi", "Sì"}}),
         withLines(LoadedQuote, {{1, "1", "Dadi", "Sì"}, {2, "8", "Rondelle", "No"}, {3, "5", "Dadi", "No"}}),
         {1},
         {{1, 3}},
         true},
        {"no free row: the edits cannot go into the stored card",
         withLines(LoadedQuote, {{2, "3", "Viti", "No"}}),
         withLines(LoadedQuote, {{2, "10", "Bulloni", "No"}, {3, "1", "Chiodi", "No"}}),
         Record(rowsLayout()),
         {2, 3},
         {{2, 0}},
         false},
        {"a computed amount alone is no changed line",
         with(LoadedQuote, {{"Cliente", "Bianchi"}}),
         with(LoadedQuote, {{"I01", "99"}}),
         with(LoadedQuote, {{"Cliente", "Bianchi"}, {"I01", "99"}}),
         {},
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No computed fields are passed here, as Rows already marks the amount column.
        const StaleChanges changes = CompareWithStored(LoadedQuote, c.stored, c.card, {}, Rows);
        EXPECT_EQ(changes.storedRows, c.storedRows);
        std::vector<std::pair<int, int>> meetings;
        for (const RowMeeting& meeting : changes.meetings)
            meetings.emplace_back(meeting.row, meeting.to);
        EXPECT_EQ(meetings, c.meetings);
        EXPECT_EQ(changes.rowsFit, c.fits);
        if (c.fits) {
            // Takes the whole comparison, not just the edited fields as above, because the merge
            // needs the meetings to know where a moved line goes. A case that does not fit has no
            // merged record to compare.
            EXPECT_TRUE(ChangedFields(MergeEdits(c.stored, c.card, changes), c.merged).isEmpty());
        }
    }
}
