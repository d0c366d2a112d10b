/*
 * Calculates a document from the texts typed into it and finds the numbers too long to store.
 * CalculateDocument works in place: it fills in defaults, parses the texts, adds up decimal values
 * and writes the results back as text. It stops at the first text it cannot read and returns its
 * position, from which UnreadableNumber derives the component and the warning. FindOverlongNumber
 * checks the texts as they stand, so computed amounts and totals are covered only once a
 * calculation has written them. Row numbers handed out start at 1, array indexes at 0.
 */
#include "DocumentFigures.h"

#include <common/DecimalText.h>
#include <common/TextHelpers.h>

namespace {

QString familyCaption(RowFamily family)
{
    switch (family) {
    case RowFamily::Quant:
        return QStringLiteral("Quant.");
    case RowFamily::Codice:
        return QStringLiteral("Codice articolo");
    case RowFamily::Desc:
        return QStringLiteral("Descrizione");
    case RowFamily::Prezzo:
        return QStringLiteral("Prezzo");
    case RowFamily::PercSconto:
        return QStringLiteral("% Sc.");
    case RowFamily::Importo:
        return QStringLiteral("Importo tot.");
    case RowFamily::Es:
        return QStringLiteral("Es.");
    }
    return {};
}

// Blank text never gets here: CalculateDocument first replaces it with a default or, for the
// discount, skips the call.
std::optional<Decimal> read(const QString& text)
{
    return Decimal::fromText(TrimText(text));
}

} // namespace

// Spaces count as empty, and a discount, an amount or the exempt flag alone does not make a row
// used.
bool DocumentRow::isUsed() const
{
    return !TrimText(quantity).isEmpty() || !TrimText(price).isEmpty();
}

QString UnreadableNumber::component() const
{
    return row == 0 ? QStringLiteral("txtPercIva") : RowComponent(family, row);
}

QString UnreadableNumber::warning() const
{
    const QString where = row == 0 ? QStringLiteral("IVA")
                                   : QStringLiteral("%1 della riga %2").arg(familyCaption(family)).arg(row);
    return QStringLiteral("Attenzione: il campo %1 non contiene un numero valido.\n\r\n\r"
                          "Correggere il valore per poter calcolare i totali del documento.")
        .arg(where);
}

// Rounds once, at the end: 3 at 1.2345 less 10% is 3.7035 - 0.37035 = 3.33315, which gives 3.3332.
Decimal RowAmount(const Decimal& quantity, const Decimal& price, const Decimal& discountPercent)
{
    const Decimal gross = price * quantity;
    return (gross - gross * discountPercent / Decimal(100)).rounded(4);
}

std::optional<UnreadableNumber> CalculateDocument(DocumentFigures& figures)
{
    // Cleared first, so that every early return below leaves the totals empty.
    figures.totals.reset();
    Decimal taxableSum;
    Decimal exemptSum;
    for (int index = 0; index < DocumentRowCount; ++index) {
        DocumentRow& row = figures.rows[static_cast<size_t>(index)];
        if (!row.isUsed()) continue;
        // In a used row at most one of these two is blank: a price alone counts as one piece, a
        // quantity alone gives a zero amount.
        if (TrimText(row.quantity).isEmpty()) row.quantity = QStringLiteral("1");
        if (TrimText(row.price).isEmpty()) row.price = QStringLiteral("0,00");
        // Stays zero for a blank discount, whose text, unlike quantity and price, is left blank.
        Decimal discount;
        if (!TrimText(row.discount).isEmpty()) {
            // The discount is read before the price and the quantity, so it is the one reported
            // when several fields of a row are unreadable.
            const auto value = read(row.discount);
            if (!value) return UnreadableNumber{index + 1, RowFamily::PercSconto};
            discount = *value;
        }
        const auto price = read(row.price);
        if (!price) return UnreadableNumber{index + 1, RowFamily::Prezzo};
        const auto quantity = read(row.quantity);
        if (!quantity) return UnreadableNumber{index + 1, RowFamily::Quant};
        const Decimal amount = RowAmount(*quantity, *price, discount);
        // The sums take the rounded decimal, not the text, so they agree with the amounts shown in
        // the rows.
        row.amount = NormalizeDecimalValue(amount, 4);
        (row.exempt ? exemptSum : taxableSum) += amount;
    }
    if (TrimText(figures.vatRate).isEmpty()) figures.vatRate = QStringLiteral("0");
    const auto rate = read(figures.vatRate);
    // Row 0 marks the VAT rate; the family is only a filler.
    if (!rate) return UnreadableNumber{0, RowFamily::Quant};

    // Row amounts adding up to 100.0333 at 22% give 100.03 taxable, 22.01 tax and 122.04 with VAT;
    // with 5.00 exempt the total is 127.04.
    const Decimal taxable = taxableSum.rounded(2);
    const Decimal tax = (taxable * *rate / Decimal(100)).rounded(2);
    const Decimal withVat = taxable + tax;
    const Decimal exempt = exemptSum.rounded(2);
    // The order must follow the members of DocumentTotals: all are strings, so a swap would still
    // compile.
    figures.totals = DocumentTotals{NormalizeDecimalValue(taxable, 2), NormalizeDecimalValue(tax, 2),
                                    NormalizeDecimalValue(withVat, 2), NormalizeDecimalValue(exempt, 2),
                                    NormalizeDecimalValue(withVat + exempt, 2)};
    return std::nullopt;
}

std::optional<OverlongNumber> FindOverlongNumber(const DocumentFigures& figures)
{
    // A text of exactly the capacity passes: with 10, "1234567,89" fits and "12345678,90" does
    // not.
    auto overlong = [](const QString& text, int capacity) { return TrimText(text).size() > capacity; };
    auto message = [](const QString& where, const QString& text, int capacity) {
        return QStringLiteral(
                   "Attenzione: il valore %1 del campo %2 supera i %3 caratteri che l'archivio può "
                   "contenere.\n\r\n\rCorreggere il valore per poter salvare la scheda.")
            .arg(TrimText(text), where)
            .arg(capacity);
    };
    // Unused rows are checked too, since their texts are also stored.
    for (int row = 1; row <= DocumentRowCount; ++row) {
        const DocumentRow& values = figures.rows[static_cast<size_t>(row - 1)];
        const std::pair<RowFamily, const QString*> numbers[] = {{RowFamily::Quant, &values.quantity},
                                                                {RowFamily::Prezzo, &values.price},
                                                                {RowFamily::PercSconto, &values.discount},
                                                                {RowFamily::Importo, &values.amount}};
        for (const auto& [family, text] : numbers) {
            const int capacity = RowFamilyOf(family).capacity;
            if (overlong(*text, capacity))
                return OverlongNumber{
                    RowComponent(family, row),
                    message(QStringLiteral("%1 della riga %2").arg(familyCaption(family)).arg(row), *text,
                            capacity)};
        }
    }
    if (overlong(figures.vatRate, 10))
        return OverlongNumber{QStringLiteral("txtPercIva"),
                              message(QStringLiteral("IVA"), figures.vatRate, 10)};
    if (figures.totals) {
        const std::pair<QString, const QString*> totals[] = {
            {QStringLiteral("Tot. imponibile"), &figures.totals->taxable},
            {QStringLiteral("Tot. imposta"), &figures.totals->tax},
            {QStringLiteral("Tot. IVA inclusa"), &figures.totals->withVat},
            {QStringLiteral("Tot. esente"), &figures.totals->exempt},
            {QStringLiteral("Totale"), &figures.totals->total}};
        // Names and values are paired by index, so DocumentTotalFields must keep the order of the
        // list above.
        const QStringList components = DocumentTotalFields();
        for (int i = 0; i < 5; ++i)
            if (overlong(*totals[i].second, 10))
                return OverlongNumber{QStringLiteral("txt") + components[i],
                                      message(totals[i].first, *totals[i].second, 10)};
    }
    return std::nullopt;
}
