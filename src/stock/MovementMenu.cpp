/*
 * Turns the texts, tokens and target forms of one movement kind into the settings of a year menu,
 * which the shared YearMenu base then runs. Both year boxes use the kind's one file extension but
 * hand over different tokens and forms, the first for the card and the second for the summary's
 * interval.
 */
#include "MovementMenu.h"

#include "MovementKinds.h"

#include <shell/Guida.h>

namespace {

YearMenuConfig menuConfig(MovementKind kind)
{
    const MovementKindTable& table = MovementKindOf(kind);
    YearMenuConfig config;
    config.caption = table.say(QStringLiteral(" Brindel 3.0 - Operazioni di %1"));
    config.information = table.say(QStringLiteral(
        "In questo ambiente è possibile registrare le schede di %1 merce e riepilogare le operazioni."));
    // Token and form belong together within a box: the card's token goes with the editor form, the
    // summary token with the interval form.
    config.boxes = {
        {QStringLiteral("txtAnnoLavoro"), QStringLiteral("btnApriLavoro"),
         table.say(QStringLiteral("Inserimento schede di %1:")), table.token, table.editorForm,
         table.extension(), table.say(QStringLiteral(" Brindel 3.0 - Operazioni di %1 anno "))},
        {QStringLiteral("txtAnnoRiepLavoro"), QStringLiteral("btnApriRiepLavoro"),
         table.say(QStringLiteral("Riepilogo movimenti di %1:")), table.summaryToken, table.intervalForm,
         table.extension(), table.say(QStringLiteral(" Brindel 3.0 - Riepilogo operazioni di %1 anno "))},
    };
    config.helpTitle = table.helpTitle;
    config.helpParagraphs = table.help;
    config.helpViewer = ShowHelp;
    config.informationName = QStringLiteral("lblInformazioni");
    // The title in the kind's ink; the years in Verdana 14.
    config.look.titleInk = table.titleInk;
    config.look.picture = table.picture;
    // The help and exit pictures read "Guida" and "Esci".
    config.look.footWords = true;
    // These names must match the year fields named in the boxes above for the font to reach them.
    config.look.window.fonts = {
        {{QStringLiteral("txtAnnoLavoro"), QStringLiteral("txtAnnoRiepLavoro")}, VerdanaFont(14)}};
    return config;
}

} // namespace

MovementMenu::MovementMenu(MovementKind kind, QWidget* parent) : YearMenu(menuConfig(kind), parent) {}
