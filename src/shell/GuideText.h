#pragma once

#include <QString>
#include <QStringList>

// The paragraphs of the program overview shown by the main menu's help icon, in order.
QStringList OverviewParagraphs();
// The overview as the help window shows it: paragraphs joined by CR LF CR LF.
QString OverviewHelpText();
