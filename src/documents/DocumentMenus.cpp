#include "DocumentMenus.h"

#include <shell/Guida.h>
#include <shell/Logo.h>

YearMenuConfig DocumentMenuConfig(DocumentKind kind, const DocumentMenuTexts& texts)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    return {texts.caption,
            texts.information,
            {{QStringLiteral("txtAnnoPreventivi"), QStringLiteral("btnApriPreventivi"), texts.boxTitle,
              setup.editorToken, setup.editorForm, setup.extension, texts.editorCaptionStem}},
            texts.helpTitle,
            texts.helpParagraphs,
            ShowHelp,
            TfrmLogo::ShowFor};
}
