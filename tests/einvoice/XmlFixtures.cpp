/*
 * Builds the invoice that the file tests share and turns a written document into lines that are
 * easy to compare. CompleteInvoice fills the header fields, then the choices, then four rows
 * through SetRow, so that several VAT cases meet in one document. ElementLines works on the
 * finished bytes and knows nothing of the model.
 */
#include "XmlFixtures.h"

#include <QXmlStreamReader>

const QStringList& TestRates()
{
    static const QStringList rates = {QStringLiteral("22,00"), QStringLiteral("10,00"),
                                      QStringLiteral("4,00")};
    return rates;
}

// Sets these five columns and leaves the others of the row alone, which is why a discount can be
// added afterwards. An empty rate goes together with a natura code.
void SetRow(InvoiceModel& model, int number, const QString& quantity, const QString& price,
            const QString& rate, const QString& natura, const QString& description)
{
    InvoiceRow& row = model.row(number);
    row.text(RowColumn::Quant) = quantity;
    row.text(RowColumn::PrezzoUni) = price;
    row.text(RowColumn::PercIva) = rate;
    row.text(RowColumn::Esenz) = natura;
    row.text(RowColumn::DescBene) = description;
}

InvoiceModel CompleteInvoice()
{
    InvoiceModel model;
    const std::pair<const char*, const char*> texts[] = {
        {"TipoDocumento", "TD01 - Fattura"},
        {"Numero", "00017"},
        {"Data", "05/03/2021"},
        {"Divisa", "EUR - Euro"},
        {"DenominazioneDitta", "Officina Rossi srl"},
        {"IdCodiceDitta", "01234560157"},
        {"CodFiscDitta", "01234560157"},
        {"RegimeFiscaleDitta", "RF01 - Regime Ordinario"},
        {"IndirizzoDitta", "Via Roma 1"},
        {"ComuneDitta", "Agrigento"},
        {"CapDitta", "92100"},
        {"ProvDitta", "AG - Agrigento"},
        {"TelefonoDitta", "0922123456"},
        {"EmailDitta", "info@officinarossi.it"},
        {"DenominazioneCliente", "Bianchi Impianti snc"},
        {"IdCodiceCliente", "12345670637"},
        {"PaeseCliente", "IT - Italia"},
        {"PecDest", "bianchi@pec.example.it"},
        {"IndirizzoCliente", "Corso Francia 20"},
        {"ComuneCliente", "Torino"},
        {"CapCliente", "10138"},
        {"ProvCliente", "TO"},
        {"NazioneCliente", "IT - Italia"},
        {"ImportoBollo", "2,00"},
        {"CondizioniPagamento", "TP02 - Pagamento completo"},
        {"ModalitaPagamento", "MP05 - Bonifico"},
        {"ImportoPagamento", "352,85"},
        {"Beneficiario", "Officina Rossi srl"},
        {"IBAN", "IT60X0542811101000000123456"},
        {"RepEsigibilita01", "I - Esigibilità immediata"},
        {"RepRife0N22", "Art. 1, commi 54-89, L. 190/2014"},
    };
    for (const auto& [field, value] : texts)
        model.setText(QString::fromUtf8(field), QString::fromUtf8(value));
    model.setText(CodFiscTraField, QStringLiteral("01234560157"));
    model.setText(ProgressivoField, QStringLiteral("00017"));
    model.setChoice(InvoiceChoice::SellerByCompanyName, true);
    model.setChoice(InvoiceChoice::BuyerByCompanyName, true);
    model.setChoice(InvoiceChoice::BuyerBySurname, false);
    model.setChoice(InvoiceChoice::DeliverByCode, false);
    model.setChoice(InvoiceChoice::DeliverByPec, true);
    // Rows 1 and 4 share the 22% rate: 200,00 + 10,50 = 210,50, tax 46,31. Row 2 is 46,50 less 10%
    // = 41,85, tax 4,19 after rounding. Row 3 adds 50,00 without tax. Together they make 352,85,
    // the same figure as ImportoPagamento, so a change to a row must be carried over there.
    SetRow(model, 1, "2,00", "100,00", "22,00", {}, QStringLiteral("Revisione impianto"));
    SetRow(model, 2, "3,00", "15,50", "10,00", {}, QStringLiteral("Ricambi"));
    model.row(2).text(RowColumn::PercSconto) = QStringLiteral("10,00");
    SetRow(model, 3, "1,00", "50,00", {}, QStringLiteral("N2.2"), QStringLiteral("Diritti di segreteria"));
    SetRow(model, 4, "1,00", "10,50", "22,00", {}, QStringLiteral("Trasferta"));
    return model;
}

// Gives one line per element in the order the elements close, with the root left out of the path:
// <a><b><c>x</c></b></a> gives "b/c=x" and then "b=". Names come without their prefix. On
// malformed input the reader stops, and the lines gathered so far are returned without any sign of
// the error.
QStringList ElementLines(const QByteArray& document)
{
    QStringList lines;
    QStringList path;
    QString text;
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path << reader.name().toString();
            text.clear();
        } else if (reader.isCharacters()) {
            // The reader may deliver one text in several pieces, so they are added up until the
            // element ends.
            text += reader.text();
        } else if (reader.isEndElement()) {
            if (path.size() > 1) lines << path.mid(1).join(QLatin1Char('/')) + QLatin1Char('=') + text;
            path.removeLast();
            // Cleared so that a parent's line does not repeat the text of its last child.
            text.clear();
        }
    }
    return lines;
}
