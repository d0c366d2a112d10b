#include <common/CardKey.h>
#include <common/DocumentNumbers.h>

#include <gtest/gtest.h>

TEST(DocumentNumbers, ATakenProposedNumberGivesWayToTheNextFreeOneAndATypedOneIsRefused)
{
    // The rule of the invoices: the first number plus the documents stored, on five digits.
    const NumberingRule fiveDigits = [](int stored) {
        const QString number = QString::number(7 + stored);
        return std::optional(QString(qMax(0, 5 - int(number.size())), u'0') + number);
    };
    const NumberingRule none = [](int) { return std::optional<QString>(); };
    using V = NewNumber::Verdict;
    struct Case
    {
        const char* number;
        bool proposed;
        QSet<QString> taken; // keys
        int stored;
        NumberingRule rule;
        V verdict;
        const char* given;
    };
    const Case cases[] = {
        {"00008", true, {"7"}, 1, fiveDigits, V::Free, "00008"},
        {"00008", true, {"7", "8"}, 2, fiveDigits, V::Renumbered, "00009"},
        // Numbers typed past the numbering are stepped over.
        {"00008", true, {"7", "8", "9", "10"}, 2, fiveDigits, V::Renumbered, "00011"},
        {" 8 ", false, {"7", "8"}, 2, fiveDigits, V::Taken, " 8 "},
        {"8/A", false, {"8"}, 1, fiveDigits, V::Free, "8/A"},
        {"8", true, {"8"}, 1, none, V::Taken, "8"},
    };
    for (const Case& c : cases) {
        const NewNumber result =
            CheckNewNumber(QString::fromLatin1(c.number), c.proposed, c.taken, c.stored, c.rule);
        EXPECT_EQ(result.verdict, c.verdict) << c.number;
        EXPECT_EQ(result.number, QString::fromLatin1(c.given)) << c.number;
    }
    EXPECT_EQ(DocumentNumberKey(QStringLiteral(" 00008 ")), QStringLiteral("8"));
    EXPECT_EQ(DocumentNumberKey(QStringLiteral("000")), QStringLiteral("0"));
    EXPECT_EQ(DocumentNumberKey(QStringLiteral("08/A")), QStringLiteral("08/A"));
}

// A code is found among the codes stored from their spans alone, trimmed as the card shows it;
// the card's own place may be left out, and an empty code is no card's.
TEST(CardKey, TheCardHoldingACodeIsFoundFromTheSpansStored)
{
    const RecordLayout layout(LayoutFields().text("Note", 5).text("Codice", 6).text("Altro", 3).take(), 17);
    const CardKey key(layout, QStringLiteral("Codice"));
    RecordSpans stored{0, key.span().length, {}};
    for (const char* code : {"B2", " A1 ", "", "A1"}) {
        Record record(layout);
        record.setText(QStringLiteral("Note"), QStringLiteral("x"));
        record.setText(QStringLiteral("Codice"), QString::fromLatin1(code));
        stored.bytes += record.bytes().mid(key.span().offset, key.span().length);
        ++stored.count;
    }
    EXPECT_EQ(key.holder(stored, QStringLiteral("A1")), 2);
    EXPECT_EQ(key.holder(stored, QStringLiteral(" A1"), 2), 4);
    EXPECT_EQ(key.holder(stored, QStringLiteral("B2"), 1), 0);
    EXPECT_EQ(key.holder(stored, QStringLiteral("a1")), 0);
    EXPECT_EQ(key.holder(stored, QString()), 0);
    Record card(layout);
    card.setText(QStringLiteral("Codice"), QStringLiteral(" C3"));
    EXPECT_EQ(key.of(card), QStringLiteral("C3"));
}
