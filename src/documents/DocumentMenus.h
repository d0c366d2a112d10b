#pragma once

#include "DocumentKinds.h"

#include <ui/YearMenu.h>

// The year menu of a kind of document: one year box ("txtAnnoPreventivi", "Apri") that opens the
// kind's editor on the year's file, the help topic and the company-logo link.
struct DocumentMenuTexts
{
    QString caption;
    QString information;
    QString boxTitle;
    QString editorCaptionStem; // the editor's caption before the year
    QString helpTitle;
    QStringList helpParagraphs;
};

YearMenuConfig DocumentMenuConfig(DocumentKind kind, const DocumentMenuTexts& texts);
