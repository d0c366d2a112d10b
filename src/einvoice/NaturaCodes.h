#pragma once

#include <QString>
#include <span>

// The 21 exemption natures of an invoice row, in their fixed order: the order of the archive's
// legal references, of the summary lines, of the picker and of the XML file. Everything that
// names a nature line goes through this one table.
struct NaturaCode
{
    QString code;        // "N2.1"
    QString tag;         // "0N21": the code without its point, left-padded with "0" to four
    QString description; // "Non soggette ad IVA ai sensi degli artt. da 7 a 7-septies del DPR 633/72"
};

inline constexpr int NaturaCount = 21;

std::span<const NaturaCode> NaturaCodes();
// Index into NaturaCodes() of a code compared exactly ("N2.1"), or -1 ("N2", "n1", "").
int NaturaIndex(const QString& code);
// The picker's line: the code padded with blanks to four characters, " - ", the description
// ("N1   - Escluse ex art. 15").
QString NaturaLine(const NaturaCode& natura);
// The code at the start of a picker line, trimmed ("N6.3 - ..." -> "N6.3").
QString NaturaCodeOfLine(const QString& line);
