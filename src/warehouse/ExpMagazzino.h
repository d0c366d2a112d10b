#pragma once

#include <ui/ExportWindow.h>

// The article file as a spreadsheet: "Magazzino.xls", sheet "Magazzino", 23 columns of stored
// texts, every cell left-aligned. Not exported: the minimum stock, the attachments and the two
// folder fields.
class TfrmExpMagazzino : public ExportWindow
{
public:
    explicit TfrmExpMagazzino(QWidget* parent = nullptr);
};

// The 23 columns of the article export.
std::vector<ExportColumn> ArticleExportColumns();

// For the article card's "Esporta" button: shows the window over `caller`, then frees it.
void ShowArticleExport(QWidget* caller);
