#pragma once

#include "StockMovementRecord.h"

#include <common/Decimal.h>
#include <common/ListLines.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What a movement card, its lists and its summary compute, without widgets.

// The card's three number fields.
struct MovementNumbers
{
    QString costoUni;
    QString quant;
    QString costoTot;
    friend bool operator==(const MovementNumbers&, const MovementNumbers&) = default;
};

struct MovementCalculation
{
    // Empty fields filled ("0,00", "0", "0,00") and the total written in; on a fault the
    // texts handed in, so the user's input is never replaced by zeros.
    MovementNumbers numbers;
    // The card's edit that stopped the calculation ("txtCostoUni", "txtQuant").
    QString faultField;
    bool ok() const { return faultField.isEmpty(); }
};

// "Calcola": CostoTot := CostoUni x Quant, exact, rounded half away from zero to 2 decimals
// (0,335 x 3 = 1,01). The total is given however long: whether it fits its record field is the
// record's check at Save.
MovementCalculation CalculateMovementTotal(const MovementNumbers& card);
// The typed number a total too long for `fits` comes from, where its refusal sends the user (the
// total itself is worked out again by every Save), by the rule of RefusedValue.h: the unit cost
// ("txtCostoUni") when one unit already gives a total that does not fit, else the quantity
// ("txtQuant"). Empty when the card's numbers cannot be read.
QString MovementTotalSource(const MovementNumbers& card, const std::function<bool(const QString&)>& fits);
// The warning of a calculation that stopped; `unitName` is "il costo unitario" on a load,
// "il prezzo unitario" on an unload.
QString MovementCalculationFaultText(const MovementCalculation& calculation, const QString& unitName);

// Exit rule of the quantity: empty or unreadable gives "0"; a whole number stays whole
// ("007" -> "7"); a decimal quantity, which only the article picker writes, keeps up to four
// decimals, so the card records what moved the stock.
QString MovementQuantityText(const QString& text);

// Date (10), code (18), quantity (10), type (28), description (37) and the total: the line
// of the movement search, the movements to settle and the summary.
const ListLineRule& MovementListLine();

// A summary's selection: the code filter as typed and the interval's ends.
struct SummarySelection
{
    QString filter;
    QDate start;
    QDate end;
};

// Whether a record belongs to the summary: a blank filter takes every code; otherwise the code
// must be non-empty and contain the filter as typed (A-Z without case). Its date must lie in
// the interval, both ends included. Nothing for a candidate whose date is not a date, so the list
// leaves it out and says so (RecordTest), without a throw for each of a damaged year file's.
std::optional<bool> SummaryIncludes(const SummarySelection& selection, const Record& record);

class UnreadableMovement : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The sum of the listed totals, exact. add() throws UnreadableMovement, leaving the sum as it
// was, for a total that is not a number.
class MovementTotal
{
public:
    void reset() { m_total = Decimal(); }
    void add(const Record& record);
    // "€ 30,30": two to four decimals.
    QString label() const;

private:
    Decimal m_total;
};

// "Tutti gli articoli" for a blank filter, otherwise the filter trimmed.
QString SummaryFilterTitle(const QString& filter);
// "Dal   01/03/2026   al   31/03/2026".
QString SummaryIntervalText(const QString& start, const QString& end);
// The memo of the summary print: the list lines, a separator, and the interval, count and
// total under their captions.
QStringList SummaryPrintLines(const QStringList& lines, const QString& interval, const QString& count,
                              const QString& total);
