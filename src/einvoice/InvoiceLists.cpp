#include "InvoiceLists.h"

const ListLineRule& InvoiceListLineRule()
{
    static const ListLineRule rule = {
        ListPiece::fixed(QStringLiteral("Doc. n. ")),
        ListPiece::column({QStringLiteral("Numero")}, 10),
        ListPiece::fixed(QStringLiteral("  Data: ")),
        ListPiece::column({QStringLiteral("Data")}, 10),
        ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::column({QStringLiteral("DenominazioneCliente")}, 35),
        ListPiece::fixed(QStringLiteral("  C.F. ")),
        ListPiece::column({QStringLiteral("CodFiscCliente")}, 16),
        ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::column({QStringLiteral("DescBene01")}, 38),
        ListPiece::fixed(QStringLiteral("  Tot. ")),
        ListPiece::last({QStringLiteral("TotFattura")}),
    };
    return rule;
}
