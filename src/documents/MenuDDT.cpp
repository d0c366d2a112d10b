#include "MenuDDT.h"

#include "DdtRecord.h"
#include "DocumentsHelp.h"

#include <shell/Guida.h>
#include <shell/Logo.h>

TfrmMenuDDT::TfrmMenuDDT(QWidget* parent)
    : YearMenu(
          {QStringLiteral(" Brindel 3.0 - Emissione DDT"),
           QStringLiteral("In questo ambiente è possibile archiviare i documenti di trasporto emessi per "
                          "consegnare la merce ai propri clienti."),
           {{QStringLiteral("txtAnnoPreventivi"), QStringLiteral("btnApriPreventivi"),
             QStringLiteral("Emissione DDT:"), QStringLiteral("ddt"), QStringLiteral("frmDDT"), DdtExtension,
             QStringLiteral(" Brindel 3.0 - Emissione DDT anno ")}},
           DdtHelpTitle,
           DdtHelpParagraphs(),
           ShowHelp,
           TfrmLogo::ShowFor},
          parent)
{
}
