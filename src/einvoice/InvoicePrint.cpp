/*
 * Turns an invoice into the texts of its print, keyed by box name. Most fields go unchanged into
 * the box "txt" + field, some are joined into one box with fixed pieces, and the rows and totals
 * follow. Values are read through the model's trimming readers, and the invoice is not changed.
 */
#include "InvoicePrint.h"

namespace {

const QString Blank = QStringLiteral(" ");

} // namespace

const std::vector<InvoicePrintColumn>& InvoicePrintColumns()
{
    // The nature code, Esenz, has no column in the print, so seven of the eight row families
    // appear here.
    static const std::vector<InvoicePrintColumn> columns{
        {RowColumn::Quant, false},      {RowColumn::DescBene, false},  {RowColumn::PrezzoUni, true},
        {RowColumn::PercSconto, false}, {RowColumn::Imponibile, true}, {RowColumn::PercIva, false},
        {RowColumn::PrezzoTot, true},
    };
    return columns;
}

QHash<QString, QString> InvoicePrintTexts(const InvoiceModel& invoice)
{
    QHash<QString, QString> texts;
    const auto value = [&invoice](const char* field) { return invoice.trimmed(QString::fromLatin1(field)); };
    // For boxes that show one field alone. The field name must be known to the model, whose lookup
    // throws for any other.
    const auto same = [&](std::initializer_list<const char*> fields) {
        for (const char* field : fields)
            texts.insert(QStringLiteral("txt") + QString::fromLatin1(field), value(field));
    };

    same({"TipoDocumento", "Numero", "Data", "Divisa", "DenominazioneDitta"});
    // The separating blank is added even when a part is empty, so a missing first name leaves the
    // surname with one trailing blank.
    texts.insert(QStringLiteral("txtCognomeDitta"), value("CognomeDitta") + Blank + value("NomeDitta"));
    same({"IdCodiceDitta", "CodFiscDitta", "RegimeFiscaleDitta", "IndirizzoDitta"});
    texts.insert(QStringLiteral("txtComuneDitta"),
                 value("ComuneDitta") + QStringLiteral("   CAP: ") + value("CapDitta"));
    same({"ProvDitta", "TelefonoDitta", "EmailDitta", "UfficioDitta", "NumeroREADitta",
          "StatoLiquidazioneDitta", "DenominazioneCliente"});
    texts.insert(QStringLiteral("txtCognomeCliente"), value("CognomeCliente") + Blank + value("NomeCliente"));
    same({"IdCodiceCliente", "CodFiscCliente", "PaeseCliente", "CodiceDest", "PecDest", "IndirizzoCliente"});
    // The fixed pieces stay whatever the fields hold: "Roma", "RM" and "00100" give "Roma   RM
    // CAP: 00100", and three empty fields still print the caption.
    texts.insert(QStringLiteral("txtComuneCliente"), value("ComuneCliente") + QStringLiteral("   ") +
                                                         value("ProvCliente") + QStringLiteral("   CAP: ") +
                                                         value("CapCliente"));
    same({"NazioneCliente", "Causale", "Beneficiario"});
    texts.insert(QStringLiteral("txtPagamento"),
                 value("CondizioniPagamento") + QStringLiteral("   ") + value("ModalitaPagamento"));
    texts.insert(QStringLiteral("txtIBAN"),
                 value("IBAN") + QStringLiteral("  -   IMPORTO: ") + value("ImportoPagamento"));
    texts.insert(QStringLiteral("txtDDT"), QStringLiteral("Numero: ") + value("NumeroDDT") +
                                               QStringLiteral("   -   Data: ") + value("DataDDT"));
    same({"Annotazioni"});

    // Goes through all 50 rows, in use or not, giving 350 boxes. An empty right-aligned value
    // becomes a single blank.
    for (const InvoicePrintColumn& column : InvoicePrintColumns())
        for (int row = 1; row <= InvoiceRowCount; ++row) {
            const QString text = invoice.row(row).trimmed(column.column);
            texts.insert(RowComponentName(column.column, row), column.rightAligned ? text + Blank : text);
        }
    // The editor shows these totals in "lbl" components; the print's boxes carry the "txt" prefix
    // instead.
    for (const QString& total : {AllImponibileField, AllImpostaField, TotFatturaField})
        texts.insert(QStringLiteral("txt") + total, invoice.trimmed(total) + Blank);
    return texts;
}
