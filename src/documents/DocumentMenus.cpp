/*
 * Assembles the year menu for one kind of document, joining the caller's texts with the kind's
 * editor data from `KindSetup` and a fixed look.
 */
#include "DocumentMenus.h"

#include <shell/Guida.h>
#include <shell/Logo.h>

YearMenuConfig DocumentMenuConfig(DocumentKind kind, const DocumentMenuTexts& texts)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    // The year in Verdana 14 bold, the logo link in Tahoma 13, on the frame's backdrop and panel.
    AreaMenuLook look;
    look.picture = kind == DocumentKind::Quote ? Glyph::Quote : Glyph::Truck;
    QFont link = TahomaFont(13);
    link.setUnderline(true);
    // Both kinds use the control name `txtAnnoPreventivi`, so the font entry and the year box
    // below must keep the same spelling, for DDTs too.
    look.window.fonts = {{{QStringLiteral("txtAnnoPreventivi")}, VerdanaFont(14, true)},
                         {{QStringLiteral("lnkWeb")}, link}};
    return {texts.caption,
            texts.information,
            {{QStringLiteral("txtAnnoPreventivi"), QStringLiteral("btnApriPreventivi"), texts.boxTitle,
              setup.editorToken, setup.editorForm, setup.extension, texts.editorCaptionStem}},
            texts.helpTitle,
            texts.helpParagraphs,
            ShowHelp,
            TfrmLogo::ShowFor,
            look};
}
