/*
 * Defines how a stored invoice appears in lists: as one line of text, as a row of export columns,
 * and as unpaid or not. The line rule and the column table are static, built on first use and then
 * shared by reference, so callers must not expect a copy of their own. Fields are named by their
 * record names, and those of the goods rows are formed with RowFieldName. Only row 1 stands for
 * the goods here, while the totals are those of the whole invoice.
 */
#include "InvoiceLists.h"

#include "InvoiceRecord.h"

const ListLineRule& InvoiceListLineRule()
{
    // The pieces are listed in the order in which they appear, with the labels as fixed pieces
    // that bring their own spaces. The total is the one field given without a width, and it closes
    // the line.
    static const ListLineRule rule{
        ListPiece::fixed(QStringLiteral("Doc. n. ")),
        ListPiece::column({QStringLiteral("Numero")}, 10),
        ListPiece::fixed(QStringLiteral("  Data: ")),
        ListPiece::column({QStringLiteral("Data")}, 10),
        ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::column({QStringLiteral("DenominazioneCliente")}, 35),
        ListPiece::fixed(QStringLiteral("  C.F. ")),
        ListPiece::column({QStringLiteral("CodFiscCliente")}, 16),
        ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::column({RowFieldName(RowColumn::DescBene, 1)}, 38),
        ListPiece::fixed(QStringLiteral("  Tot. ")),
        ListPiece::last({TotFatturaField}),
    };
    return rule;
}

QString InvoiceListLine(const Record& record)
{
    return BuildListLine(InvoiceListLineRule(), record);
}

bool IsUnpaidInvoice(const Record& record)
{
    // Only the exact FlagNo text counts as unpaid; a record whose flag holds anything else is not
    // reported as unpaid.
    return record.text(SaldataFlag) == FlagNo;
}

namespace {

// The transport document always shows its two fixed pieces, also without number and date.
ExportColumn transportDocumentColumn()
{
    // Set up by hand because its value joins two fields, where the other columns name a single
    // one.
    ExportColumn column;
    column.title = QStringLiteral("Estremi documento di trasporto");
    column.width = 300;
    // Number "12" and date "03/05/2024" give "DDT n. 12 del 03/05/2024". The closure captures
    // nothing, so it can stay in the static table and serve any record.
    column.value = [](const Record& record) {
        return QStringLiteral("DDT n. ") + record.text(QStringLiteral("NumeroDDT")) +
               QStringLiteral(" del ") + record.text(QStringLiteral("DataDDT"));
    };
    return column;
}

} // namespace

const std::vector<ExportColumn>& InvoiceExportColumns()
{
    // Each column has two separate widths, one given when it is made and one through onScreen:
    // "CAP" has 150 and 100, so changing one leaves the other as it was. "Prezzo totale" is the
    // price of row 1 alone, not to be confused with "TOTALE FATTURA", the last column.
    static const std::vector<ExportColumn> columns{
        FieldColumn(QStringLiteral("Tipo documento"), 250, QStringLiteral("TipoDocumento")).onScreen(200),
        FieldColumn(QStringLiteral("Numero documento"), 200, QStringLiteral("Numero")).onScreen(180),
        FieldColumn(QStringLiteral("Data emissione"), 150, QStringLiteral("Data")).onScreen(150),
        FieldColumn(QStringLiteral("Divisa"), 250, QStringLiteral("Divisa")).onScreen(200),
        FieldColumn(QStringLiteral("Denominazione Ditta cliente"), 250,
                    QStringLiteral("DenominazioneCliente"))
            .onScreen(300),
        FieldColumn(QStringLiteral("Cognome"), 250, QStringLiteral("CognomeCliente")).onScreen(250),
        FieldColumn(QStringLiteral("Nome"), 250, QStringLiteral("NomeCliente")).onScreen(250),
        FieldColumn(QStringLiteral("Partita IVA / ID fiscale estero"), 250, QStringLiteral("IdCodiceCliente"))
            .onScreen(250),
        FieldColumn(QStringLiteral("Codice fiscale"), 200, QStringLiteral("CodFiscCliente")).onScreen(200),
        FieldColumn(QStringLiteral("Codice Destinatario"), 180, QStringLiteral("CodiceDest")).onScreen(150),
        FieldColumn(QStringLiteral("Indirizzo PEC Destinatario"), 250, QStringLiteral("PecDest"))
            .onScreen(250),
        FieldColumn(QStringLiteral("Indirizzo sede e numero civico"), 250, QStringLiteral("IndirizzoCliente"))
            .onScreen(280),
        FieldColumn(QStringLiteral("Comune"), 250, QStringLiteral("ComuneCliente")).onScreen(250),
        FieldColumn(QStringLiteral("CAP"), 150, QStringLiteral("CapCliente")).onScreen(100),
        FieldColumn(QStringLiteral("Prov."), 120, QStringLiteral("ProvCliente")).onScreen(100),
        FieldColumn(QStringLiteral("Nazione"), 250, QStringLiteral("NazioneCliente")).onScreen(250),
        FieldColumn(QStringLiteral("Descrizione bene o servizio (linea 1)"), 400,
                    RowFieldName(RowColumn::DescBene, 1))
            .onScreen(400),
        FieldColumn(QStringLiteral("Prezzo totale"), 200, RowFieldName(RowColumn::PrezzoTot, 1))
            .onScreen(150),
        FieldColumn(QStringLiteral("Causale fattura"), 400, QStringLiteral("Causale")).onScreen(400),
        FieldColumn(QStringLiteral("Beneficiario pagamento"), 400, QStringLiteral("Beneficiario"))
            .onScreen(400),
        transportDocumentColumn().onScreen(300),
        FieldColumn(QStringLiteral("Annotazioni personali"), 400, QStringLiteral("Annotazioni"))
            .onScreen(400),
        FieldColumn(QStringLiteral("Totale imponibile"), 200, AllImponibileField).onScreen(200),
        FieldColumn(QStringLiteral("Totale imposta"), 200, AllImpostaField).onScreen(200),
        FieldColumn(QStringLiteral("TOTALE FATTURA"), 200, TotFatturaField).onScreen(200),
    };
    return columns;
}
