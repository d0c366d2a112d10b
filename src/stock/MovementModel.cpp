/*
 * Does the arithmetic, record selection and text building for movement cards and their summary,
 * with no access to windows. Numbers arrive as typed text, become exact decimals for the
 * calculation and go back to text through the shared normaliser. Bad input is reported in three
 * ways that callers must tell apart: a fault field from the calculation, an empty optional from
 * the date test and an exception from the running total. That total carries state between calls,
 * so it has to be reset before a new listing is added up.
 */
#include "MovementModel.h"

#include <common/DateText.h>
#include <common/DecimalText.h>
#include <common/RefusedValue.h>
#include <common/TextHelpers.h>

namespace {

// Text made only of blanks counts as empty; other text comes back exactly as typed, its outer
// spaces included.
QString orDefault(const QString& text, const QString& fallback)
{
    return TrimText(text).isEmpty() ? fallback : text;
}

} // namespace

// The unit cost is read first, so when both numbers are unreadable only "txtCostoUni" is reported.
// With cost "2,50" and an empty quantity, the quantity becomes "0" and the total is zero, with no
// fault.
MovementCalculation CalculateMovementTotal(const MovementNumbers& card)
{
    MovementNumbers out{orDefault(card.costoUni, QStringLiteral("0,00")),
                        orDefault(card.quant, QStringLiteral("0")),
                        orDefault(card.costoTot, QStringLiteral("0,00"))};
    const auto cost = Decimal::fromText(out.costoUni);
    if (!cost) return {card, QStringLiteral("txtCostoUni")};
    const auto quantity = Decimal::fromText(out.quant);
    if (!quantity) return {card, QStringLiteral("txtQuant")};
    // A total too long for its record field is written all the same: Save refuses it by name, as
    // it does any number too long, and one that fits without its decimal zeros is stored so.
    out.costoTot = NormalizeDecimalValue(*cost * *quantity, 2);
    return {out, QString()};
}

QString MovementTotalSource(const MovementNumbers& card, const std::function<bool(const QString&)>& fits)
{
    ComputedValue total;
    // The lambda below reads the inputs by position, cost at 0 and quantity at 1, so this order
    // must not change on its own.
    total.inputs = {{QStringLiteral("txtCostoUni"), InputRole::Amount, card.costoUni},
                    {QStringLiteral("txtQuant"), InputRole::Quantity, card.quant}};
    total.compute = [](const std::vector<ComputedInput>& inputs) -> std::optional<QString> {
        const MovementCalculation result =
            CalculateMovementTotal({inputs[0].text, inputs[1].text, QString()});
        // An unreadable number gives no value here, which ends as the empty name returned below.
        if (!result.ok()) return std::nullopt;
        return result.numbers.costoTot;
    };
    total.fits = fits;
    return TypedValueToCorrect(total).value_or(QString());
}

QString MovementCalculationFaultText(const MovementCalculation& calculation, const QString& unitName)
{
    if (calculation.ok()) return QString();
    // The quantity brings its own feminine "indicata", while the unit name handed in must be
    // masculine to agree with " indicato".
    const QString name = calculation.faultField == u"txtQuant" ? QStringLiteral("la quantità indicata")
                                                               : unitName + QStringLiteral(" indicato");
    return QStringLiteral("Attenzione: %1 non è un numero valido.\n\r\n\rCorreggere il campo prima di "
                          "calcolare il totale o salvare la scheda.")
        .arg(name);
}

QString MovementQuantityText(const QString& text)
{
    return RoundDecimalText(text, QStringLiteral("0"), true);
}

// Built once and shared by reference. Captions (40) and column widths (103) put 143 characters
// ahead of the total, which comes last because it alone has no width.
const ListLineRule& MovementListLine()
{
    static const ListLineRule rule = {
        ListPiece::fixed(QStringLiteral("Data: ")),    ListPiece::column({QStringLiteral("Data")}, 10),
        ListPiece::fixed(QStringLiteral("  Cod. ")),   ListPiece::column({QStringLiteral("Codice")}, 18),
        ListPiece::fixed(QStringLiteral("  Quant. ")), ListPiece::column({QStringLiteral("Quant")}, 10),
        ListPiece::fixed(QStringLiteral("  Tipo ")),   ListPiece::column({QStringLiteral("Tipologia")}, 28),
        ListPiece::fixed(QStringLiteral("  ")),        ListPiece::column({QStringLiteral("Descrizione")}, 37),
        ListPiece::fixed(QStringLiteral("  Tot. € ")), ListPiece::last({QStringLiteral("CostoTot")}),
    };
    return rule;
}

std::optional<bool> SummaryIncludes(const SummarySelection& selection, const Record& record)
{
    // The code is tested before the date, so a card of another article with a damaged date is
    // simply not part of the summary, rather than reported as left out. With filter "ab", code
    // "XAB1" passes and goes on to the date test, while "XA1" stops here.
    if (!IsBlankCriterion(selection.filter)) {
        const QString code = record.text(QStringLiteral("Codice"));
        if (code.isEmpty() || !ContainsFolded(code, selection.filter)) return false;
    }
    const QDate date = ParseDateText(record.text(QStringLiteral("Data")));
    if (!date.isValid()) return std::nullopt;
    // If the start lies after the end, no date can satisfy both comparisons and the summary is
    // empty.
    return selection.start <= date && date <= selection.end;
}

void MovementTotal::add(const Record& record)
{
    // Parsing is finished before the sum is touched, which is what keeps the sum intact when this
    // throws.
    const auto value = Decimal::fromText(record.text(QStringLiteral("CostoTot")));
    if (!value) throw UnreadableMovement("movement total not readable");
    m_total += *value;
}

QString MovementTotal::label() const
{
    return QStringLiteral("€ ") + NormalizeDecimalValue(m_total, 4);
}

QString SummaryFilterTitle(const QString& filter)
{
    return IsBlankCriterion(filter) ? QStringLiteral("Tutti gli articoli") : TrimText(filter);
}

QString SummaryIntervalText(const QString& start, const QString& end)
{
    return QStringLiteral("Dal   ") + TrimText(start) + QStringLiteral("   al   ") + TrimText(end);
}

// Captions are padded to 27 characters so the values line up: the longest, "INTERVALLO
// SELEZIONATO:", has 23 and gets four spaces. The list lines come first and unchanged.
QStringList SummaryPrintLines(const QStringList& lines, const QString& interval, const QString& count,
                              const QString& total)
{
    QStringList memo = lines;
    memo << QStringLiteral("- - - - - - - - - - - - - - - -")
         << QStringLiteral("INTERVALLO SELEZIONATO:").leftJustified(27) + TrimText(interval)
         << QStringLiteral("NUMERO OPERAZIONI:").leftJustified(27) + TrimText(count)
         << QStringLiteral("IMPORTO TOTALE:").leftJustified(27) + TrimText(total);
    return memo;
}
