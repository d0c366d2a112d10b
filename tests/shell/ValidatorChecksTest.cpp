/*
 * Checks the rules behind the four validators without any window: first the plain checks on a
 * text, then the verdicts, which add the message and tell whether the check was completed. The
 * plain checks take the text as it is, while the verdicts also trim or upper-case where the tables
 * show it. Each table mixes valid texts with near misses that break one rule, so a failing line
 * points to the rule. Texts are UTF-8 and are converted before each call, so an accented letter
 * counts as one character.
 */
#include <shell/ValidatorChecks.h>

#include <gtest/gtest.h>

namespace {

struct CodeCase
{
    const char* text;
    bool valid;
};

// The check letter is the weighted sum of the first 15 characters modulo 26. For the first case
// the sum is 122, and 122 - 4 * 26 = 18, which is "S" counting from A = 0. Changing the sixth
// character from A to B adds 1, giving 19 or "T", so the old "S" no longer fits.
TEST(ValidatorChecks, CodiceFiscale)
{
    const CodeCase cases[] = {
        {"RSSMRA85T10A562S", true},
        {"RSSMRA85T10A562T", false}, // wrong check character
        {"RSSMRB85T10A562S", false}, // one letter changed
        // ":" would weigh 0 like the "A" it replaces; only letters and digits count.
        {"RSSMR:85T10A562S", false},
        {"RSSMRA85T10@562S", false},
        {"RSSMRA85T10 562S", false},
        {"RSSMRA85-10A562S", false},
        {"RSSMRA85T10A562", false},
        {"rssmra85t10a562s", false}, // the window upper-cases before checking
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckCodiceFiscale(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// Digits in even places are doubled, less 9 when above 9, and the last digit brings the sum to a
// multiple of 10. For 0123456015 the odd places give 0+2+4+6+1 = 13 and the even ones 2+6+1+0+1 =
// 10, so 23 needs a 7. Swapping the first two digits gives 22 and would need an 8.
TEST(ValidatorChecks, PartitaIva)
{
    const CodeCase cases[] = {
        {"01234560157", true},  {"00000001206", true},   {"12345670637", true},
        {"01234560158", false}, {"10234560157", false},  {"0123456015A", false},
        {"0123456015", false},  {"012345601570", false}, {" 1234560157", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckPartitaIva(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// Codes are three digits with their zeros: "1" is not taken for "001". The numbering has a gap
// from 103 to 119, and a code without an office gives an empty name, not an error.
TEST(ValidatorChecks, VatOffices)
{
    EXPECT_EQ(VatOfficeName("001"), "Torino");
    EXPECT_EQ(VatOfficeName("040"), QString::fromUtf8("Forlì"));
    EXPECT_EQ(VatOfficeName("096"), "Monza (Milano 2)");
    EXPECT_EQ(VatOfficeName("102"), "Napoli 2");
    EXPECT_EQ(VatOfficeName("120"), "Bologna 2");
    EXPECT_EQ(VatOfficeName("121"), "Napoli 2");
    for (const char* none : {"000", "103", "119", "122", "999", "1", ""})
        EXPECT_EQ(VatOfficeName(none), "") << none;
}

// Every second digit from the right is doubled, less 9 when above 9, and the sum must be a
// multiple of 10: 5500000000000004 gives 1 + 5 + 4 = 10, and with a final 5 it gives 11. The brand
// is worked out apart from that, so a wrong number can still be "Visa". A text with no digits
// would sum to 0, a multiple of 10, and yet has to be invalid.
TEST(ValidatorChecks, CardNumbers)
{
    struct Case
    {
        const char* text;
        bool valid;
        const char* brand;
    };
    const Case cases[] = {
        {"4111111111111111", true, "Visa"},
        {"5500000000000004", true, "MasterCard"},
        {"378282246310005", true, "American Express"},
        {"6011111111111117", true, "Discover"},
        {"30569309025904", true, "Diner's Club / Carte Blanche"},
        {"3530111333300000", true, "JCB"},
        // Luhn-valid numbers of types not recognised are still valid.
        {"8000000000000003", true, ""},
        {"2223000048400011", true, ""},
        {"3200000000000002", true, ""},
        // Separators are skipped; the first digit gives the type, but a 3 leaves it to the
        // first two characters as typed.
        {"4111 1111 1111 1111", true, "Visa"},
        {"4-111111111111111", true, "Visa"},
        {"3-78282246310005", true, ""},
        {"3 0569309025904", true, ""},
        {"  378282246310005", true, "American Express"},
        // Only digits among the first 20 characters count: the trailing 5 is past them.
        {"4111 1111 1111 1111 5", true, "Visa"},
        {"4111 1111 1111 11115", false, "Visa"},
        {"4111111111111112", false, "Visa"},
        {"5500000000000005", false, "MasterCard"},
        {"", false, ""},
        {"- -", false, ""},
    };
    for (const auto& c : cases) {
        const CardCheck result = CheckCardNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(result.valid, c.valid) << c.text;
        EXPECT_EQ(result.brand, QString::fromUtf8(c.brand)) << c.text;
    }
}

// Blanks, lower case and a leading "IBAN" are accepted by the plain check, but a hyphen or an
// accented letter makes the text invalid.
TEST(ValidatorChecks, Iban)
{
    const CodeCase cases[] = {
        {"IT60X0542811101000000123456", true},
        {"it60x0542811101000000123456", true},
        {"IT60 X054 2811 1010 0000 0123 456", true},
        {"IBAN IT60X0542811101000000123456", true},
        {"IT60X0542811101000000123457", false},
        {"IT61X0542811101000000123456", false},
        {"IT60X0542811101-00000123456", false},
        {"IT60X05428111010000001234è6", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckIban(QString::fromUtf8(c.text)), c.valid) << c.text;
    // The first four characters move to the end and letters become numbers (I = 18, T = 29), so
    // "182960" follows the last digit. Raising that digit by 1 therefore adds 1000000, which is 27
    // modulo 97, and the valid remainder 1 becomes 28.
    EXPECT_EQ(IbanRemainder("IT60X0542811101000000123457"), 28);
    EXPECT_EQ(IbanRemainder("IT60X0542811101000000123456"), 1);
}

// What each window says for a text, and whether the check completes (the window closes).
struct VerdictCase
{
    const char* text;
    bool valid;
    // Separate from valid: a wrong number completes the check, while a text of the wrong length or
    // an empty one doesn't, so the user can correct it. A valid text is completed in every table
    // here.
    bool completed;
    const char* message;
};

// Takes the verdict function as a parameter, so that the four validators share one loop. The
// checks don't stop at the first failure, and each one names the text it failed on.
void ExpectVerdicts(ValidatorVerdict (*verdict)(const QString&), std::initializer_list<VerdictCase> cases)
{
    for (const auto& c : cases) {
        const ValidatorVerdict v = verdict(QString::fromUtf8(c.text));
        EXPECT_EQ(v.valid, c.valid) << c.text;
        EXPECT_EQ(v.completed, c.completed) << c.text;
        EXPECT_EQ(v.message, QString::fromUtf8(c.message)) << c.text;
    }
}

// Lower case passes here although the plain check refuses it. Length is tested before content: the
// text with ":" has 16 characters and is called wrong, while 15 or 17 characters get the length
// message.
TEST(ValidatorChecks, CodiceFiscaleMessages)
{
    const char* length = "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.";
    ExpectVerdicts(&CodiceFiscaleVerdict,
                   {
                       {"rssmra85t10a562s", true, true, "Il codice fiscale digitato è VALIDO."},
                       {"RSSMRA85T10A562T", false, true, "Attenzione: il codice fiscale digitato è ERRATO."},
                       {"RSSMR:85T10A562S", false, true, "Attenzione: il codice fiscale digitato è ERRATO."},
                       {"RSSMRA85T10A562", false, false, length},
                       {"RSSMRA85T10A562SX", false, false, length},
                       {"", false, false, length},
                   });
}

TEST(ValidatorChecks, PartitaIvaMessages)
{
    const char* length = "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.";
    const char* wrong =
        "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile "
        "fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.";
    const char* valid =
        "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio "
        "IVA del Comune di ";
    // Builds the whole sentence around an office name. With an empty name it ends in "Comune di
    // .", which is the text expected for a valid number whose office code has no name.
    const auto office = [valid](const char* name) { return std::string(valid) + name + "."; };
    // Kept in named strings because the table holds only pointers from c_str(), which must stay
    // valid until ExpectVerdicts() returns.
    const std::string forli = office("Forlì"), bologna = office("Bologna 2"), napoli = office("Napoli 2"),
                      none = office("");
    // The eighth to tenth digits are the office code: 00000001206 holds 120, Bologna 2, and its
    // check digit is 6 because 1 doubled plus 2 plus 0 makes 4. Code 103 falls in the gap, so the
    // number is valid but has no office. Eleven letters have the right length and are called
    // wrong, not too short.
    ExpectVerdicts(&PartitaIvaVerdict, {
                                           {"00000000406", true, true, forli.c_str()},
                                           {"00000001206", true, true, bologna.c_str()},
                                           {"00000001214", true, true, napoli.c_str()},
                                           {"00000001032", true, true, none.c_str()},
                                           {"01234560158", false, true, wrong},
                                           {"ABCDEFGHIJK", false, true, wrong},
                                           {"0123456015", false, false, length},
                                       });
}

TEST(ValidatorChecks, CardMessages)
{
    const char* empty =
        "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.";
    const char* wrong =
        "Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
        "informazioni relative al tipo di carta di credito.";
    // The message quotes the number as typed, with its inner blanks but without those at the ends.
    // Only a blank text counts as not filled in; "---" is something typed and therefore wrong.
    ExpectVerdicts(&CardNumberVerdict,
                   {
                       {" 4111 1111 1111 1111 ", true, true,
                        "Il numero di carta di credito 4111 1111 1111 1111 risulta valido.\r\n\r\n"
                        "La carta di credito è del tipo Visa."},
                       {"378282246310005", true, true,
                        "Il numero di carta di credito 378282246310005 risulta valido.\r\n\r\n"
                        "La carta di credito è del tipo American Express."},
                       {"8000000000000003", true, true,
                        "Il numero di carta di credito 8000000000000003 risulta valido.\r\n\r\n"
                        "La carta di credito è di tipo sconosciuto."},
                       // Digits past the 20th character are not part of the number checked.
                       {"4111 1111 1111 1111 9", true, true,
                        "Il numero di carta di credito 4111 1111 1111 1111 9 risulta valido.\r\n\r\n"
                        "La carta di credito è del tipo Visa."},
                       // A number that passes the check digit is never called wrong, also
                       // when its type is not one of those named (2 and 7 included).
                       {"2223000048400011", true, true,
                        "Il numero di carta di credito 2223000048400011 risulta valido.\r\n\r\n"
                        "La carta di credito è di tipo sconosciuto."},
                       {"3 78282246310005", true, true,
                        "Il numero di carta di credito 3 78282246310005 risulta valido.\r\n\r\n"
                        "La carta di credito è di tipo sconosciuto."},
                       {"4111111111111112", false, true, wrong},
                       {"---", false, true, wrong},
                       {"   ", false, false, empty},
                   });
}

TEST(ValidatorChecks, IbanMessages)
{
    const char* length = "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.";
    // Blanks at the ends are dropped before the length is taken, but an inner one counts: the
    // third text has 27 characters with its blank and so passes the length test, yet only 26 of
    // them belong to an IBAN, and it is called wrong.
    ExpectVerdicts(&IbanVerdict,
                   {
                       {" it60x0542811101000000123456 ", true, true, "L'IBAN digitato è VALIDO."},
                       {"IT60X0542811101000000123457", false, true, "Attenzione: l'IBAN digitato è ERRATO!"},
                       {"IT60X054281110100000 123456", false, true, "Attenzione: l'IBAN digitato è ERRATO!"},
                       {"IT60X054281110100000012345", false, false, length},
                       {"IT60X05428111010000001234567", false, false, length},
                   });
}

} // namespace
