#include "MenuPreventivi.h"

#include "DocumentsHelp.h"
#include "QuoteRecord.h"

#include <shell/Guida.h>
#include <shell/Logo.h>

TfrmMenuPreventivi::TfrmMenuPreventivi(QWidget* parent)
    : YearMenu(
          {QStringLiteral(" Brindel 3.0 - Emissione preventivi"),
           QStringLiteral("In questo ambiente è possibile archiviare i preventivi emessi ai propri clienti."),
           {{QStringLiteral("txtAnnoPreventivi"), QStringLiteral("btnApriPreventivi"),
             QStringLiteral("Emissione preventivi:"), QStringLiteral("preventivi"),
             QStringLiteral("frmPreventivi"), QuoteExtension,
             QStringLiteral(" Brindel 3.0 - Emissione preventivi anno ")}},
           QuoteHelpTitle,
           QuoteHelpParagraphs(),
           ShowHelp,
           TfrmLogo::ShowFor},
          parent)
{
}
