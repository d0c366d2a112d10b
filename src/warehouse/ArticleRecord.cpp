/*
 * Defines how an article is laid out on disk and opens the file that holds it. ArticleLayout()
 * gives the field names, capacities and captions through which a Record reads and writes its
 * bytes, while ArticleFile() gives the RecordFile that delivers those bytes. Both are built with
 * ArticleRecordSize, so a block read from the file has the length the layout expects.
 */
#include "ArticleRecord.h"

#include <common/AppContext.h>

// Built once, on the first call, and shared by reference afterwards. Fields are found by name but
// stored by position, so moving one or changing a capacity shifts what follows it and makes
// existing files unreadable. The capacities written out here add up to 3345 of the 4877 in
// ArticleRecordSize; the remainder falls to attachments() and whatever the layout itself adds.
const RecordLayout& ArticleLayout()
{
    // The order is the stored order, which is not the order of the card. The number fields carry
    // the captions of their edits.
    static const RecordLayout layout(LayoutFields()
                                         .text("Codice", 30)
                                         .text("Tipologia", 250)
                                         .text("Marca", 250)
                                         .text("Modello", 250)
                                         .text("Accessori", 250)
                                         .text("Descrizione", 250)
                                         .text("Fornitore", 250)
                                         .text("Recapiti", 50)
                                         .text("Data", 50)
                                         .amount("Costo", 15, QStringLiteral("Costo"))
                                         .amount("Valore", 15, QStringLiteral("Valore (costo x giacenza)"))
                                         .text("Documento", 250)
                                         .text("Ordine", 250)
                                         .amount("Prezzo", 15, QStringLiteral("Prezzo"))
                                         .number("PercIva", 5, QStringLiteral("Perc. IVA"))
                                         .amount("Prezzo_con_Iva", 15, QStringLiteral("Prezzo con IVA"))
                                         .text("Collocazione", 250)
                                         .number("Giacenza", 15, QStringLiteral("Giacenza"))
                                         .number("Sottoscorta", 15, QStringLiteral("Avviso sottoscorta"))
                                         .text("Consumo", 30)  // height
                                         .text("Aderenza", 30) // width
                                         .text("Rumore", 30)   // length
                                         .text("Onde", 30)     // expiry
                                         .text("Note", 250)
                                         .attachments()
                                         .text("Cartella", 250)
                                         .text("CartellaDesc", 250)
                                         .take(),
                                     ArticleRecordSize);
    return layout;
}

// Asks AppContext at each call and keeps no copy of the path.
QString ArticleFilePath()
{
    return AppContext::filePath(ArticleFileName);
}

// Another path can be passed in, but its records must have this same size.
RecordFile ArticleFile(const QString& path)
{
    return RecordFile(path, ArticleRecordSize);
}
