#pragma once

#include "DocumentRecord.h"

#include <common/Decimal.h>

#include <QString>
#include <array>
#include <optional>

// The numbers of a quote or DDT as typed, without widgets: what the calculation reads and
// writes. The window mirrors it: it reads one from its row edits, and writes the result back.
struct DocumentRow
{
    QString quantity;
    QString price;
    QString discount;
    QString amount;
    bool exempt = false;

    // A row is calculated when it has a quantity or a price; any other row counts nowhere.
    bool isUsed() const;
};

struct DocumentTotals
{
    QString taxable;
    QString tax;
    QString withVat;
    QString exempt;
    QString total;
};

struct DocumentFigures
{
    std::array<DocumentRow, DocumentRowCount> rows; // rows[0] is row 01
    QString vatRate;
    std::optional<DocumentTotals> totals; // empty until calculated
};

// A number field the calculation could not read: row 1..30, or 0 for the VAT rate.
struct UnreadableNumber
{
    int row;
    RowFamily family; // Quant, Prezzo or PercSconto; ignored for the VAT rate
    QString component() const;
    QString warning() const;
};

// The amount of one row: price times quantity less the discount percent of it, rounded half away
// from zero to 4 decimals. Rows keep this rounded amount; the totals round again to 2 decimals.
Decimal RowAmount(const Decimal& quantity, const Decimal& price, const Decimal& discountPercent);

// The calculation of a document. Each used row gets "1" for an empty quantity and "0,00" for an
// empty price, then its amount (at least two decimals shown); an empty VAT rate becomes "0". The
// totals reconcile: the taxable and exempt totals are the row amounts summed and rounded to
// 2 decimals, the tax is the rounded taxable total times the rate, rounded to 2 decimals, and the
// totals with VAT and of the document are sums of those rounded parts.
//
// A number that cannot be read stops the calculation there: the rows before it keep their new
// amounts, the failing row the defaults already written, and `totals` stays empty.
std::optional<UnreadableNumber> CalculateDocument(DocumentFigures& figures);

// A number text longer than the record field it is stored in: stored it would be cut, so Save
// refuses it instead.
struct OverlongNumber
{
    QString component;
    QString warning;
};
std::optional<OverlongNumber> FindOverlongNumber(const DocumentFigures& figures);
