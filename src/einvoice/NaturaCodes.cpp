/*
 * Builds the nature table once, on the first call, and gives out read-only views of it. Looking up
 * a code walks that table, while the two line functions are a pair: one pads the code to a fixed
 * width and the other cuts the same width off again. They depend on no code being longer than four
 * characters.
 */
#include "NaturaCodes.h"

#include <common/TextHelpers.h>

#include <array>

namespace {

NaturaCode natura(const char* code, const char16_t* description)
{
    // The point goes first, then zeros fill the left: "N2.1" becomes "N21" and then "0N21", while
    // "N1" becomes "00N1".
    QString tag = QString::fromLatin1(code).remove(u'.');
    tag = tag.rightJustified(4, u'0');
    return {QString::fromLatin1(code), tag, QString::fromUtf16(description)};
}

} // namespace

std::span<const NaturaCode> NaturaCodes()
{
    // The static array outlives each span handed out. Its size is fixed by NaturaCount: one entry
    // too many does not compile, but one too few leaves a blank entry at the end, so change both
    // together.
    static const std::array<NaturaCode, NaturaCount> codes = {
        natura("N1", u"Escluse ex art. 15"),
        natura("N2.1", u"Non soggette ad IVA ai sensi degli artt. da 7 a 7-septies del DPR 633/72"),
        natura("N2.2", u"Non soggette - Altri casi"),
        natura("N3.1", u"Non imponibili – Esportazioni"),
        natura("N3.2", u"Non imponibili – Cessioni intracomunitarie"),
        natura("N3.3", u"Non imponibili – Cessioni verso San Marino"),
        natura("N3.4", u"Non imponibili – Operazioni assimilate alle cessioni all'esportazione"),
        natura("N3.5", u"Non imponibili – A seguito di dichiarazioni d'intento"),
        natura("N3.6", u"Non imponibili – Altre operazioni che non concorrono alla formazione del plafond"),
        natura("N4", u"Esenti"),
        natura("N5", u"Regime del margine / IVA non esposta in fattura"),
        natura("N6.1", u"Inversione contabile – Cessione di rottami e altri materiali di recupero"),
        natura("N6.2", u"Inversione contabile – Cessione di oro e argento puro"),
        natura("N6.3", u"Inversione contabile – Subappalto nel settore edile"),
        natura("N6.4", u"Inversione contabile – Cessione di fabbricati"),
        natura("N6.5", u"Inversione contabile – Cessione di telefoni cellulari"),
        natura("N6.6", u"Inversione contabile – Cessione di prodotti elettronici"),
        natura("N6.7", u"Inversione contabile – Prestazioni comparto edile e settori connessi"),
        natura("N6.8", u"Inversione contabile – Operazioni settore energetico"),
        natura("N6.9", u"Inversione contabile – Altri casi"),
        natura("N7", u"IVA assolta in altro stato UE (vendite a distanza)"),
    };
    return codes;
}

int NaturaIndex(const QString& code)
{
    // The position found is also the nature's place in the fixed order, so reordering the table
    // changes the result.
    const auto codes = NaturaCodes();
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i].code == code) return static_cast<int>(i);
    return -1;
}

QString NaturaLine(const NaturaCode& natura)
{
    // Padding puts the separator at the same column for "N1" and "N6.3".
    return natura.code.leftJustified(4, u' ') + QStringLiteral(" - ") + natura.description;
}

QString NaturaCodeOfLine(const QString& line)
{
    // The outer trim removes the padding of short codes: "N1   - Escluse" gives "N1  " and then
    // "N1".
    return TrimText(LeftText(TrimText(line), 4));
}
