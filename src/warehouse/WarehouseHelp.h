#pragma once

#include <QString>
#include <QStringList>

// The help topics of the warehouse windows, opened with ShowHelp (shell/Guida.h).

// The help of the article export.
QString ArticleExportHelpTitle();
QStringList ArticleExportHelpParagraphs();
// The help of the inventory, the same in its menu and in its list.
QString InventoryHelpTitle();
QStringList InventoryHelpParagraphs();
