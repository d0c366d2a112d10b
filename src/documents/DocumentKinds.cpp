#include "DocumentKinds.h"

#include "DdtRecord.h"
#include "QuoteRecord.h"

const DocumentKindSetup& KindSetup(DocumentKind kind)
{
    static const DocumentKindSetup quote{
        DocumentKind::Quote,
        QuoteLayout,
        QuoteTransportFields,
        QuoteExtension,
        QStringLiteral("frmPreventivi"),
        QStringLiteral("preventivi"),
        QStringLiteral("Prev. n. "),
        FlagYes,
        QStringLiteral("Preventivo n."),
        QStringLiteral(" Trova preventivi in archivio"),
        QStringLiteral("Riepilogo preventivi emessi"),
        QStringLiteral(" Riepilogo preventivi in sospeso"),
        QStringLiteral("Riepilogo preventivi in sospeso"),
    };
    static const DocumentKindSetup ddt{
        DocumentKind::Ddt,
        DdtLayout,
        DdtTransportFields,
        DdtExtension,
        QStringLiteral("frmDDT"),
        QStringLiteral("ddt"),
        QStringLiteral("DDT n. "),
        FlagNo,
        QStringLiteral("Documento di Trasporto n."),
        QStringLiteral(" Trova Documenti di Trasporto in archivio"),
        QStringLiteral("Riepilogo Documenti di Trasporto emessi"),
        QStringLiteral(" Riepilogo carichi non consegnati"),
        QStringLiteral("Riepilogo DDT relativi a carichi non consegnati"),
    };
    return kind == DocumentKind::Quote ? quote : ddt;
}

ListLineRule DocumentLineRule(DocumentKind kind)
{
    const auto numberAndDate = [](const Record& record) {
        return record.text(QStringLiteral("NumFatt")) + QStringLiteral(" del ") +
               record.text(QStringLiteral("Data"));
    };
    return {
        ListPiece::fixed(KindSetup(kind).linePrefix),  ListPiece::column(numberAndDate, 25),
        ListPiece::fixed(QStringLiteral("  ")),        ListPiece::column({QStringLiteral("Cliente")}, 35),
        ListPiece::fixed(QStringLiteral("  P.I. ")),   ListPiece::column({QStringLiteral("IvaCliente")}, 11),
        ListPiece::fixed(QStringLiteral("  Rif. ")),   ListPiece::column({QStringLiteral("Riferimenti")}, 35),
        ListPiece::fixed(QStringLiteral("  Tot. € ")), ListPiece::last({QStringLiteral("TotFattura")}),
    };
}

bool IsPendingDocument(DocumentKind kind, const Record& record)
{
    return record.text(QStringLiteral("Saldata")) == KindSetup(kind).pendingFlag;
}
