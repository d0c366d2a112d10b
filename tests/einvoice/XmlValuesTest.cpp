/*
 * Pins down how text typed in Italian form becomes XML values, in two halves that must agree:
 * converters that rewrite a value and checks that say whether it fits. The converters don't report
 * failure: XmlDecimal hands back text it can't read as a number unchanged, so refusing it is left
 * to FitsXmlNumber. The tests share no state and run in any order.
 */
#include <einvoice/XmlForms.h>
#include <einvoice/XmlValues.h>

#include <gtest/gtest.h>

namespace {

// The comma is the decimal sign. Decimals are padded to two but never cut, so "1,2345" keeps four,
// while spaces, leading zeros and exponents are resolved: "1,5E2" gives "150.00". "1.5" comes back
// as typed because it isn't read as a number, even though the result looks like a valid one.
TEST(XmlValues, DecimalsKeepEveryDigitAndHaveAtLeastTwo)
{
    const struct
    {
        const char* text;
        const char* written;
    } cases[] = {
        {"10,5", "10.50"},
        {"1,00", "1.00"},
        {"12", "12.00"},
        {"1,2345", "1.2345"},
        {" 0,125 ", "0.125"},
        {"-1,5061", "-1.5061"},
        {"-0,5", "-0.50"},
        {"0", "0.00"},
        {",5", "0.50"},
        {"5,", "5.00"},
        {"007,10", "7.10"},
        {"1,5E2", "150.00"},
        {"12,12345678", "12.12345678"},
        {"abc", "abc"},
        {"1.5", "1.5"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlDecimal(QString::fromUtf8(c.text)), QString::fromUtf8(c.written)) << c.text;
}

TEST(XmlValues, CodesDatesAndNames)
{
    EXPECT_EQ(XmlCode("EUR - Euro", 3), "EUR");
    EXPECT_EQ(XmlCode(QString::fromUtf8("D - Esigibilità differita"), 1), "D");
    // Spaces are trimmed before the leading characters are taken; the other way round this would
    // give " I".
    EXPECT_EQ(XmlCode(" IT", 2), "IT");
    EXPECT_EQ(XmlDate("05/03/2021"), "2021-03-05");
    EXPECT_EQ(XmlDate("5/3/2021"), "2021-03-05");
    // A missing date leaves the two separators, not an empty string, so testing the result for
    // emptiness doesn't detect it.
    EXPECT_EQ(XmlDate(""), "--");
    EXPECT_EQ(XmlName(" Rossi & Figli & C. "), "Rossi e Figli e C.");
    EXPECT_EQ(XmlText("\t Via Roma 1 \r\n"), "Via Roma 1");
}

// Both length limits are inclusive, and the faulty character is reported only with a Character
// fault. Length counts the characters as typed, before XML escaping: "Rossi & <Figli>" is 15 and
// fits 20, though escaped it would take 25.
TEST(XmlForms, Texts)
{
    const XmlTextForm latin60{XmlCharacters::Latin1, 1, 60};
    const XmlTextForm basic20{XmlCharacters::BasicLatin, 1, 20};
    const struct
    {
        QString content;
        XmlTextForm form;
        XmlTextFault::Kind fault;
        char32_t character;
    } cases[] = {
        {QString::fromUtf8("Città di Castello"), latin60, XmlTextFault::None, 0},
        {QString::fromUtf8("Città"), basic20, XmlTextFault::Character, 0xE0},
        {QString::fromUtf8("Prezzo 10 €"), latin60, XmlTextFault::Character, 0x20AC},
        {QString::fromUtf8("l’ultimo"), latin60, XmlTextFault::Character, 0x2019},
        {QString::fromUtf8("a – b"), latin60, XmlTextFault::Character, 0x2013},
        {QStringLiteral("riga\tdue"), latin60, XmlTextFault::Character, u'\t'},
        {QStringLiteral("x") + QChar(0x85), latin60, XmlTextFault::Character, 0x85},
        // beyond the first plane: the whole character, not its first half
        {QString::fromUtf8("ok \U0001F600"), latin60, XmlTextFault::Character, 0x1F600},
        {QString(60, u'a'), latin60, XmlTextFault::None, 0},
        {QString(61, u'a'), latin60, XmlTextFault::Length, 0},
        {QString(), latin60, XmlTextFault::Length, 0},
        {QStringLiteral("Rossi & <Figli>"), basic20, XmlTextFault::None, 0},
    };
    for (const auto& c : cases) {
        const XmlTextFault fault = CheckXmlText(c.content, c.form);
        EXPECT_EQ(fault.kind, c.fault) << c.content.toStdString();
        EXPECT_EQ(uint(fault.character), uint(c.character)) << c.content.toStdString();
    }
}

// Rows sit on both sides of each limit: a Rate takes 100 but not 100,01, and Amount2 takes eleven
// digits before the comma but not twelve. Excess decimals are refused, not rounded, and a minus
// sign is accepted for amounts but not for Rate or Quantity.
TEST(XmlForms, Numbers)
{
    const struct
    {
        const char* text;
        XmlNumberForm form;
        bool fits;
    } cases[] = {
        {"22,00", XmlNumberForm::Rate, true},
        {"100", XmlNumberForm::Rate, true},
        {"100,01", XmlNumberForm::Rate, false},
        {"150,00", XmlNumberForm::Rate, false},
        {"-1,00", XmlNumberForm::Rate, false},
        {"10,125", XmlNumberForm::Rate, false},
        {"12345678901,99", XmlNumberForm::Amount2, true},
        {"123456789012,00", XmlNumberForm::Amount2, false},
        {"-5,50", XmlNumberForm::Amount2, true},
        {"5,555", XmlNumberForm::Amount2, false},
        {"1,12345678", XmlNumberForm::Amount8, true},
        {"1,123456789", XmlNumberForm::Amount8, false},
        {"-1,5061", XmlNumberForm::Amount8, true},
        {"2,00", XmlNumberForm::Quantity, true},
        {"-2,00", XmlNumberForm::Quantity, false},
        {"1.5", XmlNumberForm::Amount8, false},
        {"", XmlNumberForm::Amount2, false},
        {"abc", XmlNumberForm::Quantity, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitsXmlNumber(QString::fromUtf8(c.text), c.form), c.fits) << c.text;
}

TEST(XmlForms, CodesAndAddresses)
{
    EXPECT_TRUE(IsXmlDateText("29/02/2024"));
    EXPECT_FALSE(IsXmlDateText("29/02/2023"));
    // A real calendar day, refused because it is too early.
    EXPECT_FALSE(IsXmlDateText("31/12/1969"));
    EXPECT_FALSE(IsXmlDateText("2024-02-01"));

    EXPECT_TRUE(IsCapCode("00100"));
    EXPECT_FALSE(IsCapCode("0010"));
    EXPECT_FALSE(IsCapCode("0010A"));
    EXPECT_TRUE(IsLetterCode("RM", 2));
    EXPECT_FALSE(IsLetterCode("Rm", 2));
    EXPECT_FALSE(IsLetterCode("R1", 2));

    EXPECT_TRUE(IsRecipientCode("ABC1234"));
    EXPECT_FALSE(IsRecipientCode("ABC123"));
    EXPECT_FALSE(IsRecipientCode("abc1234"));

    EXPECT_TRUE(IsPecAddress("fatture.rossi@pec.example.it"));
    // A PEC address may have a domain without a dot; a contact email may not.
    EXPECT_TRUE(IsPecAddress("a+b@x"));
    EXPECT_FALSE(IsPecAddress("rossi pec@example.it"));
    EXPECT_FALSE(IsPecAddress("rossi@@example.it"));
    EXPECT_FALSE(IsPecAddress("rossi@"));
    EXPECT_FALSE(IsPecAddress(QString::fromUtf8("però@example.it")));
    EXPECT_TRUE(IsContactEmail("info@rossi.it"));
    EXPECT_FALSE(IsContactEmail("info@rossi"));
    EXPECT_FALSE(IsContactEmail("a@b.c")); // shorter than 7

    EXPECT_TRUE(IsTaxCode("RSSMRA85T10A562S"));
    EXPECT_TRUE(IsTaxCode("01234560157"));
    // Only the final check character differs from the valid code above, so shape alone isn't
    // enough.
    EXPECT_FALSE(IsTaxCode("RSSMRA85T10A562T"));
    EXPECT_FALSE(IsTaxCode("01234560158"));
    EXPECT_FALSE(IsTaxCode("0123456015"));

    EXPECT_TRUE(IsXmlIban("IT60X0542811101000000123456"));
    // Grouping spaces are ignored by the check and removed by XmlIban.
    EXPECT_TRUE(IsXmlIban("IT60 X054 2811 1010 0000 0123 456"));
    EXPECT_EQ(XmlIban("IT60 X054 2811 1010 0000 0123 456"), "IT60X0542811101000000123456");
    EXPECT_TRUE(IsXmlIban("DE89370400440532013000")); // 22 characters
    // The right length and shape, but the changed last digit breaks the IBAN checksum.
    EXPECT_FALSE(IsXmlIban("IT60X0542811101000000123457"));
    EXPECT_FALSE(IsXmlIban(""));
}

} // namespace
