/*
 * Describes the supplier record as an ordered list of fields and a total size, built on the first
 * call and shared by reference afterwards. Other code finds the fields by the names given here,
 * such as "Ditta" or "Ricontatta", so renaming one means changing the search, list and routing
 * code as well.
 */
#include "SupplierRecord.h"

const RecordLayout& SupplierLayout()
{
    // The text widths add up to 2111; the other 1532 of the 3643 bytes are left for the flag, the
    // attachments and whatever the builder adds. Changing a width or the order would misread
    // archives already written.
    static const RecordLayout layout(LayoutFields()
                                         .text("Ditta", 50)
                                         .text("Titolare", 120)
                                         .text("Recapito", 50)
                                         .text("IndirizzoRes", 50)
                                         .text("ProvRes", 2)
                                         .text("ComuneRes", 50)
                                         .text("CapRes", 5)
                                         .text("Pagamento", 250)
                                         .text("TelCasa", 30)
                                         .text("TelUff", 30)
                                         .text("TelCel", 30)
                                         .text("Fax", 30)
                                         .text("Email", 50)
                                         .text("CodFisc", 16)
                                         .text("Carta", 30)
                                         .text("ScadeCarta", 30)
                                         .text("PartitaIva", 11)
                                         .text("Iban", 27)
                                         .text("Articoli", 250)
                                         .text("Offerte", 250)
                                         .text("Ordine", 250)
                                         .text("Questioni", 250)
                                         .text("Note", 250)
                                         .flag("Ricontatta")
                                         .attachments()
                                         .take(),
                                     3643);
    return layout;
}
