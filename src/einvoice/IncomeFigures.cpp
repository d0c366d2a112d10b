#include "IncomeFigures.h"

#include "InvoiceRecord.h"

#include <common/DateText.h>
#include <common/DecimalText.h>
#include <common/ListLines.h>
#include <common/MonthNames.h>
#include <common/TextHelpers.h>

namespace {

// The colour of each month's bar or slice, January first.
constexpr std::array<quint32, 12> MonthColours = {
    0xFFFF0000, 0xFF0000FF, 0xFFFFE4C4, 0xFFFF00FF, 0xFFC0DCC0, 0xFFFFFF00,
    0xFF00FF00, 0xFFC0C0C0, 0xFFF0FBFF, 0xFF87CEEB, 0xFF800000, 0xFF008000,
};

// The invoice fields read for every invoice of the archive, found once.
int dateField()
{
    static const int index = InvoiceLayout().indexOf(QStringLiteral("Data"));
    return index;
}

int totalField()
{
    static const int index = InvoiceLayout().indexOf(TotFatturaField);
    return index;
}

std::vector<ListCriterionValue> incomeFilters(const IncomeSelection& selection)
{
    return {{QStringLiteral("CodFiscCliente"), selection.codFiscCliente},
            {QStringLiteral("DescBene01"), selection.descBene01}};
}

// The date of an invoice, read as the summary and the chart both read it. Throws for a text that
// is no date: nobody can tell where the invoice belongs.
QDate invoiceDate(const Record& invoice)
{
    const QDate date = ParseDateText(invoice.text(dateField()));
    if (!date.isValid()) throw UnreadableInvoice("invoice date not readable");
    return date;
}

// 1..12 for the month of the invoice's date in `year` (four digits); 0 for another year.
int monthIn(const Record& invoice, const QString& year)
{
    const QDate date = invoiceDate(invoice);
    bool isNumber = false;
    const int wanted = TrimText(year).toInt(&isNumber);
    return isNumber && date.year() == wanted ? date.month() : 0;
}

Decimal invoiceTotal(const Record& invoice)
{
    const auto total = Decimal::fromText(invoice.text(totalField()));
    if (!total) throw UnreadableInvoice("invoice total not readable");
    return *total;
}

} // namespace

int IncomeFilterCount(const IncomeSelection& selection)
{
    return CountFilledCriteria(incomeFilters(selection));
}

IncomeSummaryTest::IncomeSummaryTest(const IncomeSelection& selection)
    : m_filters(InvoiceLayout(), incomeFilters(selection)), m_start(selection.start), m_end(selection.end)
{
}

bool IncomeSummaryTest::includes(const Record& invoice) const
{
    if (!m_filters.matches(invoice.bytes().constData())) return false;
    // An invoice saved before its totals were computed has nothing to add.
    if (invoice.text(totalField()).isEmpty()) return false;
    const QDate date = invoiceDate(invoice);
    return date >= m_start && date <= m_end;
}

void IncomeTotal::add(const Record& invoice)
{
    m_total += invoiceTotal(invoice);
}

QString IncomeTotal::label() const
{
    return NormalizeDecimalValue(m_total, 4);
}

QString IncomeFilterTitle(const QString& codFiscCliente)
{
    return IsBlankCriterion(codFiscCliente) ? QStringLiteral("- - -") : TrimText(codFiscCliente);
}

QString UnreadableInvoicesText(int skipped, const QString& where)
{
    if (skipped <= 0) return {};
    if (skipped == 1)
        return QStringLiteral(
                   "Attenzione: 1 fattura dell'archivio non è leggibile (data o importo totale) e non "
                   "compare ") +
               where + u'.';
    return QStringLiteral("Attenzione: %1 fatture dell'archivio non sono leggibili (data o importo totale) e "
                          "non compaiono ")
               .arg(skipped) +
           where + u'.';
}

QStringList IncomePrintLines(const QStringList& lines, const QString& interval, const QString& total,
                             int skipped)
{
    QStringList result = lines;
    result << QStringLiteral("- - - - - - - - - - - - - - - -")
           << QStringLiteral("INTERVALLO SELEZIONATO:    ") + TrimText(interval)
           << QStringLiteral("TOTALE IMPORTI INCASSATI:  € ") + TrimText(total);
    // A total that leaves invoices out says so on paper too.
    if (skipped > 0) result << UnreadableInvoicesText(skipped, QStringLiteral("nel riepilogo"));
    return result;
}

void MonthlyIncome::add(const Record& invoice, const QString& year)
{
    const int month = monthIn(invoice, year);
    if (month == 0) return;
    sums[static_cast<size_t>(month - 1)] += invoiceTotal(invoice);
}

std::vector<MonthPoint> MonthlyIncome::points() const
{
    std::vector<MonthPoint> result;
    for (int month = 1; month <= 12; ++month) {
        const auto index = static_cast<size_t>(month - 1);
        result.push_back({MonthName(month), MonthColours[index], sums[index].rounded(0)});
    }
    return result;
}

QString PieLeftOutText(const std::vector<MonthPoint>& points)
{
    QStringList months;
    for (const MonthPoint& point : points)
        if (point.value.isNegative()) months << point.label + u' ' + point.text();
    if (months.isEmpty()) return {};
    return QStringLiteral("Mesi esclusi (saldo negativo): ") + months.join(QStringLiteral("; "));
}

MonthlyIncome ReadMonthlyIncome(const QString& path, const QString& year)
{
    MonthlyIncome income;
    // The list reader walks the archive and counts what it cannot read; no line is kept.
    ListQuery query;
    query.path = path;
    query.layout = &InvoiceLayout();
    query.accept = [&](const Record& invoice) {
        income.add(invoice, year);
        return false;
    };
    income.skipped = RunListQuery(query).skipped;
    return income;
}

std::optional<int> CopiesAnswer(const QString& answer)
{
    if (TrimText(answer).isEmpty() || !IsAllDigits(answer)) return 1;
    bool fits = false;
    const int copies = answer.toInt(&fits);
    if (!fits) return std::nullopt;
    return copies;
}

QString CopiesTooManyText()
{
    return QStringLiteral("Attenzione: il numero di copie indicato è troppo grande.");
}
