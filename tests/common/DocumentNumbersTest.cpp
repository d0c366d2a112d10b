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
