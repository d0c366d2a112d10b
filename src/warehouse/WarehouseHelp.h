#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Opens the help window over `parent` with a title and paragraphs (joined by CR LF CR LF),
// modally, and frees it.
void ShowWarehouseHelp(QWidget* parent, const QString& title, const QStringList& paragraphs);

// The help of the article export.
QString ArticleExportHelpTitle();
QStringList ArticleExportHelpParagraphs();
// The help of the inventory, the same in its menu and in its list.
QString InventoryHelpTitle();
QStringList InventoryHelpParagraphs();
