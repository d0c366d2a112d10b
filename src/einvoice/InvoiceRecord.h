#pragma once

#include <common/RecordFile.h>
#include <common/RecordLayout.h>

#include <QString>
#include <QStringList>
#include <span>

// The invoice archive: one record of 23390 bytes per saved invoice, 480 texts and 7 yes/no
// flags, in nine groups: header, seller, buyer, other data, rows, totals, summary texts, flags,
// attachments. Every editor component that is stored is named after its field: "txt" + field
// for the edits, "lbl" + field for the totals and attachments, the field itself for the
// summary texts.
inline const QString InvoiceFileName = QStringLiteral("Archivio_Fatture.sdi");
inline constexpr int InvoiceRecordSize = 23390;
inline constexpr int InvoiceRowCount = 50;
inline constexpr int InvoiceRowsPerPage = 10;

enum class InvoiceGroup
{
    Header,
    Seller,
    Buyer,
    Other
};

// A single text field of the header, seller, buyer and other-data groups; its component is
// "txt" + name.
struct InvoiceField
{
    QString name;
    int capacity;
    InvoiceGroup group;
    QString numberCaption = {}; // a number field as the user knows it; empty for a text field
};
// The 44 single fields in record order.
std::span<const InvoiceField> InvoiceFields();

// The eight row families, each stored whole (rows 01 to 50) before the next. Member NN of
// family "Quant" is the field "Quant" + NN and the component "txtQuant" + NN.
enum class RowColumn
{
    Quant,
    DescBene,
    PrezzoUni,
    PercSconto,
    Imponibile,
    PercIva,
    Esenz,
    PrezzoTot
};
inline constexpr int RowColumnCount = 8;
struct RowColumnInfo
{
    RowColumn column;
    QString stem; // record field stem; the component stem is "txt" + stem
    int capacity;
    QString numberCaption = {}; // a number column as the user knows it; empty for a text column
    bool amount = false;        // of money: rounded to the decimals that fit by less than a cent
};
std::span<const RowColumnInfo> InvoiceRowFamilies();
const RowColumnInfo& InvoiceRowFamily(RowColumn column);
QString RowFieldName(RowColumn column, int row);     // "Quant07"
QString RowComponentName(RowColumn column, int row); // "txtQuant07"
// The row page (1 to 5) that shows row 1 to 50.
inline int RowPageOf(int row)
{
    return (row - 1) / InvoiceRowsPerPage + 1;
}

// The invoice totals, stored from the labels "lbl" + name.
inline const QString AllImponibileField = QStringLiteral("AllImponibile");
inline const QString AllImpostaField = QStringLiteral("AllImposta");
inline const QString TotFatturaField = QStringLiteral("TotFattura");

// The 27 texts the user types into the VAT summary: the chargeability of each rate line
// ("RepEsigibilita01".."03"), the legal reference of each rate line ("RepRife01".."03") and of
// each nature line ("RepRife" + nature tag). Component and field share the name.
QString ChargeabilityField(int rateLine); // 1 to 3
QString RateReferenceField(int rateLine); // 1 to 3
QString NaturaReferenceField(int natura); // index into NaturaCodes()
QStringList SummaryTextFields();          // the 27, in record order

// The seven flags: each pair is written from one choice of the editor, its second flag as the
// opposite of its first.
inline const QString XmlDenominazioneDittaFlag = QStringLiteral("XmlDenominazioneDitta");
inline const QString XmlCognomeDittaFlag = QStringLiteral("XmlCognomeDitta");
inline const QString XmlDenominazioneClienteFlag = QStringLiteral("XmlDenominazioneCliente");
inline const QString XmlCognomeClienteFlag = QStringLiteral("XmlCognomeCliente");
inline const QString XmlCodiceDestFlag = QStringLiteral("XmlCodiceDest");
inline const QString XmlPecDestFlag = QStringLiteral("XmlPecDest");
inline const QString SaldataFlag = QStringLiteral("Saldata");

const RecordLayout& InvoiceLayout();

// The archive in the program folder.
QString InvoiceFilePath();
// The archive as a record file; created empty by its first write.
RecordFile InvoiceFile(const QString& path = InvoiceFilePath());
