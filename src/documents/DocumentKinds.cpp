/*
 * Holds the one table of differences between quotes and DDTs, and the two rules derived from it:
 * how a document is written as a list line and when it counts as pending. Callers pass a
 * `DocumentKind`, get the matching setup from `KindSetup` and read its texts, layout functions and
 * flags instead of branching on the kind themselves. The setups are constants created on the first
 * call, so references to them stay valid for the rest of the program.
 */
#include "DocumentKinds.h"

#include "DdtRecord.h"
#include "QuoteRecord.h"

const DocumentKindSetup& KindSetup(DocumentKind kind)
{
    // The values are matched to the members of `DocumentKindSetup` by position alone. Nearly all
    // are strings, so two swapped neighbours compile and show up only as a wrong text on screen; a
    // new member needs its value at the same place in both setups.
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
        QStringLiteral("Preventivo"),
        QStringLiteral("Preventivo"),
        QStringLiteral("Preventivo.pdf"),
        QStringLiteral("Preventivo n. "),
        QStringLiteral("TOT. PREVENTIVO"),
        QStringLiteral(" Esporta archivio preventivi in un foglio di calcolo"),
        QStringLiteral("Riepilogo annuale preventivi"),
        QStringLiteral("Preventivi.xls"),
        QStringLiteral("Preventivo n."),
        QStringLiteral("TOTALE PREVENTIVO"),
        QStringLiteral("TOTALE PREVENTIVO"),
        QStringLiteral("In sospeso"),
        QStringLiteral("Esportazione archivio preventivi in un foglio di calcolo."),
        QStringLiteral("tutti i preventivi"),
        QStringLiteral("pre_art_"),
        QStringLiteral(" Importa dati da preventivo"),
        QStringLiteral("Importa dati da archivio annuale preventivi."),
        QStringLiteral(
            "Utilizzare questo ambiente per compilare il documento attingendo i dati da un preventivo."),
        QStringLiteral("N.B. Ciascun documento può importare i dati da un solo preventivo."),
        QStringLiteral("Preventivo n."),
        QStringLiteral("Riepilogo preventivi emessi"),
        false,
        // The list right after the find text, the buttons after it.
        {QStringLiteral("txtTrova"), QStringLiteral("lstRecords"), QStringLiteral("btnStampa"),
         QStringLiteral("btnTrova"), QStringLiteral("btnChiudi")},
    };
    // The list ends at `importsReference`, so `pendingTabOrder` keeps its default, an empty list.
    // Only the quote setup states a Tab order.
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
        QStringLiteral("Documento di Trasporto"),
        QStringLiteral("DDT"),
        QStringLiteral("DDT.pdf"),
        QStringLiteral("Documento di Trasporto n. "),
        QStringLiteral("TOT. DDT"),
        QStringLiteral(" Esporta archivio Documenti di Trasporto in un foglio di calcolo"),
        QStringLiteral("Riepilogo DDT"),
        QStringLiteral("DDT.xls"),
        QStringLiteral("DDT n."),
        QStringLiteral("TOTALE DDT"),
        QStringLiteral("TOTALE NDC"),
        QStringLiteral("Consegnato"),
        QStringLiteral("Esportazione archivio Documenti di Trasporto in un foglio di calcolo."),
        QStringLiteral("tutti i Documenti di Trasporto"),
        QStringLiteral("ddt_art_"),
        QStringLiteral(" Importa dati da documento di trasporto"),
        QStringLiteral("Importa dati da archivio annuale DDT."),
        QStringLiteral("Utilizzare questo ambiente per compilare il documento attingendo i dati da un DDT."),
        QStringLiteral("N.B. Ciascun documento può importare i dati da un solo DDT."),
        QStringLiteral("DDT n."),
        QStringLiteral("Riepilogo DDT emessi"),
        true,
    };
    return kind == DocumentKind::Quote ? quote : ddt;
}

// The widths fix where the total starts. For a quote that is 9 characters of prefix, 25 for number
// and date, 2 + 35 for the customer, 7 + 11 for the partita IVA, 7 + 35 for the reference and 9
// for the label, so 140 characters precede the amount. The DDT prefix is two characters shorter,
// which gives 138. Changing a width or a label moves the total in every list that uses this rule.
ListLineRule DocumentLineRule(DocumentKind kind)
{
    // Number "12" and date "05/03/2024" give "12 del 05/03/2024", 17 of the column's 25
    // characters. With a ten-character date, 10 characters remain for the number.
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
    // The same stored word means opposite things for the two kinds: "Sì" keeps a quote pending but
    // marks a DDT as delivered. The comparison is exact, so an empty flag is pending for neither
    // kind.
    return record.text(QStringLiteral("Saldata")) == KindSetup(kind).pendingFlag;
}
