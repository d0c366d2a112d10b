/*
 * Parses an invoice in one pass, collecting row totals by rate and the summary lines, and compares
 * the two once the whole document has been read. Element texts gather in a map under their local
 * name, and the closing tag of a row or summary block turns them into decimals. Rows and summary
 * lines meet through a shared text key, so their order in the document does not matter. Problems
 * accumulate instead of ending the check, except that a document that is not well-formed returns
 * that error alone.
 */
#include "AgencyArithmetic.h"

#include <common/Decimal.h>

#include <QXmlStreamReader>
#include <map>
#include <optional>

namespace {

// The XML writes "22.00", so the point becomes a comma before parsing. The result is empty when
// the text is no number.
std::optional<Decimal> number(const QString& text)
{
    QString comma = text;
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    return Decimal::fromText(comma);
}

// Rows and lines are matched by the numeric rate and, at a zero rate, the Natura code.
QString key(const Decimal& rate, const QString& natura)
{
    // Two fixed decimals give 22 and 22.00 one key. A Natura found beside a rate above zero is
    // ignored, so it cannot split the group.
    return rate.toFixed(2) + QLatin1Char('/') + (rate.isZero() ? natura : QString());
}

struct Line
{
    Decimal rate;
    QString natura;
    Decimal taxable;
    Decimal tax;
};

} // namespace

QStringList ArithmeticProblems(const QByteArray& document)
{
    QStringList problems;
    std::map<QString, Decimal> rowSums;
    std::vector<Line> lines;
    std::optional<Decimal> documentTotal;

    QXmlStreamReader reader(document);
    QStringList path;
    std::map<QString, QString> fields;
    // A missing element reads as an empty text and is reported the same way as a malformed one.
    // The default value returned then lets the pass go on.
    auto read = [&](const QString& name) -> Decimal {
        const std::optional<Decimal> value = number(fields[name]);
        if (!value) problems << QStringLiteral("%1 is not a number: \"%2\"").arg(name, fields[name]);
        return value.value_or(Decimal());
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path << reader.name().toString();
            // Texts are appended below, so without this a second row's rate would read
            // "22.0010.00", and a Natura would carry over to rows that have none.
            if (path.last() == QLatin1String("DettaglioLinee") ||
                path.last() == QLatin1String("DatiRiepilogo"))
                fields.clear();
        } else if (reader.isCharacters() && !path.isEmpty()) {
            // Appends because the reader may deliver the text of one element in several pieces.
            fields[path.last()] += reader.text().toString();
        } else if (reader.isEndElement()) {
            const QString name = path.takeLast();
            if (name == QLatin1String("ImportoTotaleDocumento")) {
                documentTotal = number(fields[name]);
            } else if (name == QLatin1String("DettaglioLinee")) {
                rowSums[key(read(QStringLiteral("AliquotaIVA")), fields[QStringLiteral("Natura")])] +=
                    read(QStringLiteral("PrezzoTotale"));
            } else if (name == QLatin1String("DatiRiepilogo")) {
                lines.push_back({read(QStringLiteral("AliquotaIVA")), fields[QStringLiteral("Natura")],
                                 read(QStringLiteral("ImponibileImporto")), read(QStringLiteral("Imposta"))});
            }
        }
    }
    if (reader.hasError()) return {QStringLiteral("not well-formed: ") + reader.errorString()};

    Decimal taxableSum;
    Decimal taxSum;
    std::map<QString, int> lineCount;
    for (const Line& line : lines) {
        const QString lineKey = key(line.rate, line.natura);
        ++lineCount[lineKey];
        taxableSum += line.taxable;
        taxSum += line.tax;
        // Row sums keep their decimals until this comparison: two rows of 1,004 make 2,008 and
        // round to 2,01, where rounding them one by one would give 2,00.
        const auto rows = rowSums.find(lineKey);
        if (rows == rowSums.end()) {
            problems << QStringLiteral("summary line %1 has no row").arg(lineKey);
        } else if (line.taxable != rows->second.rounded(2)) {
            problems << QStringLiteral("summary line %1: ImponibileImporto %2, rows sum to %3")
                            .arg(lineKey, line.taxable.toText(), rows->second.toText());
        }
        // For example 10,03 at 22 gives 2,2066, so 2,21 is expected and 2,20 to 2,22 pass.
        const Decimal expectedTax = (line.taxable * line.rate / Decimal(100)).rounded(2);
        Decimal difference = line.tax - expectedTax;
        if (difference.isNegative()) difference = -difference;
        if (difference > *Decimal::fromText(QStringLiteral("0,01")))
            problems << QStringLiteral("summary line %1: Imposta %2, expected %3")
                            .arg(lineKey, line.tax.toText(), expectedTax.toText());
    }
    for (const auto& [rowKey, sum] : rowSums) {
        // Indexing creates a zero count for a key without a summary line, so both a missing line
        // and a repeated one are reported.
        if (lineCount[rowKey] != 1)
            problems << QStringLiteral("rows at %1 have %2 summary lines").arg(rowKey).arg(lineCount[rowKey]);
    }
    // No tolerance here: the total must equal the sum of the taxes as stated in the summary, not
    // as recomputed above.
    if (!documentTotal)
        problems << QStringLiteral("no readable ImportoTotaleDocumento");
    else if (*documentTotal != taxableSum + taxSum)
        problems << QStringLiteral("ImportoTotaleDocumento %1, summary gives %2")
                        .arg(documentTotal->toText(), (taxableSum + taxSum).toText());
    return problems;
}
