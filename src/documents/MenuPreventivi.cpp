/*
 * Gives the shared year menu the window titles, wording and help of the quotes.
 */
#include "MenuPreventivi.h"

#include "DocumentMenus.h"
#include "DocumentsHelp.h"

// The last caption ends in "anno " with a trailing space, so text can follow it directly; keep
// that space when rewording.
TfrmMenuPreventivi::TfrmMenuPreventivi(QWidget* parent)
    : YearMenu(DocumentMenuConfig(
                   DocumentKind::Quote,
                   {QStringLiteral(" Brindel 3.0 - Emissione preventivi"),
                    QStringLiteral(
                        "In questo ambiente è possibile archiviare i preventivi emessi ai propri clienti."),
                    QStringLiteral("Emissione preventivi:"),
                    QStringLiteral(" Brindel 3.0 - Emissione preventivi anno "), QuoteHelpTitle,
                    QuoteHelpParagraphs()}),
               parent)
{
}
