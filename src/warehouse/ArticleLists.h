#pragma once

#include <common/Decimal.h>
#include <common/RecordLayout.h>

#include "ArticleRecord.h"

#include <QString>
#include <vector>

// The fixed lists over the article file: articles running out and the inventory. Both read the
// whole file in record order and hand back one line per listed article, together with the
// record it was built from; the list window sorts and shows them. An article whose numbers
// cannot be read is left out and counted, so that the window can say so: no list or total is
// ever shown as complete when articles are missing from it. A file that cannot be opened or
// read throws ArchiveError.

struct ArticleListLine
{
    int position = 0; // 1-based record position in the article file
    QString text;
};

struct ArticleListing
{
    std::vector<ArticleListLine> lines;
    int skipped = 0; // articles left out because a number in them could not be read
};

// Code (30), brand and model (40), "  Costo: ", cost (12), "  Giacenza: ", stock (12),
// "  Note: " and the note: the line of the article search and of the articles running out.
QString ArticleLine(const Record& article);

// Articles whose stock is at or below their minimum (stock 0 with minimum 0 included), by
// the numbers, not by the text. An article with an unreadable stock or minimum is skipped.
ArticleListing BuildMinimumStockList(const QString& path = ArticleFilePath());

// The inventory line: as the article line with "  Costo: € " before the cost, and
// "  Valore: € " and the stored value in place of the note.
QString InventoryLine(const Record& article);

struct InventoryListing : ArticleListing
{
    Decimal total;     // sum of the stored values of the listed articles
    QString selection; // titTipologia: the category as typed, trimmed, or "Tutti gli articoli in magazzino."

    // lblTotale: "€ " and the total with two to four decimals ("€ 10,30").
    QString totalLabel() const;
    // panInfo: "Il presente inventario contiene N articoli."
    QString countText() const;
};

// True when an article of category `tipologia` belongs to the inventory asked for with
// `filter`: a blank filter takes every article; otherwise the category must be non-blank and
// contain the filter as typed (not trimmed), letters A-Z compared without case.
bool InventoryIncludes(const QString& filter, const QString& tipologia);

// The inventory of the articles of one category, or of all when `filter` is blank. An
// article whose stored value is not a number is skipped.
InventoryListing BuildInventory(const QString& filter, const QString& path = ArticleFilePath());

// The warning a list window shows after its list when articles were skipped; empty for none.
QString SkippedArticlesText(int skipped);
