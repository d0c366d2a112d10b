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

TEST(RecordMerge, EditsOfDifferentFieldsMergeAndMeetingOnesDoNot)
{
    struct Case
    {
        const char* what;
        Record card;   // the user's edits of Loaded
        Record stored; // another workstation's save of Loaded
        std::optional<Record> merged;
    };
    const Case cases[] = {
        {"different fields", with(Loaded, {{"Email", "a@b.it"}}), with(Loaded, {{"Tel", "222"}}),
         with(Loaded, {{"Email", "a@b.it"}, {"Tel", "222"}})},
        {"one field", with(Loaded, {{"Tel", "333"}}), with(Loaded, {{"Tel", "222"}}), std::nullopt},
        {"one field to the same text", with(Loaded, {{"Tel", "222"}, {"Nome", "Bo"}}),
         with(Loaded, {{"Tel", "222"}}), with(Loaded, {{"Tel", "222"}, {"Nome", "Bo"}})},
        {"a source edited, its result changed elsewhere", with(Loaded, {{"Prezzo", "20,00"}}),
         with(Loaded, {{"Lordo", "13,00"}}), std::nullopt},
        {"a result edited, a source changed elsewhere", with(Loaded, {{"Lordo", "13,00"}}),
         with(Loaded, {{"Iva", "4"}}), std::nullopt},
        {"two sources of one result", with(Loaded, {{"Prezzo", "20,00"}, {"Lordo", "24,40"}}),
         with(Loaded, {{"Iva", "4"}, {"Lordo", "10,40"}}), std::nullopt},
        {"two sources, neither result recomputed", with(Loaded, {{"Prezzo", "20,00"}}),
         with(Loaded, {{"Iva", "4"}}), std::nullopt},
        {"a computed group and another field", with(Loaded, {{"Prezzo", "20,00"}, {"Lordo", "24,40"}}),
         with(Loaded, {{"Nome", "Bianchi"}}),
         with(Loaded, {{"Prezzo", "20,00"}, {"Lordo", "24,40"}, {"Nome", "Bianchi"}})},
    };
    for (const Case& c : cases) {
        const std::optional<Record> merged = MergeStaleEdits(Loaded, c.stored, c.card, AnyCard);
        ASSERT_EQ(merged.has_value(), c.merged.has_value()) << c.what;
        if (merged) {
            EXPECT_EQ(merged->bytes(), c.merged->bytes()) << c.what;
        }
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

    const std::optional<Record> merged =
        MergeStaleEdits(Loaded, old, with(Loaded, {{"Email", "x"}}), AnyCard);
    ASSERT_TRUE(merged);
    EXPECT_TRUE(ChangedFields(*merged, with(Loaded, {{"Nome", "Ro"}, {"Email", "x"}})).isEmpty());
    EXPECT_EQ(merged->bytes().mid(3, 3), QByteArray(3, '\0'));
}

TEST(RecordMerge, EditsMergeOnlyIntoTheCardThatWasLoaded)
{
    // Other windows change the price, the rate and the price with VAT in place: a stored record
    // that differs in any other field is not shown to be the card, whatever fields the edits touch.
    const StaleMerge rule{{"Prezzo", "Iva", "Lordo"}, Computed};
    struct Case
    {
        const char* what;
        Record card;
        Record stored;
        std::optional<Record> merged;
    };
    const Case cases[] = {
        {"another card stored", with(Loaded, {{"Email", "a@b.it"}}),
         with(Loaded, {{"Nome", "Bianchi"}, {"Tel", "999"}, {"Prezzo", "5,00"}, {"Lordo", "6,10"}}),
         std::nullopt},
        {"a twin of the same name", with(Loaded, {{"Email", "a@b.it"}}), with(Loaded, {{"Tel", "222"}}),
         std::nullopt},
        {"a twin, the user typing what differs", with(Loaded, {{"Tel", "222"}, {"Email", "a@b.it"}}),
         with(Loaded, {{"Tel", "222"}, {"Email", "x@y.it"}}), std::nullopt},
        {"the same card changed elsewhere", with(Loaded, {{"Email", "a@b.it"}}), with(Loaded, {{"Iva", "4"}}),
         with(Loaded, {{"Email", "a@b.it"}, {"Iva", "4"}})},
        {"the user renames the same card", with(Loaded, {{"Nome", "Rossini"}}),
         with(Loaded, {{"Prezzo", "20,00"}, {"Lordo", "24,40"}}),
         with(Loaded, {{"Nome", "Rossini"}, {"Prezzo", "20,00"}, {"Lordo", "24,40"}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownToBeLoadedCard(Loaded, c.stored, rule.changedElsewhere), c.merged.has_value())
            << c.what;
        const std::optional<Record> merged = MergeStaleEdits(Loaded, c.stored, c.card, rule);
        ASSERT_EQ(merged.has_value(), c.merged.has_value()) << c.what;
        if (merged) {
            EXPECT_EQ(merged->bytes(), c.merged->bytes()) << c.what;
        }
    }
}
