#include <common/RecordMerge.h>

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

// 11 + 11 + 11 + 9 + 6 + 9 = 57 bytes. "Lordo" is computed from "Prezzo" and "Iva".
const RecordLayout& layout()
{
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

Record with(const Record& base, std::initializer_list<std::pair<const char*, const char*>> texts)
{
    Record record = base;
    for (const auto& [field, text] : texts)
        record.setText(QString::fromLatin1(field), QString::fromLatin1(text));
    return record;
}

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
        QList<int> stored_changes;
        QList<int> both;
    };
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
        EXPECT_EQ(MergeEdits(c.stored, c.card, changes.edited).bytes(), c.merged.bytes()) << c.what;
    }
}

TEST(RecordMerge, OnlyTextsCountAndTheMergedRecordKeepsNothingBehindThem)
{
    // As an older program writes: leftovers behind a shorter text, and a text with a space.
    QByteArray bytes = with(Loaded, {{"Nome", "Ro"}}).bytes();
    bytes.replace(3, 3, "ssi");
    bytes.replace(11, 5, "\x04 111");
    const Record old(layout(), bytes);
    EXPECT_TRUE(ChangedFields(with(Loaded, {{"Nome", "Ro"}}), old).isEmpty());

    const Record card = with(Loaded, {{"Email", "x"}});
    const Record merged = MergeEdits(old, card, CompareWithStored(Loaded, old, card).edited);
    EXPECT_TRUE(ChangedFields(merged, with(Loaded, {{"Nome", "Ro"}, {"Email", "x"}})).isEmpty());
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
