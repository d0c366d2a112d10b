/*
 * Checks the electronic invoice file produced from a model, at three levels: exact bytes for a
 * small invoice, a sequence of elements for a full one, and a table of edits that make optional
 * elements come and go. The tests share one path: start from CompleteInvoice, change the model,
 * and pass it to Written, which runs the VAT summary, writes the XML and holds it against the
 * schema and the arithmetic checks. The summary has to come first, because the writer takes it as
 * an argument. Except for the byte comparison, results are examined as lines of the form
 * path=value in document order.
 */
#include "AgencyArithmetic.h"
#include "SchemaCheck.h"
#include "XmlFixtures.h"

#include <einvoice/InvoiceXml.h>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

// Totals and summary as the data check leaves them, then the file; every file is held against
// the schema and the agency's sums.
InvoiceXml Written(InvoiceModel model)
{
    // The model was taken by value, so whatever this run writes into it reaches the XML below
    // without changing the caller's copy.
    auto summary = RunVatSummary(model, TestRates());
    // The result is either a failure or a summary; get_if gives null for the other alternative,
    // which makes the std::get further down valid.
    if (auto* failure = std::get_if<CheckFailure>(&summary)) {
        ADD_FAILURE() << "summary refused: " << failure->message.toStdString() << " "
                      << failure->component.toStdString();
        // A fatal gtest assertion cannot be used in a function that returns a value, so the
        // failure is recorded and an empty result goes back. The caller's own checks then fail as
        // well, after the message that names the cause.
        return {};
    }
    InvoiceXml xml = WriteInvoiceXml(model, std::get<VatSummary>(summary));
    // An empty text means the schema was satisfied. Neither this check nor the next one is fatal,
    // so the caller still gets the file and can report its own differences.
    EXPECT_EQ(SchemaErrors(xml.bytes), "");
    EXPECT_EQ(ArithmeticProblems(xml.bytes), QStringList());
    return xml;
}

QString bytesText(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

TEST(InvoiceXml, SmallInvoiceWithHostileTextGivesExactlyTheseBytes)
{
    InvoiceModel model = CompleteInvoice();
    // Clearing these fields removes the optional elements that depend on them, such as Contatti,
    // DatiBollo and DatiPagamento, and the buyer's Provincia. That keeps the expected bytes short.
    for (const char* field :
         {"TelefonoDitta", "EmailDitta", "PecDest", "ProvCliente", "ImportoBollo", "CondizioniPagamento",
          "ModalitaPagamento", "ImportoPagamento", "Beneficiario", "IBAN", "RepEsigibilita01", "RepRife0N22"})
        model.setText(QString::fromLatin1(field), QString());
    // In the two company names an ampersand between blanks is written as "e", so this becomes
    // Rossi e Figli. Other texts keep theirs and have it escaped.
    model.setText("DenominazioneDitta", "Rossi & Figli");
    model.setText("DenominazioneCliente", QString::fromUtf8("Caffè \"Al <Porto>\" & C."));
    model.setText("CodiceDest", "ABC1234");
    // Both delivery choices are set explicitly, so the file carries the code typed above and no
    // certified mail address.
    model.setChoice(InvoiceChoice::DeliverByCode, true);
    model.setChoice(InvoiceChoice::DeliverByPec, false);
    // The markup characters and the sequence ]]> must come out escaped, since XML does not allow
    // that sequence in plain character data. The apostrophe needs no escape and stays as it is.
    model.setText("Causale", QString::fromUtf8("Rif. <ordine> 12 & 13 ]]> 'urgente'"));
    // Blank rows are not in use, which leaves row 1 as the only detail line.
    for (int row = 2; row <= 4; ++row)
        model.row(row) = InvoiceRow();
    // Typed loosely on purpose: " 2 " has to come out as 2.00 and "10,5" as 10.50. The amounts
    // follow as 21.00 taxable, 4.62 tax at 22% and 25.62 for the document.
    SetRow(model, 1, " 2 ", "10,5", "22,00", {}, QString::fromUtf8("Tubi \"A&B\" <1/2> città"));

    // Adjacent literals join without anything between them, so the file is one unbroken line.
    // Accented letters appear as their UTF-8 bytes, in keeping with the declared encoding.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<p:FatturaElettronica xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
        "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" versione=\"FPR12\">"
        "<FatturaElettronicaHeader><DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese>"
        "<IdCodice>01234560157</IdCodice></IdTrasmittente><ProgressivoInvio>00017</ProgressivoInvio>"
        "<FormatoTrasmissione>FPR12</FormatoTrasmissione><CodiceDestinatario>ABC1234</CodiceDestinatario>"
        "</DatiTrasmissione><CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese>"
        "<IdCodice>01234560157</IdCodice></IdFiscaleIVA><CodiceFiscale>01234560157</CodiceFiscale>"
        "<Anagrafica><Denominazione>Rossi e Figli</Denominazione></Anagrafica>"
        "<RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici><Sede><Indirizzo>Via Roma 1</Indirizzo>"
        "<CAP>92100</CAP><Comune>Agrigento</Comune><Provincia>AG</Provincia><Nazione>IT</Nazione></Sede>"
        "</CedentePrestatore><CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese>"
        "<IdCodice>12345670637</IdCodice></IdFiscaleIVA><Anagrafica>"
        "<Denominazione>Caff\xC3\xA8 &quot;Al &lt;Porto&gt;&quot; e C.</Denominazione></Anagrafica>"
        "</DatiAnagrafici><Sede><Indirizzo>Corso Francia 20</Indirizzo><CAP>10138</CAP>"
        "<Comune>Torino</Comune><Nazione>IT</Nazione></Sede></CessionarioCommittente>"
        "</FatturaElettronicaHeader><FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento>"
        "<TipoDocumento>TD01</TipoDocumento><Divisa>EUR</Divisa><Data>2021-03-05</Data>"
        "<Numero>00017</Numero><ImportoTotaleDocumento>25.62</ImportoTotaleDocumento>"
        "<Causale>Rif. &lt;ordine&gt; 12 &amp; 13 ]]&gt; 'urgente'</Causale></DatiGeneraliDocumento>"
        "</DatiGenerali><DatiBeniServizi><DettaglioLinee><NumeroLinea>1</NumeroLinea>"
        "<Descrizione>Tubi &quot;A&amp;B&quot; &lt;1/2&gt; citt\xC3\xA0</Descrizione>"
        "<Quantita>2.00</Quantita><PrezzoUnitario>10.50</PrezzoUnitario><PrezzoTotale>21.00</PrezzoTotale>"
        "<AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee><DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA>"
        "<ImponibileImporto>21.00</ImponibileImporto><Imposta>4.62</Imposta></DatiRiepilogo>"
        "</DatiBeniServizi></FatturaElettronicaBody></p:FatturaElettronica>";
    const InvoiceXml xml = Written(model);
    // Both sides are decoded the same way, so a difference is reported as text and not as bytes.
    EXPECT_EQ(bytesText(xml.bytes), bytesText(expected));
    EXPECT_EQ(xml.rowsWritten, 1);
}

TEST(InvoiceXml, CompleteInvoiceCarriesEveryPart)
{
    const InvoiceXml xml = Written(CompleteInvoice());
    const QStringList lines = ElementLines(xml.bytes);
    // The amounts agree with one another: 210.50 at 22% is 46.31, 41.85 at 10% is 4.185 and rounds
    // to 4.19, and with 50.00 under N2.2 the document comes to 352.85. The stamp duty of 2.00 is
    // not part of that total.
    const QStringList expected = {
        "FatturaElettronicaHeader/DatiTrasmissione/CodiceDestinatario=0000000",
        "FatturaElettronicaHeader/DatiTrasmissione/PECDestinatario=bianchi@pec.example.it",
        "FatturaElettronicaHeader/CedentePrestatore/Contatti/Telefono=0922123456",
        "FatturaElettronicaHeader/CedentePrestatore/Contatti/Email=info@officinarossi.it",
        "FatturaElettronicaHeader/CessionarioCommittente/Sede/Provincia=TO",
        "FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/DatiBollo/BolloVirtuale=SI",
        "FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/DatiBollo/ImportoBollo=2.00",
        "FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/ImportoTotaleDocumento=352.85",
        "FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee/ScontoMaggiorazione/Tipo=SC",
        "FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee/ScontoMaggiorazione/Percentuale=10.00",
        "FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee/PrezzoTotale=41.85",
        "FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee/Natura=N2.2",
        "FatturaElettronicaBody/DatiBeniServizi/DatiRiepilogo/Imposta=46.31",
        "FatturaElettronicaBody/DatiBeniServizi/DatiRiepilogo/EsigibilitaIVA=I",
        "FatturaElettronicaBody/DatiBeniServizi/DatiRiepilogo/Imposta=4.19",
        "FatturaElettronicaBody/DatiBeniServizi/DatiRiepilogo/ImponibileImporto=50.00",
        "FatturaElettronicaBody/DatiBeniServizi/DatiRiepilogo/RiferimentoNormativo=Art. 1, commi 54-89, L. "
        "190/2014",
        "FatturaElettronicaBody/DatiPagamento/CondizioniPagamento=TP02",
        "FatturaElettronicaBody/DatiPagamento/DettaglioPagamento/Beneficiario=Officina Rossi srl",
        "FatturaElettronicaBody/DatiPagamento/DettaglioPagamento/ModalitaPagamento=MP05",
        "FatturaElettronicaBody/DatiPagamento/DettaglioPagamento/IBAN=IT60X0542811101000000123456",
    };
    // In this order, each after the one before.
    qsizetype from = 0;
    for (const QString& line : expected) {
        // The search starts after the previous hit, so a repeated path such as Imposta is matched
        // to its next occurrence and the order is checked along the way.
        const qsizetype at = lines.indexOf(line, from);
        EXPECT_GE(at, 0) << line.toStdString();
        // After a miss the position stays where it was; moving on from -1 would restart at the top
        // and let later lines match out of order.
        if (at >= 0) from = at + 1;
    }
    EXPECT_EQ(xml.rowsWritten, 4);
    EXPECT_FALSE(xml.bytes.endsWith('\n'));
    // The writer adds no line breaks between elements and, as the next line requires, no byte
    // order mark in front of the declaration.
    EXPECT_FALSE(xml.bytes.contains('\n'));
    EXPECT_FALSE(xml.bytes.startsWith("\xEF\xBB\xBF"));
}

using Edit = std::function<void(InvoiceModel&)>;

// The returned function keeps the two pointers and not copies of the texts, so they must outlive
// it, which string literals do. Values are read as UTF-8 because some contain accented letters;
// field names are plain ASCII.
Edit set(const char* field, const char* value)
{
    return [=](InvoiceModel& m) { m.setText(QString::fromLatin1(field), QString::fromUtf8(value)); };
}
// Runs the first edit and then the second, so the second wins if both set the same field. Three
// edits are made by nesting one call in another.
Edit both(Edit a, Edit b)
{
    return [=](InvoiceModel& m) {
        a(m);
        b(m);
    };
}

TEST(InvoiceXml, ConditionalElements)
{
    const QString H = "FatturaElettronicaHeader/";
    const QString B = "FatturaElettronicaBody/";
    const QString seller = H + "CedentePrestatore/";
    const QString buyer = H + "CessionarioCommittente/";
    const QString document = B + "DatiGenerali/DatiGeneraliDocumento/";
    const QString rows = B + "DatiBeniServizi/DettaglioLinee/";
    const QString summary = B + "DatiBeniServizi/DatiRiepilogo/";
    const QString payment = B + "DatiPagamento/";
    struct Case
    {
        // Shown by the trace when a check of this case fails.
        const char* what;
        Edit edit;
        // Lines in between are allowed; only the relative order matters.
        QStringList present; // whole lines, in this order
        // Matching by beginning lets one entry rule out an element together with whatever is
        // nested in it, as with IscrizioneREA/.
        QStringList absent;  // line beginnings
    };
    // Some rules the table fixes: text made of blanks counts as empty, as for ProvCliente and
    // IBAN; DatiDDT needs both number and date; the register entry needs the office; DatiPagamento
    // needs an amount. Dates turn from 04/03/2021 into 2021-03-04, and an IBAN typed in groups
    // loses its blanks.
    const Case cases[] = {
        {"delivery by code",
         [](InvoiceModel& m) {
             // The full invoice is delivered by certified mail and then carries 0000000 as its
             // code; here the real code takes that place and PECDestinatario disappears.
             m.setText("CodiceDest", "ABC1234");
             m.setChoice(InvoiceChoice::DeliverByCode, true);
             m.setChoice(InvoiceChoice::DeliverByPec, false);
         },
         {H + "DatiTrasmissione/CodiceDestinatario=ABC1234"},
         {H + "DatiTrasmissione/PECDestinatario"}},
        {"seller by surname",
         both(set("NomeDitta", "Mario"),
              both(set("CognomeDitta", "Rossi"),
                   [](InvoiceModel& m) { m.setChoice(InvoiceChoice::SellerBySurname, true); })),
         {seller + "DatiAnagrafici/Anagrafica/Nome=Mario",
          seller + "DatiAnagrafici/Anagrafica/Cognome=Rossi"},
         {seller + "DatiAnagrafici/Anagrafica/Denominazione"}},
        {"buyer by surname with a codice fiscale only",
         [](InvoiceModel& m) {
             m.setText("NomeCliente", "Maria");
             m.setText("CognomeCliente", "Bianchi");
             // Without this code the whole IdFiscaleIVA element goes, its country included, and
             // the buyer is identified by CodiceFiscale alone.
             m.setText("IdCodiceCliente", "");
             m.setText("CodFiscCliente", "RSSMRA85T10A562S");
             // The buyer's two choices are independent, unlike the seller's, so one has to be
             // switched off and the other on. The seller case above sets a single choice.
             m.setChoice(InvoiceChoice::BuyerByCompanyName, false);
             m.setChoice(InvoiceChoice::BuyerBySurname, true);
         },
         {buyer + "DatiAnagrafici/CodiceFiscale=RSSMRA85T10A562S",
          buyer + "DatiAnagrafici/Anagrafica/Nome=Maria",
          buyer + "DatiAnagrafici/Anagrafica/Cognome=Bianchi"},
         {buyer + "DatiAnagrafici/IdFiscaleIVA", buyer + "DatiAnagrafici/Anagrafica/Denominazione"}},
        {"buyer with both codes, no province",
         both(set("CodFiscCliente", "12345670637"), set("ProvCliente", " ")),
         {buyer + "DatiAnagrafici/IdFiscaleIVA/IdPaese=IT",
          buyer + "DatiAnagrafici/IdFiscaleIVA/IdCodice=12345670637",
          buyer + "DatiAnagrafici/CodiceFiscale=12345670637"},
         {buyer + "Sede/Provincia"}},
        {"register entry with capital and shareholder",
         [](InvoiceModel& m) {
             // Of a text like this the file takes the code in front of the dash, AG; SocioUnico
             // and StatoLiquidazione work the same way. NumeroREA is written whole although it
             // contains a dash, and the capital gains its two decimals.
             m.setText("UfficioDitta", "AG - Agrigento");
             m.setText("NumeroREADitta", "AG-123456");
             m.setText("CapitaleSociale", "10000");
             m.setText("SocioUnico", "SU - Socio unico");
             m.setText("StatoLiquidazioneDitta", "LN - La società NON è in stato di liquidazione");
         },
         {seller + "IscrizioneREA/Ufficio=AG", seller + "IscrizioneREA/NumeroREA=AG-123456",
          seller + "IscrizioneREA/CapitaleSociale=10000.00", seller + "IscrizioneREA/SocioUnico=SU",
          seller + "IscrizioneREA/StatoLiquidazione=LN"},
         {}},
        {"register fields without office",
         both(set("NumeroREADitta", "AG-123456"), set("StatoLiquidazioneDitta", "LS - In liquidazione")),
         {},
         {seller + "IscrizioneREA"}},
        {"e-mail only",
         set("TelefonoDitta", ""),
         {seller + "Contatti/Email=info@officinarossi.it"},
         {seller + "Contatti/Telefono"}},
        {"no contacts", both(set("TelefonoDitta", ""), set("EmailDitta", "")), {}, {seller + "Contatti"}},
        {"no stamp duty, a reason",
         both(set("ImportoBollo", ""), set("Causale", "Lavori di aprile")),
         {document + "ImportoTotaleDocumento=352.85", document + "Causale=Lavori di aprile"},
         {document + "DatiBollo"}},
        {"transport document",
         both(set("NumeroDDT", "DDT12"), set("DataDDT", "04/03/2021")),
         {B + "DatiGenerali/DatiDDT/NumeroDDT=DDT12", B + "DatiGenerali/DatiDDT/DataDDT=2021-03-04"},
         {}},
        {"transport document number without date",
         set("NumeroDDT", "DDT12"),
         {},
         {B + "DatiGenerali/DatiDDT"}},
        {"rows 1, 2 and 4 numbered without a gap",
         [](InvoiceModel& m) { m.row(3) = InvoiceRow(); },
         {rows + "NumeroLinea=1", rows + "Descrizione=Revisione impianto", rows + "NumeroLinea=2",
          rows + "NumeroLinea=3", rows + "Descrizione=Trasferta"},
         {rows + "NumeroLinea=4", rows + "Natura", summary + "Natura"}},
        {"a zero rate is written like an empty one",
         [](InvoiceModel& m) { m.row(3).text(RowColumn::PercIva) = "0,00"; },
         {rows + "AliquotaIVA=0.00", rows + "Natura=N2.2", summary + "AliquotaIVA=0.00",
          summary + "Natura=N2.2"},
         {}},
        {"an archived rate without decimals",
         [](InvoiceModel& m) { m.row(4).text(RowColumn::PercIva) = "22"; },
         {rows + "AliquotaIVA=22.00", summary + "AliquotaIVA=22.00", summary + "ImponibileImporto=210.50"},
         {}},
        {"nature lines in the table's order, after the rate lines",
         [](InvoiceModel& m) {
             // The rows are entered with N6.3 before N2.1, and row 3 already has N2.2, so the
             // expected order can only come from the table of codes and not from the rows.
             SetRow(m, 5, "1", "5", "", "N6.3");
             SetRow(m, 6, "1", "7", "", "N2.1");
             // Two untaxed rows of 5 and 7 raise the total from 352,85 to 364,85, and the payment
             // is kept equal to it.
             m.setText("ImportoPagamento", "364,85");
         },
         {summary + "AliquotaIVA=10.00", summary + "Natura=N2.1", summary + "Natura=N2.2",
          summary + "Natura=N6.3"},
         {}},
        {"only the rate lines reached",
         [](InvoiceModel& m) {
             // This is the 10% row. Without it the total falls by 41,85 and 4,19 to 306,81, and
             // the rate line of 10% must vanish and not appear with zeros.
             m.row(2) = InvoiceRow();
             m.setText("ImportoPagamento", "306,81");
         },
         {summary + "AliquotaIVA=22.00", summary + "Natura=N2.2"},
         {summary + "AliquotaIVA=10.00", summary + "AliquotaIVA=4.00"}},
        {"split payment chargeability",
         set("RepEsigibilita01", "S - Scissione dei pagamenti"),
         {summary + "EsigibilitaIVA=S"},
         {}},
        {"payment without amount", set("ImportoPagamento", ""), {}, {payment}},
        {"payment without beneficiary, a 22-character IBAN",
         both(set("Beneficiario", ""), set("IBAN", "DE89370400440532013000")),
         {payment + "DettaglioPagamento/ModalitaPagamento=MP05",
          payment + "DettaglioPagamento/IBAN=DE89370400440532013000"},
         {payment + "DettaglioPagamento/Beneficiario"}},
        {"IBAN typed in groups",
         set("IBAN", "IT60 X054 2811 1010 0000 0123 456"),
         {payment + "DettaglioPagamento/IBAN=IT60X0542811101000000123456"},
         {}},
        {"no IBAN",
         set("IBAN", " "),
         {payment + "DettaglioPagamento/ImportoPagamento=352.85"},
         {payment + "DettaglioPagamento/IBAN"}},
    };
    for (const Case& c : cases) {
        // Names the case in failures raised inside Written too, where the schema and arithmetic
        // checks know nothing of the table.
        SCOPED_TRACE(c.what);
        // A new invoice for each case, so no edit leaks into the next one.
        InvoiceModel model = CompleteInvoice();
        c.edit(model);
        // Each edited invoice passes the schema and the sums as well, so a case with an empty
        // present list still tests that the file stays valid without the element.
        const QStringList lines = ElementLines(Written(model).bytes);
        qsizetype from = 0;
        for (const QString& line : c.present) {
            const qsizetype at = lines.indexOf(line, from);
            EXPECT_GE(at, 0) << line.toStdString();
            if (at >= 0) from = at + 1;
        }
        // The whole file is searched for each beginning, because an unwanted element would be
        // wrong wherever it stood.
        for (const QString& start : c.absent) {
            for (const QString& line : lines)
                EXPECT_FALSE(line.startsWith(start)) << line.toStdString();
        }
    }
}

} // namespace
