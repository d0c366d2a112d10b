#pragma once

#include <common/RecordLayout.h>

#include <QString>
#include <QStringList>
#include <vector>

// Quotes and DDT share one record shape: the header (number, date, issuer, customer, payment),
// the transport texts of the document kind, 30 rows stored family by family (all quantities,
// then all codes, ...), the VAT rate among the totals, the notes and one yes/no flag.
//
// Each record field is shown in the component named after it: "txt" + field for edits and
// amount labels, "mem" + field for the hidden transport labels, "chk" + field for flags.

inline constexpr int DocumentRowCount = 30;
inline constexpr int DocumentRowsPerPage = 5;
inline constexpr int DocumentPageCount = DocumentRowCount / DocumentRowsPerPage;

// The row families in stored order.
enum class RowFamily
{
    Quant,
    Codice,
    Desc,
    Prezzo,
    PercSconto,
    Importo,
    Es
};

struct RowFamilyInfo
{
    RowFamily family;
    QString stem; // field stem: "Quant" -> Quant01..Quant30
    int capacity;
    bool flag;
    QString caption; // the column as the user knows it
    bool number;     // a number field: refused, never cut, when too long
    bool amount = false; // of money: rounded to the decimals that fit by less than a cent
};

const std::vector<RowFamilyInfo>& DocumentRowFamilies();
const RowFamilyInfo& RowFamilyOf(RowFamily family);
// "Quant07", "Es30".
QString RowField(RowFamily family, int row);
// "txtQuant07", "chkEs30": the component a row field is shown in.
QString RowComponent(RowFamily family, int row);

// One transport text: its record field, capacity, and the caption it is shown and printed under.
struct TransportField
{
    QString field;
    int capacity;
    QString caption;
};

// The five totals in the order they are computed and shown.
QStringList DocumentTotalFields(); // TotImponibile, TotImposta, TotIva, TotEsente, TotFattura

// The header fields in record order (NumFatt .. Iban).
QStringList DocumentHeaderFields();

// The fields of a document kind in record order, its own transport texts in place.
std::vector<FieldSpec> DocumentFields(const std::vector<TransportField>& transport);

// The component a field of a document record is shown in.
QString DocumentComponent(const RecordLayout& layout, int field,
                          const std::vector<TransportField>& transport);
