/*
 * Describes the invoice record: tables of fields and row families, the rules that build field
 * names, and the layout assembled from them. InvoiceLayout adds the fields group by group, and
 * that sequence is the order of the record. The same tables also feed the editor's bindings, so a
 * change to a name or an order reaches both the archive and the screen. Layout and archive file
 * take their record length from one constant.
 */
#include "InvoiceRecord.h"

#include "NaturaCodes.h"

#include <common/AppContext.h>

#include <array>

std::span<const InvoiceField> InvoiceFields()
{
    using enum InvoiceGroup;
    // The order and capacities shape the stored record: inserting, moving or resizing an entry
    // shifts the fields after it, and archives already written no longer match. The array size
    // must follow the number of entries, since too few would leave blank fields at the end. Seller
    // and buyer capacities differ, as with 11 and 28 for the IdCodice fields.
    static const std::array<InvoiceField, 44> fields = {{
        {"TipoDocumento", 250, Header},
        {"Numero", 10, Header, QStringLiteral("Numero")},
        {"Data", 10, Header},
        {"Divisa", 50, Header},
        {"DenominazioneDitta", 80, Seller},
        {"CognomeDitta", 60, Seller},
        {"NomeDitta", 60, Seller},
        {"IdCodiceDitta", 11, Seller},
        {"CodFiscDitta", 16, Seller},
        {"RegimeFiscaleDitta", 50, Seller},
        {"IndirizzoDitta", 60, Seller},
        {"ComuneDitta", 60, Seller},
        {"CapDitta", 5, Seller},
        {"ProvDitta", 60, Seller},
        {"TelefonoDitta", 12, Seller},
        {"EmailDitta", 120, Seller},
        {"UfficioDitta", 60, Seller},
        {"NumeroREADitta", 20, Seller},
        {"CapitaleSociale", 15, Seller, QStringLiteral("Capitale sociale")},
        {"SocioUnico", 30, Seller},
        {"StatoLiquidazioneDitta", 120, Seller},
        {"DenominazioneCliente", 80, Buyer},
        {"CognomeCliente", 60, Buyer},
        {"NomeCliente", 60, Buyer},
        {"IdCodiceCliente", 28, Buyer},
        {"CodFiscCliente", 16, Buyer},
        {"PaeseCliente", 50, Buyer},
        {"CodiceDest", 7, Buyer},
        {"PecDest", 250, Buyer},
        {"IndirizzoCliente", 60, Buyer},
        {"ComuneCliente", 60, Buyer},
        {"CapCliente", 5, Buyer},
        {"ProvCliente", 2, Buyer},
        {"NazioneCliente", 50, Buyer},
        {"Causale", 200, Other},
        {"ImportoBollo", 15, Other, QStringLiteral("Importo bollo virtuale")},
        {"Beneficiario", 200, Other},
        {"CondizioniPagamento", 50, Other},
        {"ModalitaPagamento", 120, Other},
        {"ImportoPagamento", 15, Other, QStringLiteral("Importo del pagamento")},
        {"IBAN", 27, Other},
        {"NumeroDDT", 20, Other},
        {"DataDDT", 10, Other},
        {"Annotazioni", 250, Other},
    }};
    return fields;
}

// Entries must stand in the order of RowColumn, because InvoiceRowFamily uses the enum value as an
// index. The capacities of one row add up to 320, so the 50 rows take 16000 characters of the
// record.
std::span<const RowColumnInfo> InvoiceRowFamilies()
{
    using enum RowColumn;
    static const std::array<RowColumnInfo, RowColumnCount> families = {{
        {Quant, "Quant", 8, QStringLiteral("Quant.")},
        {DescBene, "DescBene", 250},
        {PrezzoUni, "PrezzoUni", 15, QStringLiteral("Prezzo unitario"), true},
        {PercSconto, "PercSconto", 8, QStringLiteral("% Sc.")},
        {Imponibile, "Imponibile", 15, QStringLiteral("Imponibile"), true},
        {PercIva, "PercIva", 5, QStringLiteral("% IVA")},
        {Esenz, "Esenz", 4},
        {PrezzoTot, "PrezzoTot", 15, QStringLiteral("Prezzo totale"), true},
    }};
    return families;
}

const RowColumnInfo& InvoiceRowFamily(RowColumn column)
{
    return InvoiceRowFamilies()[static_cast<size_t>(column)];
}

QString RowFieldName(RowColumn column, int row)
{
    return NumberedName(InvoiceRowFamily(column).stem, row);
}

QString RowComponentName(RowColumn column, int row)
{
    return QStringLiteral("txt") + RowFieldName(column, row);
}

QString ChargeabilityField(int rateLine)
{
    return NumberedName(QStringLiteral("RepEsigibilita"), rateLine);
}

QString RateReferenceField(int rateLine)
{
    return NumberedName(QStringLiteral("RepRife"), rateLine);
}

// The index counts from 0, unlike the rate lines, which count from 1. The tag is appended as it
// stands, without a number from NumberedName.
QString NaturaReferenceField(int natura)
{
    return QStringLiteral("RepRife") + NaturaCodes()[static_cast<size_t>(natura)].tag;
}

// Lists three chargeabilities, three rate references, then the nature references. InvoiceLayout
// adds the same fields in the same order by its own calls, so the two must be changed together.
QStringList SummaryTextFields()
{
    QStringList fields;
    for (int k = 1; k <= 3; ++k)
        fields << ChargeabilityField(k);
    for (int k = 1; k <= 3; ++k)
        fields << RateReferenceField(k);
    for (int n = 0; n < NaturaCount; ++n)
        fields << NaturaReferenceField(n);
    return fields;
}

const RecordLayout& InvoiceLayout()
{
    // Built on the first call and then shared by every record, so the layout cannot change during
    // a run.
    static const RecordLayout layout = [] {
        LayoutFields fields;
        for (const InvoiceField& field : InvoiceFields())
            if (field.numberCaption.isEmpty())
                fields.text(field.name, field.capacity);
            else
                fields.number(field.name, field.capacity, field.numberCaption);
        // Each family is added whole, so Quant01 to Quant50 come before DescBene01.
        for (const RowColumnInfo& family : InvoiceRowFamilies())
            if (family.numberCaption.isEmpty())
                fields.numbered(family.stem, InvoiceRowCount, family.capacity);
            else
                fields.numberedNumbers(family.stem, InvoiceRowCount, family.capacity,
                                       family.numberCaption + QStringLiteral(" della linea %1"), family.amount);
        fields.amount(AllImponibileField, 15, QStringLiteral("Totale imponibile"))
            .amount(AllImpostaField, 15, QStringLiteral("Totale imposta"))
            .amount(TotFatturaField, 15, QStringLiteral("Totale fattura"));
        fields.numbered(QStringLiteral("RepEsigibilita"), 3, 50).numbered(QStringLiteral("RepRife"), 3, 100);
        for (int n = 0; n < NaturaCount; ++n)
            fields.text(NaturaReferenceField(n), 100);
        // Added one by one in the order of InvoiceChoice. The model reads and writes them by name,
        // so here the order matters only to the record.
        for (const QString& flag :
             {XmlDenominazioneDittaFlag, XmlCognomeDittaFlag, XmlDenominazioneClienteFlag,
              XmlCognomeClienteFlag, XmlCodiceDestFlag, XmlPecDestFlag, SaldataFlag})
            fields.flag(flag);
        fields.attachments();
        return RecordLayout(fields.take(), InvoiceRecordSize);
    }();
    return layout;
}

QString InvoiceFilePath()
{
    return AppContext::filePath(InvoiceFileName);
}

RecordFile InvoiceFile(const QString& path)
{
    // The same size is given to InvoiceLayout, which keeps the file's record length and the layout
    // in step.
    return RecordFile(path, InvoiceRecordSize);
}
