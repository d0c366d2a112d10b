#include "InvoiceLists.h"

#include "InvoiceRecord.h"

const ListLineRule& InvoiceListLineRule()
{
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
    return record.text(SaldataFlag) == FlagNo;
}

namespace {

// The transport document always shows its two fixed pieces, also without number and date.
ExportColumn transportDocumentColumn()
{
    ExportColumn column;
    column.title = QStringLiteral("Estremi documento di trasporto");
    column.width = 300;
    column.value = [](const Record& record) {
        return QStringLiteral("DDT n. ") + record.text(QStringLiteral("NumeroDDT")) +
               QStringLiteral(" del ") + record.text(QStringLiteral("DataDDT"));
    };
    return column;
}

} // namespace

const std::vector<ExportColumn>& InvoiceExportColumns()
{
    static const std::vector<ExportColumn> columns{
        FieldColumn(QStringLiteral("Tipo documento"), 250, QStringLiteral("TipoDocumento")),
        FieldColumn(QStringLiteral("Numero documento"), 200, QStringLiteral("Numero")),
        FieldColumn(QStringLiteral("Data emissione"), 150, QStringLiteral("Data")),
        FieldColumn(QStringLiteral("Divisa"), 250, QStringLiteral("Divisa")),
        FieldColumn(QStringLiteral("Denominazione Ditta cliente"), 250,
                    QStringLiteral("DenominazioneCliente")),
        FieldColumn(QStringLiteral("Cognome"), 250, QStringLiteral("CognomeCliente")),
        FieldColumn(QStringLiteral("Nome"), 250, QStringLiteral("NomeCliente")),
        FieldColumn(QStringLiteral("Partita IVA / ID fiscale estero"), 250,
                    QStringLiteral("IdCodiceCliente")),
        FieldColumn(QStringLiteral("Codice fiscale"), 200, QStringLiteral("CodFiscCliente")),
        FieldColumn(QStringLiteral("Codice Destinatario"), 180, QStringLiteral("CodiceDest")),
        FieldColumn(QStringLiteral("Indirizzo PEC Destinatario"), 250, QStringLiteral("PecDest")),
        FieldColumn(QStringLiteral("Indirizzo sede e numero civico"), 250,
                    QStringLiteral("IndirizzoCliente")),
        FieldColumn(QStringLiteral("Comune"), 250, QStringLiteral("ComuneCliente")),
        FieldColumn(QStringLiteral("CAP"), 150, QStringLiteral("CapCliente")),
        FieldColumn(QStringLiteral("Prov."), 120, QStringLiteral("ProvCliente")),
        FieldColumn(QStringLiteral("Nazione"), 250, QStringLiteral("NazioneCliente")),
        FieldColumn(QStringLiteral("Descrizione bene o servizio (linea 1)"), 400,
                    RowFieldName(RowColumn::DescBene, 1)),
        FieldColumn(QStringLiteral("Prezzo totale"), 200, RowFieldName(RowColumn::PrezzoTot, 1)),
        FieldColumn(QStringLiteral("Causale fattura"), 400, QStringLiteral("Causale")),
        FieldColumn(QStringLiteral("Beneficiario pagamento"), 400, QStringLiteral("Beneficiario")),
        transportDocumentColumn(),
        FieldColumn(QStringLiteral("Annotazioni personali"), 400, QStringLiteral("Annotazioni")),
        FieldColumn(QStringLiteral("Totale imponibile"), 200, AllImponibileField),
        FieldColumn(QStringLiteral("Totale imposta"), 200, AllImpostaField),
        FieldColumn(QStringLiteral("TOTALE FATTURA"), 200, TotFatturaField),
    };
    return columns;
}
