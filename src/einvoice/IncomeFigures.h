#pragma once

#include <common/Decimal.h>
#include <common/ListLines.h>
#include <common/RecordLayout.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The figures of the income summary and of the statistics chart, without widgets. Both add the
// stored invoice totals exactly; a credit note counts like an invoice, and an invoice whose date
// or total cannot be read is left out and counted, never added as nothing.

class UnreadableInvoice : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The income summary's selection: the two filters as typed and the period, both ends included.
struct IncomeSelection
{
    QString codFiscCliente; // in CodFiscCliente
    QString descBene01;     // in DescBene01, the description of row 1
    QDate start;
    QDate end;
};

// The filters that take part (0, 1 or 2): those not blank after trimming.
int IncomeFilterCount(const IncomeSelection& selection);

// Whether an invoice belongs to the summary: every filter that takes part occurs in its field
// (as typed, A-Z without case); an invoice without a total is not listed; its date lies in the
// period. Prepared once per selection, as the search windows prepare their criteria: the
// filters are tested on the stored bytes and the fields are found once, not per invoice.
class IncomeSummaryTest
{
public:
    explicit IncomeSummaryTest(const IncomeSelection& selection);
    // `invoice`: a record of the invoice layout. Throws UnreadableInvoice for an invoice that
    // passed the filters and has a total but whose date is not a date.
    bool includes(const Record& invoice) const;

private:
    ListCriteriaTest m_filters;
    QDate m_start;
    QDate m_end;
};

// The sum of the listed totals, exact.
class IncomeTotal
{
public:
    void reset() { m_total = Decimal(); }
    // Throws UnreadableInvoice, leaving the sum as it was, for a total that is not a number.
    void add(const Record& invoice);
    // "1234,50", "100,00", "0,125": rounded to 4 decimals, at least two; "0,00" for none.
    QString label() const;

private:
    Decimal m_total;
};

// The fiscal-code filter shown above the list: trimmed, or "- - -" when blank.
QString IncomeFilterTitle(const QString& codFiscCliente);
// The warning beside a total or a chart that leaves invoices out; `where` is "nel riepilogo" or
// "nel grafico". Empty for none.
QString UnreadableInvoicesText(int skipped, const QString& where);
// The memo of the summary's print: the list lines, a separator, the period and the total, and
// the warning when invoices were left out.
QStringList IncomePrintLines(const QStringList& lines, const QString& interval, const QString& total,
                             int skipped);

// The statistics chart: the invoice totals of one calendar year added up month by month, each
// month rounded to whole euros.

// One month of the chart: its name, its colour and its rounded sum.
struct MonthPoint
{
    QString label;                                  // "Marzo"
    quint32 rgb;                                    // opaque 0xAARRGGBB, the month's colour
    Decimal value;                                  // whole euros
    QString text() const { return value.toText(); } // "101"
};

struct MonthlyIncome
{
    std::array<Decimal, 12> sums; // January first, exact; points() rounds them
    int skipped = 0;              // invoices left out because their date or total cannot be read

    // Adds an invoice of the archive. Only its date and total are read; the document type plays
    // no part, so a credit note counts like an invoice. An invoice of another year is passed
    // over and its total never read. Throws UnreadableInvoice, changing nothing, for an invoice
    // whose date the income summary cannot read either (empty, "31/02/2023": its month cannot
    // be told), or which lies in `year` and whose total is not a number (empty included).
    void add(const Record& invoice, const QString& year);
    // The twelve points in month order, each sum rounded to 0 decimals (1234,50 gives 1235).
    std::vector<MonthPoint> points() const;
};

// What a pie of `points` leaves out: a month below zero cannot be a slice, so the pie shares out
// only the months above it. "Mesi esclusi (saldo negativo): Marzo -120; Luglio -36", the months'
// figures in whole euros, as every figure of the chart; empty when no month is below zero.
QString PieLeftOutText(const std::vector<MonthPoint>& points);

// Reads the invoice archive at `path` (empty when missing) for the year as typed
// (four digits). Unreadable invoices are left out and counted in `skipped`. Throws
// ArchiveError when the archive cannot be opened.
MonthlyIncome ReadMonthlyIncome(const QString& path, const QString& year);

// The number of copies typed into the print's copies question: a blank answer, or one holding
// anything but digits (a space before or after them included), gives 1; "003" gives 3. Nothing
// when the number is too big for a copy count.
std::optional<int> CopiesAnswer(const QString& answer);
// The warning for a copy count that is too big.
QString CopiesTooManyText();
