/*
 * Runs the invoice check and the VAT summary against small edits of one invoice that passes. The
 * main test walks a table: each case takes a fresh invoice, applies its edit, and compares the
 * first failure with the component, section and row page it expects, and with the message where
 * one is given. The other two tests look at what the runs leave in the model, namely the recipient
 * code written during the check and the totals computed before the summary. Because a run reports
 * just one failure, the expected results also fix the order of the checks.
 */
#include <einvoice/InvoiceChecks.h>
#include <einvoice/InvoiceTotals.h>
#include <einvoice/VatSummary.h>

#include "XmlFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The order counts: the summary test reads rateLines[0] as the 22,00 line and rateLines[1] as the
// 10,00 line. The value 21,00 must stay out of this list, or the row 11 case would no longer fail.
const QStringList Rates = {"22,00", "10,00", "5,00"};

// An invoice that passes every check: the seller and the buyer by company name, delivery by code.
InvoiceModel validInvoice()
{
    // The seller and buyer name choices are not set here, so the company name cases rest on what a
    // new model holds.
    InvoiceModel model;
    // The fields left out matter too: buyer province, buyer fiscal code, PEC address, register
    // office and REA number stay unset, and the "valid" case shows that the check passes without
    // them.
    const std::pair<const char*, const char*> texts[] = {{"TipoDocumento", "TD01 - Fattura"},
                                                         {"Numero", "00001"},
                                                         {"Data", "12/12/2026"},
                                                         {"Divisa", "EUR - Euro"},
                                                         {"DenominazioneDitta", "Officina Rossi"},
                                                         {"IdCodiceDitta", "01234567890"},
                                                         {"CodFiscDitta", "01234567890"},
                                                         {"RegimeFiscaleDitta", "RF01 - Regime Ordinario"},
                                                         {"IndirizzoDitta", "Via Roma 1"},
                                                         {"ComuneDitta", "Agrigento"},
                                                         {"CapDitta", "92100"},
                                                         {"ProvDitta", "AG - Agrigento"},
                                                         {"DenominazioneCliente", "Bianchi srl"},
                                                         {"IdCodiceCliente", "09876543210"},
                                                         {"PaeseCliente", "IT - Italia"},
                                                         {"CodiceDest", "ABC1234"},
                                                         {"IndirizzoCliente", "Via Po 2"},
                                                         {"ComuneCliente", "Torino"},
                                                         {"CapCliente", "10100"},
                                                         {"NazioneCliente", "IT - Italia"}};
    for (const auto& [field, value] : texts)
        model.setText(field, QString::fromUtf8(value));
    // Both delivery choices are written, so the starting point does not depend on the defaults of
    // the model.
    model.setChoice(InvoiceChoice::DeliverByCode, true);
    model.setChoice(InvoiceChoice::DeliverByPec, false);
    // The only row in use: 1 x 100 at 22,00, which gives the 100,00 taxable that the summary test
    // expects.
    SetRow(model, 1, "1", "100", "22,00");
    return model;
}

using Edit = std::function<void(InvoiceModel&)>;

// The edit keeps the pointer and not a copy of the name, so the argument must outlive it; string
// literals do.
Edit clear(const char* field)
{
    // A single blank instead of an empty text, so each case built with this also shows that blanks
    // count as missing.
    return [field](InvoiceModel& model) { model.setText(field, " "); };
}

} // namespace

TEST(InvoiceChecks, FirstFailureOfEachCheck)
{
    struct Case
    {
        const char* what;
        Edit edit;
        const char* component; // nullptr: the invoice passes
        // The defaults suit a failure in the general header fields, so those cases need to give
        // only the component.
        InvoiceSection section = InvoiceSection::None;
        // Rows are shown ten to a page, counted from 1: row 10 is on page 1, row 11 on page 2, row
        // 45 on page 5. It stays 0 for a failure outside the rows.
        int page = 0;
        const char* message = nullptr; // checked when given
    };
    using enum InvoiceSection;
    const Case cases[] = {
        {"valid", [](InvoiceModel&) {}, nullptr},
        {"all header fields empty",
         [](InvoiceModel& m) {
             // Four fields are missing at once, yet only the document type is reported, which puts
             // its check before the other three.
             for (const char* f : {"TipoDocumento", "Numero", "Data", "Divisa"})
                 m.setText(f, "");
         },
         "txtTipoDocumento", None, 0, "Attenzione: è obbligatorio indicare la tipologia di documento."},
        {"number of blanks", clear("Numero"), "txtNumero", None},
        {"currency", clear("Divisa"), "txtDivisa", None},
        {"seller by company name without one", clear("DenominazioneDitta"), "txtDenominazioneDitta", Seller,
         0,
         "Attenzione: è obbligatorio indicare la denominazione della Ditta emittente oppure togliere il "
         "segno di "
         "spunta dalla corrispondente casella per l'inserimento nel file XML."},
        {"seller by surname: company name free, surname required",
         [](InvoiceModel& m) {
             // With the surname chosen, the empty company name no longer counts and the missing
             // surname is what gets reported.
             m.setChoice(InvoiceChoice::SellerBySurname, true);
             m.setText("DenominazioneDitta", "");
         },
         "txtCognomeDitta", Seller},
        {"seller by surname without first name passes",
         [](InvoiceModel& m) {
             m.setChoice(InvoiceChoice::SellerBySurname, true);
             m.setText("CognomeDitta", "Rossi");
         },
         nullptr},
        {"seller fiscal code", clear("CodFiscDitta"), "txtCodFiscDitta", Seller},
        {"seller province", clear("ProvDitta"), "txtProvDitta", Seller},
        {"office asks for the REA number first",
         [](InvoiceModel& m) { m.setText("UfficioDitta", "AG - Agrigento"); }, "txtNumeroREADitta", Seller, 0,
         "Attenzione: è obbligatorio indicare il Numero REA della Ditta emittente oppure cancellare la "
         "provincia ove "
         "ha sede l'Ufficio del Registro delle Imprese."},
        {"office then the liquidation state",
         [](InvoiceModel& m) {
             m.setText("UfficioDitta", "AG - Agrigento");
             // With the number given, the check moves one step on from the previous case: office,
             // then REA number, then liquidation state.
             m.setText("NumeroREADitta", "123456");
         },
         "txtStatoLiquidazioneDitta", Seller},
        {"no office, no REA", clear("NumeroREADitta"), nullptr},
        {"buyer by company name without one", clear("DenominazioneCliente"), "txtDenominazioneCliente",
         Buyer},
        {"buyer box for surname ticked",
         [](InvoiceModel& m) { m.setChoice(InvoiceChoice::BuyerBySurname, true); }, "txtCognomeCliente",
         Buyer},
        {"buyer with fiscal code only",
         [](InvoiceModel& m) {
             // One identifier is enough: the fiscal code stands in for the emptied VAT number.
             m.setText("IdCodiceCliente", "");
             m.setText("CodFiscCliente", "BNCMRA80A01L219X");
         },
         nullptr},
        {"buyer without either", clear("IdCodiceCliente"), "txtIdCodiceCliente", Buyer, 0,
         "Attenzione: è obbligatorio indicare la partita IVA e/o il codice fiscale del cliente."},
        {"country of the identifier", clear("PaeseCliente"), "txtPaeseCliente", Buyer, 0,
         "Attenzione: è obbligatorio indicare il codice del Paese assegnante l'identificativo fiscale del "
         "cliente."},
        {"delivery by code without one", clear("CodiceDest"), "txtCodiceDest", Buyer},
        {"delivery by PEC with blanks",
         [](InvoiceModel& m) {
             m.setChoice(InvoiceChoice::DeliverByPec, true);
             m.setText("PecDest", "   ");
         },
         "txtPecDest", Buyer},
        {"buyer address", clear("IndirizzoCliente"), "txtIndirizzoCliente", Buyer, 0,
         "Attenzione: è obbligatorio indicare l'indirizzo e numero civico del cliente."},
        {"buyer province is not required", clear("ProvCliente"), nullptr},
        {"buyer nation", clear("NazioneCliente"), "txtNazioneCliente", Buyer},
        {"first line empty, second filled",
         [](InvoiceModel& m) {
             // Row 2 is complete, so the failure can come only from row 1, which must be filled
             // even when later rows are.
             SetRow(m, 1, "", "", "");
             SetRow(m, 2, "1", "5", "22,00");
         },
         "txtQuant01", Rows, 1,
         "Attenzione: è obbligatorio compilare la prima linea relativa ai beni e servizi forniti."},
        {"neither rate nor nature, no description",
         [](InvoiceModel& m) { SetRow(m, 23, "1", "5", "", "", ""); }, "txtEsenz23", Rows, 3,
         "Attenzione: è obbligatorio indicare la natura della non imponibilità per i beni e servizi a cui "
         "non si "
         "applica l'IVA."},
        {"zero rate needs a nature", [](InvoiceModel& m) { SetRow(m, 7, "1", "5", "0,00"); }, "txtEsenz07",
         Rows, 1},
        {"zero rate with a nature passes", [](InvoiceModel& m) { SetRow(m, 7, "1", "5", "0", "N4"); },
         nullptr},
        {"description of blanks", [](InvoiceModel& m) { SetRow(m, 45, "1", "5", "10,00", "", "  "); },
         "txtDescBene45", Rows, 5,
         "Attenzione: è obbligatorio indicare la descrizione del bene o servizio fornito."},
        {"a row not in use is not looked at", [](InvoiceModel& m) { SetRow(m, 11, "", "", "", "", ""); },
         nullptr},
        {"rows after an empty row are checked", [](InvoiceModel& m) { SetRow(m, 11, "1", "5", "21,00"); },
         "txtPercIva11", Rows, 2, "Attenzione: l'aliquota IVA indicata non è tra le aliquote impostate."},
        {"archived rate written without decimals", [](InvoiceModel& m) { SetRow(m, 2, "1", "5", "22"); },
         nullptr},
        {"nature not a code", [](InvoiceModel& m) { SetRow(m, 10, "1", "5", "", "N2"); }, "txtEsenz10", Rows,
         1, "Attenzione: il codice della natura indicato non è valido."},
        {"nature in lower case", [](InvoiceModel& m) { SetRow(m, 3, "1", "5", "", "n1"); }, "txtEsenz03",
         Rows, 1},
        {"rate and nature together", [](InvoiceModel& m) { SetRow(m, 50, "1", "5", "22,00", "N1"); },
         "txtEsenz50", Rows, 5, "Attenzione: indicare l'aliquota IVA oppure la natura, non entrambe."},
        {"rate that is not a number", [](InvoiceModel& m) { SetRow(m, 4, "1", "5", "ventidue"); },
         "txtPercIva04", Rows, 1, "Attenzione: il valore indicato non è un numero valido."},
    };
    for (const Case& c : cases) {
        // A new model for each case, since both the edit and the check may write into it.
        InvoiceModel model = validInvoice();
        c.edit(model);
        const auto failure = CheckInvoice(model, Rates);
        if (!c.component) {
            // value_or supplies an empty failure for the output, so the message can be built even
            // when there is none.
            EXPECT_EQ(failure, std::nullopt)
                << c.what << ": " << failure.value_or(CheckFailure{}).message.toStdString();
            continue;
        }
        // Stops the whole test, because the lines below read through the optional and must not do
        // so when it is empty. The remaining cases are then not run.
        ASSERT_TRUE(failure.has_value()) << c.what;
        EXPECT_EQ(failure->component, c.component) << c.what;
        EXPECT_EQ(failure->section, c.section) << c.what;
        EXPECT_EQ(failure->rowPage, c.page) << c.what;
        if (c.message) {
            EXPECT_EQ(failure->message, QString::fromUtf8(c.message)) << c.what;
        }
    }
    // Adding or removing a header check fails here even if every case above still holds.
    EXPECT_EQ(HeaderChecks().size(), 25u);
}

TEST(InvoiceChecks, PecDeliveryWritesTheCodeAfterItsCheck)
{
    InvoiceModel model = validInvoice();
    model.setChoice(InvoiceChoice::DeliverByCode, false);
    model.setChoice(InvoiceChoice::DeliverByPec, true);
    model.setText("PecDest", "bianchi@pec.it");
    // The emptied address makes the run fail just after the PEC step, so the model can be seen at
    // that point.
    model.setText("IndirizzoCliente", "");
    const auto failure = CheckInvoice(model, Rates);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->component, "txtIndirizzoCliente"); // the check after the PEC step
    // The code written by the PEC step stays in the model although the run ended in a failure.
    EXPECT_EQ(model.text("CodiceDest"), "0000000");

    InvoiceModel early = validInvoice();
    early.setChoice(InvoiceChoice::DeliverByPec, true);
    early.setText("PecDest", "bianchi@pec.it");
    // The country is checked before delivery, so the run ends with the old recipient code
    // untouched.
    early.setText("PaeseCliente", ""); // fails before the step
    ASSERT_TRUE(CheckInvoice(early, Rates).has_value());
    EXPECT_EQ(early.text("CodiceDest"), "ABC1234");
}

TEST(InvoiceChecks, TheSummaryRunStopsAtTheFirstFailureOrGivesTheSummary)
{
    InvoiceModel model = validInvoice();
    // The empty quantity counts as 1, and "10" matches the configured "10,00": taxable 10,00, tax
    // 1,00.
    SetRow(model, 2, "", "10", "10");
    // A row with a nature and no rate: 2 x 3 gives 6,00 on the N2.2 line and no tax.
    SetRow(model, 3, "2", "3", "", "N2.2");
    auto result = RunVatSummary(model, Rates);
    // Must hold before std::get, which throws when the variant has the other type.
    ASSERT_TRUE(std::holds_alternative<VatSummary>(result));
    const VatSummary& summary = std::get<VatSummary>(result);
    EXPECT_EQ(summary.rateLines[0].taxableText(), "100,00");
    EXPECT_EQ(summary.rateLines[1].taxText(), "1,00");
    EXPECT_EQ(summary.naturaLines[2].taxableText(), "6,00");
    EXPECT_EQ(summary.totalTaxableText(), model.text("AllImponibile"));
    EXPECT_EQ(model.row(2).text(RowColumn::Quant), "1,00"); // the totals ran first
    // 100,00 + 22,00 for row 1, 10,00 + 1,00 for row 2 and 6,00 for row 3.
    EXPECT_EQ(model.text("TotFattura"), "139,00");

    // The same model is used again with one unreadable price, so the run that just succeeded now
    // has to give a failure in place of a summary.
    SetRow(model, 12, "1", "x", "22,00");
    result = RunVatSummary(model, Rates);
    ASSERT_TRUE(std::holds_alternative<CheckFailure>(result));
    EXPECT_EQ(std::get<CheckFailure>(result).component, "txtPrezzoUni12");
}
