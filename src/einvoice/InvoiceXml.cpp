/*
 * Turns a checked invoice and its VAT summary into the XML of one electronic invoice, working from
 * tables of elements. Each table entry names an element, its container, a rule for its value and a
 * condition; the rules read the invoice through the XmlScope passed in while writing.
 * WriteInvoiceXml sends the tables through one XmlTree in document order, repeating the row table
 * and the two summary tables with a changed scope. XmlTree opens and closes containers by looking
 * up each element's parent among the open ones, so the order of the entries decides the structure
 * of the document.
 */
#include "InvoiceXml.h"

#include "XmlForms.h"
#include "XmlValues.h"

#include <QXmlStreamWriter>
#include <functional>
#include <vector>

namespace {

// Where an element takes its value from: the invoice, and for the repeated groups the row or
// the summary line being written.
struct XmlScope
{
    // References, not copies: a scope is good only while the caller's model and summary live, so
    // no rule may keep one.
    const InvoiceModel& model;
    const VatSummary& summary;
    int row = 0;       // 1 to 50 while a row is written
    // Counts the rows in use, so it can fall behind `row`: with only rows 1 and 3 in use, row 3 is
    // written with rowNumber 2.
    int rowNumber = 0; // its NumeroLinea
    // Its meaning depends on the table being written: 1 is the second rate line for
    // rateLineElements() and the second entry of the nature table for naturaLineElements().
    int line = 0;      // the rate line (0 to 2) or the nature line (index into NaturaCodes())
};

using XmlValue = std::function<QString(const XmlScope&)>;
using XmlCondition = std::function<bool(const XmlScope&)>;

// One element of the file: its name, the container it goes in, its value (none for a
// container) and when it is written (always, when there is no condition). An element whose
// container was not written is not written either.
struct XmlElement
{
    QString name;
    // Looked up by name among the containers open at that moment, which lets the seller's and the
    // buyer's entries use the same parent names, such as DatiAnagrafici and Sede.
    QString parent;
    XmlValue value;
    XmlCondition when;
};

// Also the bottom entry of XmlTree's stack, which the header and the body name as their parent.
// Only the root carries the "p:" prefix; the elements below it are written without one.
const QString Root = QStringLiteral("p:FatturaElettronica");

// Value rules over the invoice's fields.
XmlValue text(const QString& field)
{
    // The field name is captured by value because the rule stays in a static table after the
    // argument is gone. The invoice's text is read only when the element is written, so one table
    // serves every invoice.
    return [field](const XmlScope& s) { return XmlText(s.model.text(field)); };
}
XmlValue decimal(const QString& field)
{
    return [field](const XmlScope& s) { return XmlDecimal(s.model.text(field)); };
}
XmlValue code(const QString& field, int n)
{
    // `n` is the length FatturaPA gives the code: 4 for RegimeFiscale or TipoDocumento, 3 for
    // Divisa, 2 for a province or country, 1 for EsigibilitaIVA.
    return [field, n](const XmlScope& s) { return XmlCode(s.model.text(field), n); };
}
XmlValue date(const QString& field)
{
    return [field](const XmlScope& s) { return XmlDate(s.model.text(field)); };
}
XmlValue name(const QString& field)
{
    // Used for the two Denominazione elements only; Nome and Cognome go through text().
    return [field](const XmlScope& s) { return XmlName(s.model.text(field)); };
}
XmlValue literal(const QString& value)
{
    return [value](const XmlScope&) { return value; };
}
XmlValue rowText(RowColumn column)
{
    // Reads by the model's row number, not by NumeroLinea, so the row rules have a meaning only
    // inside the row loop of WriteInvoiceXml.
    return [column](const XmlScope& s) { return XmlText(s.model.row(s.row).text(column)); };
}
XmlValue rowDecimal(RowColumn column)
{
    return [column](const XmlScope& s) { return XmlDecimal(s.model.row(s.row).text(column)); };
}

XmlCondition filled(const QString& field)
{
    return [field](const XmlScope& s) { return !s.model.isEmpty(field); };
}
XmlCondition chosen(InvoiceChoice choice, bool on = true)
{
    // With `on` false the element is written when the choice is off. Two entries of one name with
    // opposite conditions therefore give exactly one element: CodiceDestinatario is either the
    // typed code or "0000000".
    return [choice, on](const XmlScope& s) { return s.model.choice(choice) == on; };
}

// A row carries its rate, or at a zero or empty rate "0.00" and its nature.
bool rowHasRate(const XmlScope& s)
{
    const std::optional<Decimal> rate = s.model.row(s.row).rate();
    // A rate without a value and a rate of zero give the same answer. A rate of 22 writes
    // AliquotaIVA from the row and no Natura; a rate of 0 writes the literal "0.00" and the row's
    // Esenz.
    return rate && !rate->isZero();
}

const std::vector<XmlElement>& headerElements()
{
    using C = InvoiceChoice;
    // The entries stand in the order they are written, and the writer cannot go back, so moving
    // one moves it in the file. Children of an optional container need no condition of their own:
    // without IdCodiceCliente the buyer's IdFiscaleIVA is not opened, and its IdPaese and IdCodice
    // drop out with it. That works because the seller's IdFiscaleIVA was closed long before.
    static const std::vector<XmlElement> elements = {
        {"FatturaElettronicaHeader", Root, {}, {}},
        {"DatiTrasmissione", "FatturaElettronicaHeader", {}, {}},
        {"IdTrasmittente", "DatiTrasmissione", {}, {}},
        {"IdPaese", "IdTrasmittente", literal("IT"), {}},
        {"IdCodice", "IdTrasmittente", text(CodFiscTraField), {}},
        {"ProgressivoInvio", "DatiTrasmissione", text(ProgressivoField), {}},
        {"FormatoTrasmissione", "DatiTrasmissione", literal("FPR12"), {}},
        {"CodiceDestinatario", "DatiTrasmissione", text("CodiceDest"), chosen(C::DeliverByCode)},
        {"CodiceDestinatario", "DatiTrasmissione", literal("0000000"), chosen(C::DeliverByCode, false)},
        {"PECDestinatario", "DatiTrasmissione", text("PecDest"), chosen(C::DeliverByCode, false)},
        {"CedentePrestatore", "FatturaElettronicaHeader", {}, {}},
        {"DatiAnagrafici", "CedentePrestatore", {}, {}},
        {"IdFiscaleIVA", "DatiAnagrafici", {}, {}},
        {"IdPaese", "IdFiscaleIVA", literal("IT"), {}},
        {"IdCodice", "IdFiscaleIVA", text("IdCodiceDitta"), {}},
        {"CodiceFiscale", "DatiAnagrafici", text("CodFiscDitta"), {}},
        {"Anagrafica", "DatiAnagrafici", {}, {}},
        {"Denominazione", "Anagrafica", name("DenominazioneDitta"), chosen(C::SellerByCompanyName)},
        {"Nome", "Anagrafica", text("NomeDitta"), chosen(C::SellerByCompanyName, false)},
        {"Cognome", "Anagrafica", text("CognomeDitta"), chosen(C::SellerByCompanyName, false)},
        {"RegimeFiscale", "DatiAnagrafici", code("RegimeFiscaleDitta", 4), {}},
        {"Sede", "CedentePrestatore", {}, {}},
        {"Indirizzo", "Sede", text("IndirizzoDitta"), {}},
        {"CAP", "Sede", text("CapDitta"), {}},
        {"Comune", "Sede", text("ComuneDitta"), {}},
        {"Provincia", "Sede", code("ProvDitta", 2), {}},
        {"Nazione", "Sede", literal("IT"), {}},
        {"IscrizioneREA", "CedentePrestatore", {}, filled("UfficioDitta")},
        {"Ufficio", "IscrizioneREA", code("UfficioDitta", 2), {}},
        {"NumeroREA", "IscrizioneREA", text("NumeroREADitta"), {}},
        {"CapitaleSociale", "IscrizioneREA", decimal("CapitaleSociale"), filled("CapitaleSociale")},
        {"SocioUnico", "IscrizioneREA", code("SocioUnico", 2), filled("SocioUnico")},
        {"StatoLiquidazione", "IscrizioneREA", code("StatoLiquidazioneDitta", 2), {}},
        {"Contatti",
         "CedentePrestatore",
         {},
         [](const XmlScope& s) {
             // One of the two contacts is enough to open the container; with neither, an empty
             // Contatti would be written.
             return !s.model.isEmpty("TelefonoDitta") || !s.model.isEmpty("EmailDitta");
         }},
        {"Telefono", "Contatti", text("TelefonoDitta"), filled("TelefonoDitta")},
        {"Email", "Contatti", text("EmailDitta"), filled("EmailDitta")},
        {"CessionarioCommittente", "FatturaElettronicaHeader", {}, {}},
        {"DatiAnagrafici", "CessionarioCommittente", {}, {}},
        {"IdFiscaleIVA", "DatiAnagrafici", {}, filled("IdCodiceCliente")},
        {"IdPaese", "IdFiscaleIVA", code("PaeseCliente", 2), {}},
        {"IdCodice", "IdFiscaleIVA", text("IdCodiceCliente"), {}},
        {"CodiceFiscale", "DatiAnagrafici", text("CodFiscCliente"), filled("CodFiscCliente")},
        {"Anagrafica", "DatiAnagrafici", {}, {}},
        {"Denominazione", "Anagrafica", name("DenominazioneCliente"), chosen(C::BuyerByCompanyName)},
        {"Nome", "Anagrafica", text("NomeCliente"), chosen(C::BuyerByCompanyName, false)},
        {"Cognome", "Anagrafica", text("CognomeCliente"), chosen(C::BuyerByCompanyName, false)},
        {"Sede", "CessionarioCommittente", {}, {}},
        {"Indirizzo", "Sede", text("IndirizzoCliente"), {}},
        {"CAP", "Sede", text("CapCliente"), {}},
        {"Comune", "Sede", text("ComuneCliente"), {}},
        {"Provincia", "Sede", text("ProvCliente"), filled("ProvCliente")},
        {"Nazione", "Sede", code("NazioneCliente", 2), {}},
    };
    return elements;
}

const std::vector<XmlElement>& generalElements()
{
    // DatiBeniServizi comes last and is left open on purpose: the rows and the summary lines that
    // follow name it as their parent and would be dropped without it. DatiDDT needs both the
    // number and the date, so a delivery note with only one of them is left out whole.
    static const std::vector<XmlElement> elements = {
        {"FatturaElettronicaBody", Root, {}, {}},
        {"DatiGenerali", "FatturaElettronicaBody", {}, {}},
        {"DatiGeneraliDocumento", "DatiGenerali", {}, {}},
        {"TipoDocumento", "DatiGeneraliDocumento", code("TipoDocumento", 4), {}},
        {"Divisa", "DatiGeneraliDocumento", code("Divisa", 3), {}},
        {"Data", "DatiGeneraliDocumento", date("Data"), {}},
        {"Numero", "DatiGeneraliDocumento", text("Numero"), {}},
        {"DatiBollo", "DatiGeneraliDocumento", {}, filled("ImportoBollo")},
        {"BolloVirtuale", "DatiBollo", literal("SI"), {}},
        {"ImportoBollo", "DatiBollo", decimal("ImportoBollo"), {}},
        {"ImportoTotaleDocumento", "DatiGeneraliDocumento", decimal(TotFatturaField), {}},
        {"Causale", "DatiGeneraliDocumento", text("Causale"), filled("Causale")},
        {"DatiDDT",
         "DatiGenerali",
         {},
         [](const XmlScope& s) { return !s.model.isEmpty("NumeroDDT") && !s.model.isEmpty("DataDDT"); }},
        {"NumeroDDT", "DatiDDT", text("NumeroDDT"), {}},
        {"DataDDT", "DatiDDT", date("DataDDT"), {}},
        {"DatiBeniServizi", "FatturaElettronicaBody", {}, {}},
    };
    return elements;
}

// Written once for every row in use.
const std::vector<XmlElement>& rowElements()
{
    using R = RowColumn;
    // PrezzoTotale takes the Imponibile column, the taxable amount, and not PrezzoTot, which
    // includes the VAT. The discount group depends on text, not on a number: a typed "0" still
    // writes it, blanks do not. The opposite rowHasRate conditions give each row exactly one
    // AliquotaIVA, with Natura only beside the "0.00".
    static const std::vector<XmlElement> elements = {
        {"DettaglioLinee", "DatiBeniServizi", {}, {}},
        {"NumeroLinea", "DettaglioLinee", [](const XmlScope& s) { return QString::number(s.rowNumber); }, {}},
        {"Descrizione", "DettaglioLinee", rowText(R::DescBene), {}},
        {"Quantita", "DettaglioLinee", rowDecimal(R::Quant), {}},
        {"PrezzoUnitario", "DettaglioLinee", rowDecimal(R::PrezzoUni), {}},
        {"ScontoMaggiorazione",
         "DettaglioLinee",
         {},
         [](const XmlScope& s) { return !s.model.row(s.row).trimmed(R::PercSconto).isEmpty(); }},
        {"Tipo", "ScontoMaggiorazione", literal("SC"), {}},
        {"Percentuale", "ScontoMaggiorazione", rowDecimal(R::PercSconto), {}},
        {"PrezzoTotale", "DettaglioLinee", rowDecimal(R::Imponibile), {}},
        {"AliquotaIVA", "DettaglioLinee", rowDecimal(R::PercIva), rowHasRate},
        {"AliquotaIVA", "DettaglioLinee", literal("0.00"), [](const XmlScope& s) { return !rowHasRate(s); }},
        {"Natura", "DettaglioLinee", rowText(R::Esenz), [](const XmlScope& s) { return !rowHasRate(s); }},
    };
    return elements;
}

// Written for every rate line a row reached.
const std::vector<XmlElement>& rateLineElements()
{
    static const std::vector<XmlElement> elements = {
        {"DatiRiepilogo", "DatiBeniServizi", {}, {}},
        {"AliquotaIVA",
         "DatiRiepilogo",
         [](const XmlScope& s) { return XmlDecimal(s.summary.rates[s.line]); },
         {}},
        {"ImponibileImporto",
         "DatiRiepilogo",
         [](const XmlScope& s) { return XmlDecimal(s.summary.rateLines[s.line].taxableText()); },
         {}},
        {"Imposta",
         "DatiRiepilogo",
         [](const XmlScope& s) { return XmlDecimal(s.summary.rateLines[s.line].taxText()); },
         {}},
        {"EsigibilitaIVA", "DatiRiepilogo",
         [](const XmlScope& s) { return XmlCode(s.model.text(ChargeabilityField(s.line + 1)), 1); },
         [](const XmlScope& s) { return !s.model.isEmpty(ChargeabilityField(s.line + 1)); }},
        {"RiferimentoNormativo", "DatiRiepilogo",
         [](const XmlScope& s) { return XmlText(s.model.text(RateReferenceField(s.line + 1))); },
         [](const XmlScope& s) { return !s.model.isEmpty(RateReferenceField(s.line + 1)); }},
    };
    return elements;
}

// Written for every nature line a row reached, in the order of the nature table.
const std::vector<XmlElement>& naturaLineElements()
{
    // Here `line` goes unchanged into NaturaCodes(), naturaLines and NaturaReferenceField, without
    // the + 1 of the rate fields. Rate and tax are literals because a nature stands for an amount
    // that bears no VAT.
    static const std::vector<XmlElement> elements = {
        {"DatiRiepilogo", "DatiBeniServizi", {}, {}},
        {"AliquotaIVA", "DatiRiepilogo", literal("0.00"), {}},
        {"Natura", "DatiRiepilogo", [](const XmlScope& s) { return NaturaCodes()[s.line].code; }, {}},
        {"ImponibileImporto",
         "DatiRiepilogo",
         [](const XmlScope& s) { return XmlDecimal(s.summary.naturaLines[s.line].taxableText()); },
         {}},
        {"Imposta", "DatiRiepilogo", literal("0.00"), {}},
        {"RiferimentoNormativo", "DatiRiepilogo",
         [](const XmlScope& s) { return XmlText(s.model.text(NaturaReferenceField(s.line))); },
         [](const XmlScope& s) { return !s.model.isEmpty(NaturaReferenceField(s.line)); }},
    };
    return elements;
}

const std::vector<XmlElement>& paymentElements()
{
    // DatiPagamento hangs from the body, so opening it closes the last summary group and
    // DatiBeniServizi. Nothing can be added to those two afterwards.
    static const std::vector<XmlElement> elements = {
        {"DatiPagamento",
         "FatturaElettronicaBody",
         {},
         [](const XmlScope& s) {
             // Terms, method and amount are needed together. If one is empty the container stays
             // closed and every entry below it is skipped, including a filled Beneficiario or
             // IBAN.
             return !s.model.isEmpty("CondizioniPagamento") && !s.model.isEmpty("ModalitaPagamento") &&
                    !s.model.isEmpty("ImportoPagamento");
         }},
        {"CondizioniPagamento", "DatiPagamento", code("CondizioniPagamento", 4), {}},
        {"DettaglioPagamento", "DatiPagamento", {}, {}},
        {"Beneficiario", "DettaglioPagamento", text("Beneficiario"), filled("Beneficiario")},
        {"ModalitaPagamento", "DettaglioPagamento", code("ModalitaPagamento", 4), {}},
        {"ImportoPagamento", "DettaglioPagamento", decimal("ImportoPagamento"), {}},
        // Any valid IBAN goes in, whatever its length; the data check refuses one that is not.
        {"IBAN", "DettaglioPagamento", [](const XmlScope& s) { return XmlIban(s.model.text("IBAN")); },
         filled("IBAN")},
    };
    return elements;
}

// Writes element tables in document order, keeping the containers open until an element
// goes elsewhere.
class XmlTree
{
public:
    // The writer fills `*bytes` directly, so the array must outlive the tree.
    explicit XmlTree(QByteArray* bytes) : m_writer(bytes)
    {
        m_writer.setAutoFormatting(false);
        // The second argument declares the document standalone="yes".
        m_writer.writeStartDocument(QStringLiteral("1.0"), true);
        m_writer.writeStartElement(Root);
        // Attributes can be added only while the root's start tag is still open, that is before
        // the first child is written. The ds prefix is declared although no table here uses it.
        m_writer.writeAttribute(QStringLiteral("xmlns:ds"), SignatureNamespace);
        m_writer.writeAttribute(QStringLiteral("xmlns:p"), FatturaNamespace);
        m_writer.writeAttribute(QStringLiteral("versione"), QStringLiteral("FPR12"));
        // The root is not written through write(), so it is put on the stack by hand; otherwise
        // the header and the body would find no parent and everything would be skipped.
        m_open.push_back(Root);
    }

    void write(const std::vector<XmlElement>& elements, const XmlScope& scope)
    {
        for (const XmlElement& element : elements) {
            // Tested before reopen(), so an element that is left out closes nothing and its
            // siblings still find their container open.
            if (element.when && !element.when(scope)) continue;
            if (!reopen(element.parent)) continue;
            // An element with a value is started and ended in one call and never enters m_open, so
            // it cannot be the parent of another entry.
            if (element.value) {
                m_writer.writeTextElement(element.name, element.value(scope));
            } else {
                m_writer.writeStartElement(element.name);
                m_open.push_back(element.name);
            }
        }
    }

    // Closes every element; no end-of-document line break follows the root's end tag.
    bool finish()
    {
        // m_open holds one name for each unended start tag, the root included, so the loop ends
        // exactly the elements still open.
        while (!m_open.empty()) {
            m_writer.writeEndElement();
            m_open.pop_back();
        }
        return !m_writer.hasError();
    }

private:
    // Closes the open elements down to `parent`; false when `parent` is not open, i.e. its
    // condition left it out.
    bool reopen(const QString& parent)
    {
        // Searched from the innermost container outwards, so a name used more than once means the
        // one opened last. A failed search changes nothing on the stack.
        auto found = std::find(m_open.rbegin(), m_open.rend(), parent);
        if (found == m_open.rend()) return false;
        // The distance from the top is the number of containers to end. With root, body,
        // DatiGenerali and DatiDDT open, DatiBeniServizi asks for the body: the distance is 2, and
        // DatiDDT and DatiGenerali are closed.
        for (auto count = found - m_open.rbegin(); count > 0; --count) {
            m_writer.writeEndElement();
            m_open.pop_back();
        }
        return true;
    }

    QXmlStreamWriter m_writer;
    // Open containers, outermost first. It mirrors the writer's own nesting, so every push or pop
    // must go with a start or end tag.
    std::vector<QString> m_open;
};

} // namespace

InvoiceXml WriteInvoiceXml(const InvoiceModel& model, const VatSummary& summary)
{
    // Declared before the tree, which writes into its bytes.
    InvoiceXml result;
    XmlTree tree(&result.bytes);
    XmlScope scope{model, summary};
    tree.write(headerElements(), scope);
    tree.write(generalElements(), scope);
    // Rows are numbered from 1. A row not in use is passed over without taking a number, so
    // NumeroLinea has no gaps and rowsWritten ends as the number of the last row written.
    for (int row = 1; row <= InvoiceRowCount; ++row) {
        if (!model.row(row).inUse()) continue;
        scope.row = row;
        scope.rowNumber = ++result.rowsWritten;
        tree.write(rowElements(), scope);
    }
    // The summary follows the rows inside DatiBeniServizi: the first DatiRiepilogo closes the last
    // DettaglioLinee, and each later one closes the group before it.
    for (int line = 0; line < 3; ++line) {
        if (!summary.rateLines[line].reached) continue;
        scope.line = line;
        tree.write(rateLineElements(), scope);
    }
    for (int line = 0; line < NaturaCount; ++line) {
        if (!summary.naturaLines[line].reached) continue;
        scope.line = line;
        tree.write(naturaLineElements(), scope);
    }
    tree.write(paymentElements(), scope);
    // A writer error is reported by empty bytes, so a partial file is never returned; rowsWritten
    // keeps its count even then.
    if (!tree.finish()) result.bytes.clear();
    return result;
}
