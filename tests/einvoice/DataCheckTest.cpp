/*
 * Runs the invoice data check on a complete invoice changed by a small edit, and tests the
 * outcome: a checked invoice with its summary, or a failure naming message, section, row page and
 * component. Edits are function values built by helpers and joined in order, so a table row can
 * hold a whole change as data. Checked applies an edit to a new complete invoice and runs the
 * check with test rates and a fixed day; accepted results go on to ExpectAcceptedFile, which
 * writes the XML and holds it to outside rules. Cases share nothing but the constants at the top,
 * so none depends on one that ran before it.
 */
#include "AgencyArithmetic.h"
#include "SchemaCheck.h"
#include "XmlFixtures.h"

#include <einvoice/DataCheck.h>
#include <einvoice/InvoiceXml.h>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

// The check is handed this day instead of reading the clock, so 12/12/2026 passes as today and
// 13/12/2026 is refused as one day ahead, whenever the tests run. A change here must move those
// two dates too.
const QDate Today(2026, 12, 12);

using Edit = std::function<void(InvoiceModel&)>;

// The lambda copies the two pointers, not the characters, so both arguments must outlive the edit,
// as string literals do. The value is read as UTF-8 because cases use characters such as "°" and
// "€". The field goes without the "txt" that its component has in a failure: "Numero" here,
// "txtNumero" there.
Edit set(const char* field, const char* value)
{
    return [=](InvoiceModel& m) { m.setText(QString::fromLatin1(field), QString::fromUtf8(value)); };
}
// Overwrites a single cell and leaves the rest of the row as the fixture filled it. The row number
// is the one at the end of the component name: row 2 of DescBene is blamed as "txtDescBene02".
Edit rowText(int row, RowColumn column, const char* value)
{
    return [=](InvoiceModel& m) { m.row(row).text(column) = QString::fromUtf8(value); };
}
// Sets one box and does not touch its counterpart, so a switch between two exclusive boxes takes
// two calls. The "both channel boxes" case relies on this: it turns delivery by code on while PEC
// stays on, and is refused.
Edit choose(InvoiceChoice choice, bool on)
{
    return [=](InvoiceModel& m) { m.setChoice(choice, on); };
}
// Joins edits into one, applied in list order to the same model, so a later edit of a field wins
// over an earlier one. The result is itself an Edit and can be nested in another list, as byCode
// and foreignBuyer are.
Edit all(std::initializer_list<Edit> edits)
{
    // The list is copied into a vector owned by the lambda, because the array behind an
    // initializer_list ends with the call that made it, while the edit runs much later.
    return [list = std::vector<Edit>(edits)](InvoiceModel& m) {
        for (const Edit& edit : list)
            edit(m);
    };
}

// The complete invoice is delivered by PEC, so that box has to be cleared along with setting this
// one.
const Edit byCode =
    all({choose(InvoiceChoice::DeliverByCode, true), choose(InvoiceChoice::DeliverByPec, false)});
// Lifts the rules meant for Italian buyers: it is the accepted neighbour of a wrong partita IVA
// check digit and of the recipient code "XXXXXXX".
const Edit foreignBuyer = all({set("PaeseCliente", "DE - Germania"), set("IdCodiceCliente", "DE123456789")});
// Gives a surname but no first name on purpose: alone it is the refused case, and with NomeCliente
// added it is the accepted one.
const Edit buyerAsPerson =
    all({choose(InvoiceChoice::BuyerByCompanyName, false), choose(InvoiceChoice::BuyerBySurname, true),
         set("CognomeCliente", "Bianchi")});
// Empties the payment fields together. Clearing CondizioniPagamento alone is refused as a payment
// begun without its terms, while an invoice with no payment at all passes.
const Edit noPayment = all({set("CondizioniPagamento", ""), set("ModalitaPagamento", ""),
                            set("ImportoPagamento", ""), set("Beneficiario", ""), set("IBAN", "")});

// Builds a new model on each call, so edits never add up between calls. The edited model is local:
// what the check completed or computed is read from the model inside the returned CheckedInvoice.
std::variant<CheckedInvoice, CheckFailure> Checked(const Edit& edit)
{
    InvoiceModel model = CompleteInvoice();
    edit(model);
    return RunDataCheck(model, TestRates(), Today);
}

// The file of an invoice that passed, held against the schema and the agency's sums.
void ExpectAcceptedFile(const CheckedInvoice& checked)
{
    // Written from the model the check returned, not from the edited input, so the file also
    // carries what the check filled in.
    const InvoiceXml xml = WriteInvoiceXml(checked.model, checked.summary);
    // Comparing with an empty text, instead of asking for a yes or no, makes a failure print the
    // schema errors themselves. The next line does the same with a list.
    EXPECT_EQ(SchemaErrors(xml.bytes), "");
    EXPECT_EQ(ArithmeticProblems(xml.bytes), QStringList());
}

TEST(DataCheck, ACompleteInvoicePassesWithItsTotalsAndSummary)
{
    const auto result = Checked([](InvoiceModel&) {});
    // The streamed message is evaluated only when the assertion fails. On a pass the variant holds
    // no CheckFailure, and std::get would throw.
    ASSERT_TRUE(std::holds_alternative<CheckedInvoice>(result))
        << std::get<CheckFailure>(result).message.toStdString();
    const CheckedInvoice& checked = std::get<CheckedInvoice>(result);
    // The total is 302,35 taxable plus 50,50 tax: 210,50 with 46,31 at 22%, 41,85 with 4,19 at
    // 10%, and 50,00 at zero rate.
    EXPECT_EQ(checked.model.text("TotFattura"), "352,85");
    // The check sets this recipient code itself for an invoice delivered by PEC.
    EXPECT_EQ(checked.model.text("CodiceDest"), "0000000");
    EXPECT_EQ(checked.summary.totalTaxable + checked.summary.totalTax, Decimal::fromTextOr("352,85"));
    ExpectAcceptedFile(checked);
}

// Each value the receiving side would refuse, with its message and field, beside a value next to
// it that passes and gives a file the schema and the agency's sums accept.
TEST(DataCheck, FileChecksRefuseWhatTheFileCannotCarry)
{
    using R = RowColumn;
    // One refusal and its accepted neighbour. Both edits start from a complete invoice of their
    // own, so the accepted one does not undo the refused one but stands alone, and has to repeat
    // whatever setup the two have in common.
    struct Case
    {
        const char* what;
        Edit refused;
        QString message; // a part of it
        // The full component name: a row's field ends in its two-digit row number, and the summary
        // reference "RepRife0N22" has no "txt" in front.
        QString component;
        // None stands for the fields outside the numbered sections, such as number, date, document
        // type and the transmitter's.
        InvoiceSection section;
        // Zero outside the rows section; otherwise the page showing the row, as 1 for row 5 and 2
        // for row 12.
        int rowPage;
        // Where this edit changes the total, it sets ImportoPagamento to the new one. Row 12 adds
        // 5,00 and 1,10 of tax: 352,85 becomes 358,95. A 100% discount on row 2 takes away 41,85
        // and 4,19: 306,81 is left.
        Edit passes;
    };
    // In the twelve-digit case the two added rows come to 61000000000 and 55000000000 with tax,
    // eleven digits each, but 116000000352,85 together; at 40000000000 each the total is
    // 92800000352,85 and fits. The euro sign is refused in the reference of N2.2, which a row
    // uses, and accepted in that of N2.1, which none does.
    const Case cases[] = {
        {"a picked line no longer in the list", set("TipoDocumento", "TD99 - Altro"), "\"Tipo documento\"",
         "txtTipoDocumento", InvoiceSection::None, 0, set("TipoDocumento", "TD24 - Fattura differita")},
        {"a document type for a foreign seller", set("TipoDocumento", "TD17 - Integrazione"),
         "cedente estero", "txtTipoDocumento", InvoiceSection::None, 0,
         set("TipoDocumento", "TD16 - Integrazione")},
        {"a number without a digit", set("Numero", "FT"), "almeno una cifra", "txtNumero",
         InvoiceSection::None, 0, set("Numero", "FT1")},
        {"a number with a character outside Basic Latin", set("Numero", "17°"), "\"°\"", "txtNumero",
         InvoiceSection::None, 0, set("Numero", "17")},
        {"a date that does not exist", set("Data", "29/02/2021"), "non è una data valida", "txtData",
         InvoiceSection::None, 0, set("Data", "28/02/2021")},
        {"a date after today", set("Data", "13/12/2026"), "successiva alla data odierna", "txtData",
         InvoiceSection::None, 0, set("Data", "12/12/2026")},
        {"a seller by surname without first name",
         all({choose(InvoiceChoice::SellerBySurname, true), set("CognomeDitta", "Rossi")}),
         "nome del titolare", "txtNomeDitta", InvoiceSection::Seller, 0,
         all({choose(InvoiceChoice::SellerBySurname, true), set("CognomeDitta", "Rossi"),
              set("NomeDitta", "Mario")})},
        {"a seller's partita IVA with a wrong check digit", set("IdCodiceDitta", "09876543218"),
         "partita IVA della Ditta emittente non è valida", "txtIdCodiceDitta", InvoiceSection::Seller, 0,
         set("IdCodiceDitta", "09876543217")},
        {"a seller's codice fiscale with a wrong check character", set("CodFiscDitta", "RSSMRA85T10A562T"),
         "codice fiscale della Ditta emittente", "txtCodFiscDitta", InvoiceSection::Seller, 0,
         set("CodFiscDitta", "RSSMRA85T10A562S")},
        // Written by another program, a character the field cannot carry is quoted whole, and one
        // that cannot be seen by its code: shown raw, an override turns the message backwards.
        {"a number with a right-to-left override", set("Numero", "17\u202E1"), "il carattere \"U+202E\"",
         "txtNumero", InvoiceSection::None, 0, set("Numero", "171")},
        {"a number with a soft hyphen", set("Numero", "17\u00AD1"), "il carattere \"U+00AD\"", "txtNumero",
         InvoiceSection::None, 0, set("Numero", "171")},
        {"a number with an emoji", set("Numero", "17\U0001F600"), "il carattere \"\U0001F600\"", "txtNumero",
         InvoiceSection::None, 0, set("Numero", "17")},
        {"a name with a typographic apostrophe", set("ComuneDitta", "Sant’Agata"), "\"’\"", "txtComuneDitta",
         InvoiceSection::Seller, 0, set("ComuneDitta", "Sant'Agata")},
        {"a CAP of four digits", set("CapDitta", "9210"), "CAP della Ditta emittente", "txtCapDitta",
         InvoiceSection::Seller, 0, set("CapDitta", "09210")},
        {"a telephone of four characters", set("TelefonoDitta", "1234"), "da 5 a 12 caratteri",
         "txtTelefonoDitta", InvoiceSection::Seller, 0, set("TelefonoDitta", "12345")},
        {"an e-mail without domain", set("EmailDitta", "info@rossi"), "email della Ditta", "txtEmailDitta",
         InvoiceSection::Seller, 0, set("EmailDitta", "info@rossi.it")},
        {"a share capital with twelve integer digits",
         all({set("UfficioDitta", "AG - Agrigento"), set("NumeroREADitta", "AG-1"),
              set("StatoLiquidazioneDitta", "LN - Non in liquidazione"),
              set("CapitaleSociale", "123456789012")}),
         "\"Capitale sociale\"", "txtCapitaleSociale", InvoiceSection::Seller, 0,
         all({set("UfficioDitta", "AG - Agrigento"), set("NumeroREADitta", "AG-1"),
              set("StatoLiquidazioneDitta", "LN - Non in liquidazione"),
              set("CapitaleSociale", "12345678901")})},
        {"a buyer by surname without first name", buyerAsPerson, "nome del cliente", "txtNomeCliente",
         InvoiceSection::Buyer, 0, all({buyerAsPerson, set("NomeCliente", "Anna")})},
        {"a buyer with neither name box", all({choose(InvoiceChoice::BuyerByCompanyName, false)}),
         "cognome del cliente", "txtCognomeCliente", InvoiceSection::Buyer, 0,
         all({choose(InvoiceChoice::BuyerByCompanyName, false), set("CognomeCliente", "Bianchi"),
              set("NomeCliente", "Anna")})},
        {"an Italian buyer's partita IVA with a wrong check digit", set("IdCodiceCliente", "12345670638"),
         "partita IVA del cliente", "txtIdCodiceCliente", InvoiceSection::Buyer, 0, foreignBuyer},
        {"a buyer's codice fiscale of 15 characters", set("CodFiscCliente", "RSSMRA85T10A562"),
         "codice fiscale del cliente", "txtCodFiscCliente", InvoiceSection::Buyer, 0,
         set("CodFiscCliente", "RSSMRA85T10A562S")},
        {"both channel boxes",
         all({set("CodiceDest", "ABC1234"), choose(InvoiceChoice::DeliverByCode, true)}),
         "una sola delle due caselle", "txtCodiceDest", InvoiceSection::Buyer, 0,
         all({set("CodiceDest", "ABC1234"), byCode})},
        {"a recipient code of six characters", all({set("CodiceDest", "ABC123"), byCode}), "7 caratteri",
         "txtCodiceDest", InvoiceSection::Buyer, 0, all({set("CodiceDest", "ABC1234"), byCode})},
        {"XXXXXXX for an Italian buyer", all({set("CodiceDest", "XXXXXXX"), byCode}), "\"XXXXXXX\"",
         "txtCodiceDest", InvoiceSection::Buyer, 0,
         all({set("CodiceDest", "XXXXXXX"), byCode, foreignBuyer})},
        {"a PEC address with two @", set("PecDest", "bianchi@@pec.it"), "PEC del cliente", "txtPecDest",
         InvoiceSection::Buyer, 0, set("PecDest", "bianchi@pec.it")},
        {"a province with a digit", set("ProvCliente", "T0"), "2 lettere", "txtProvCliente",
         InvoiceSection::Buyer, 0, set("ProvCliente", "")},
        {"a description with a dash from a word processor", rowText(2, R::DescBene, "Ricambi – kit"),
         "\"Descrizione della linea 2\" contiene il carattere \"–\"", "txtDescBene02", InvoiceSection::Rows,
         1, rowText(2, R::DescBene, "Ricambi - kit")},
        {"a description holding a tab, row 12",
         all({[](InvoiceModel& m) { SetRow(m, 12, "1", "5", "22,00", {}, "riga\tdue"); },
              set("ImportoPagamento", "358,95")}),
         "carattere di controllo", "txtDescBene12", InvoiceSection::Rows, 2,
         all({[](InvoiceModel& m) { SetRow(m, 12, "1", "5", "22,00", {}, "riga due"); },
              set("ImportoPagamento", "358,95")})},
        {"a discount above 100", rowText(2, R::PercSconto, "150,00"), "da 0 a 100", "txtPercSconto02",
         InvoiceSection::Rows, 1,
         all({rowText(2, R::PercSconto, "100,00"), set("ImportoPagamento", "306,81")})},
        {"a negative quantity", rowText(4, R::Quant, "-1,00"), "quantità non negativa", "txtQuant04",
         InvoiceSection::Rows, 1,
         all({rowText(4, R::PrezzoUni, "-10,50"), set("ImportoPagamento", "327,23")})},
        // Each row and each summary line within the file's eleven integer digits, their sum not:
        // the focus goes to the price of the row that weighs most in it (one unit of it is already
        // too much), as the total itself takes none.
        {"a total of twelve integer digits",
         all({[](InvoiceModel& m) { SetRow(m, 5, "1,00", "50000000000,00", "22,00", {}, "Impianto"); },
              [](InvoiceModel& m) { SetRow(m, 6, "1,00", "50000000000,00", "10,00", {}, "Opere"); }}),
         "\"Totale fattura\"", "txtPrezzoUni05", InvoiceSection::Rows, 1,
         all({[](InvoiceModel& m) { SetRow(m, 5, "1,00", "40000000000,00", "22,00", {}, "Impianto"); },
              [](InvoiceModel& m) { SetRow(m, 6, "1,00", "40000000000,00", "10,00", {}, "Opere"); },
              set("ImportoPagamento", "92800000352,85")})},
        {"a reference of a reached line with the euro sign", set("RepRife0N22", "Art. 1 (2 €)"), "\"€\"",
         "RepRife0N22", InvoiceSection::Summary, 0, set("RepRife0N21", "Art. 1 (2 €)")},
        {"a payment begun without its terms", set("CondizioniPagamento", ""), "condizioni",
         "txtCondizioniPagamento", InvoiceSection::Other, 0, noPayment},
        {"an IBAN with a wrong check", set("IBAN", "IT60X0542811101000000123457"), "IBAN", "txtIBAN",
         InvoiceSection::Other, 0, set("IBAN", "GB82WEST12345698765432")},
        {"a stamp duty with three decimals", set("ImportoBollo", "2,005"), "\"Importo bollo virtuale\"",
         "txtImportoBollo", InvoiceSection::Other, 0, set("ImportoBollo", "2,50")},
        {"a transport document without its date", set("NumeroDDT", "DDT7"), "data del documento di trasporto",
         "txtDataDDT", InvoiceSection::Other, 0,
         all({set("NumeroDDT", "DDT7"), set("DataDDT", "04/03/2021")})},
        {"a self-invoice with a zero-rate row",
         all({set("TipoDocumento", "TD21 - Autofattura per splafonamento"),
              set("IdCodiceCliente", "01234560157")}),
         "aliquota IVA diversa da zero", "txtPercIva03", InvoiceSection::Rows, 1,
         all({set("TipoDocumento", "TD21 - Autofattura per splafonamento"),
              set("IdCodiceCliente", "01234560157"), rowText(3, R::Esenz, ""),
              rowText(3, R::PercIva, "22,00"), set("ImportoPagamento", "363,85")})},
        {"an invoice to oneself", set("IdCodiceCliente", "01234560157"), "soggetti diversi",
         "txtIdCodiceCliente", InvoiceSection::Buyer, 0,
         all({set("TipoDocumento", "TD27 - Autoconsumo"), set("IdCodiceCliente", "01234560157")})},
        {"a self-invoice to another subject", set("TipoDocumento", "TD27 - Autoconsumo"),
         "lo stesso soggetto", "txtIdCodiceCliente", InvoiceSection::Buyer, 0,
         all({set("TipoDocumento", "TD27 - Autoconsumo"), set("IdCodiceCliente", "01234560157")})},
        {"an integration without the buyer's partita IVA",
         all({set("TipoDocumento", "TD22 - Estrazione beni"), set("IdCodiceCliente", ""),
              set("CodFiscCliente", "RSSMRA85T10A562S")}),
         "partita IVA del cliente", "txtIdCodiceCliente", InvoiceSection::Buyer, 0,
         all({set("IdCodiceCliente", ""), set("CodFiscCliente", "RSSMRA85T10A562S")})},
        {"a transmitter code that is not a codice fiscale", set("CodFiscTra", "0123456015X"),
         "soggetto trasmittente", "txtCodFiscTra", InvoiceSection::None, 0,
         set("CodFiscTra", "RSSMRA85T10A562S")},
        {"a send number with a slash", set("Progressivo", "17/01"), "Progressivo invio", "txtProgressivo",
         InvoiceSection::None, 0, set("Progressivo", "A1701")},
    };
    for (const Case& c : cases) {
        // Every failure below then prints the case's description, which is the only way to tell
        // the rows of the table apart.
        SCOPED_TRACE(c.what);
        const auto refused = Checked(c.refused);
        // A branch instead of an ASSERT, so that one wrong case does not end the loop and hide the
        // results of those after it.
        if (const auto* failure = std::get_if<CheckFailure>(&refused)) {
            EXPECT_TRUE(failure->message.startsWith("Attenzione: ")) << failure->message.toStdString();
            EXPECT_TRUE(failure->message.contains(c.message)) << failure->message.toStdString();
            // Component, section and page are tested apart from the text, since they decide where
            // the user is led: a right message on the wrong field still fails.
            EXPECT_EQ(failure->component, c.component);
            EXPECT_EQ(failure->section, c.section);
            EXPECT_EQ(failure->rowPage, c.rowPage);
        } else {
            ADD_FAILURE() << "passed";
        }
        // Shows that the refusal came from the value under test and not from something else in the
        // setup.
        const auto passes = Checked(c.passes);
        if (const auto* checked = std::get_if<CheckedInvoice>(&passes))
            ExpectAcceptedFile(*checked);
        else
            ADD_FAILURE() << "neighbour refused: " << std::get<CheckFailure>(passes).message.toStdString();
    }
}

// Only blanks are dropped at the ends. A tab or line feed makes the number invalid, so trimming
// all white space before the test would wrongly let "00017\n" through.
TEST(DataCheck, TheSendNumberIsFiveLettersOrDigitsWithSpacesAroundAtMost)
{
    // "0001\n" and "0001è" are five characters long, so they fail for the character and not for
    // the length.
    const std::pair<const char*, bool> cases[] = {
        {"00017", true},   {"A1b2C", true},   {" 00017 ", true}, {"00017\n", false}, {"\t00017", false},
        {"0017", false},   {"000017", false}, {"17/01", false},  {"0001\n", false},  {"0001è", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(IsSendNumber(QString::fromUtf8(text)), valid) << text;
}

// Each invoice here has two faults, and the component blamed shows which check ran first. Moving a
// check within RunDataCheck breaks these expectations even if it still finds the same faults.
TEST(DataCheck, TheSummaryChecksComeFirstThenTheSellerAndBuyerThenTheTransmitter)
{
    using R = RowColumn;
    // Returns the blamed component, or an empty text when the check passes, so an unexpected pass
    // shows up as a mismatch with the expected name.
    const auto blamed = [](const Edit& edit) {
        const auto result = Checked(edit);
        const auto* failure = std::get_if<CheckFailure>(&result);
        return failure ? failure->component : QString();
    };
    // An empty buyer address and a bad e-mail: the summary's check speaks first.
    EXPECT_EQ(blamed(all({set("IndirizzoCliente", " "), set("EmailDitta", "x")})), "txtIndirizzoCliente");
    // A short send number and a bad e-mail: the seller's field first.
    EXPECT_EQ(blamed(all({set("Progressivo", "0017"), set("EmailDitta", "x")})), "txtEmailDitta");
    // A wrong seller code, copied into the transmitter's field as New does: blamed on the seller's.
    const auto refused =
        Checked(all({set("CodFiscDitta", "RSSMRA85T10A562X"), set("CodFiscTra", "RSSMRA85T10A562X")}));
    ASSERT_TRUE(std::holds_alternative<CheckFailure>(refused));
    // Compares the whole failure, with its exact message. The parentheses around CheckFailure are
    // needed: without them the macro would take the commas inside the braces as separators of its
    // own arguments.
    EXPECT_EQ(std::get<CheckFailure>(refused),
              (CheckFailure{"Attenzione: il codice fiscale della Ditta emittente non è valido.",
                            InvoiceSection::Seller, 0, "txtCodFiscDitta"}));
    // The transmitter still comes before the rows.
    EXPECT_EQ(blamed(all({set("Progressivo", "0017"), rowText(2, R::DescBene, "Ricambi – kit")})),
              "txtProgressivo");
}

} // namespace
