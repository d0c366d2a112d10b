/*
 * Gives the shared year menu the window titles, wording and help of the DDT documents.
 */
#include "MenuDDT.h"

#include "DocumentMenus.h"
#include "DocumentsHelp.h"

// The kind and the texts become one configuration that goes straight to YearMenu; this class adds
// no behaviour.
TfrmMenuDDT::TfrmMenuDDT(QWidget* parent)
    : YearMenu(DocumentMenuConfig(
                   DocumentKind::Ddt,
                   {QStringLiteral(" Brindel 3.0 - Emissione DDT"),
                    QStringLiteral("In questo ambiente è possibile archiviare i documenti di trasporto "
                                   "emessi per consegnare la merce ai propri clienti."),
                    QStringLiteral("Emissione DDT:"), QStringLiteral(" Brindel 3.0 - Emissione DDT anno "),
                    DdtHelpTitle, DdtHelpParagraphs()}),
               parent)
{
}
