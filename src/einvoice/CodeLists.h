#pragma once

#include <QString>
#include <QStringList>
#include <span>

// The fixed code lists the invoice editor offers: the FatturaPA lists, the currencies, the
// Italian provinces and the countries. Each is one table of (code, description); a line shows
// "code - description" and the leading code is what the XML file carries.

struct CodeEntry
{
    QString code;
    QString description;
};

enum class CodeListKind
{
    TipoDocumento,
    RegimeFiscale,
    StatoLiquidazione,
    SocioUnico,
    CondizioniPagamento,
    ModalitaPagamento,
    Natura,
    Esigibilita,
    Divisa,
    Province,
    Paese,
};

struct CodeList
{
    CodeListKind kind;
    std::span<const CodeEntry> entries;
    int codeWidth; // the code is padded with blanks to this width in a line (the natures: 4)

    // "TD01 - Fattura", "N1   - Escluse ex art. 15".
    QString line(const CodeEntry& entry) const;
    QStringList lines() const;
};

const CodeList& GetCodeList(CodeListKind kind);

// The three choices of a rate line's VAT chargeability ("D - Esigibilità differita", ...).
QStringList ChargeabilityLines();
