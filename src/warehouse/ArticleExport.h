#pragma once

#include "ArticleRecord.h"

#include <common/SpreadsheetWriter.h>

#include <QString>
#include <QStringList>
#include <vector>

// The article file as a spreadsheet: 23 columns of stored texts, every cell left-aligned.
// Not exported: the minimum stock, the attachments and the two folder fields.

inline const QString ArticleExportFileName = QStringLiteral("Magazzino.xls");
inline const QString ArticleExportSheetName = QStringLiteral("Magazzino");

struct ArticleExportColumn
{
    QString title;     // in the file
    QString gridTitle; // on screen
    int width = 0;
    QString field;
};

const std::vector<ArticleExportColumn>& ArticleExportColumns();

// One row per readable article, in file order, each cell the field's trimmed text.
struct ArticleExportRows
{
    std::vector<QStringList> rows;
    int skipped = 0; // articles that could not be read
};

// Throws ArchiveError when the file cannot be opened or counted; a missing file is created
// empty and gives no rows.
ArticleExportRows ReadArticleExportRows(const QString& path = ArticleFilePath());

// The spreadsheet of the given rows (cells in column order).
SpreadsheetWriter ArticleSpreadsheet(const std::vector<QStringList>& rows);

// The warning shown with the grid when articles could not be read; empty for none.
QString SkippedExportText(int skipped);
