#pragma once

#include <common/Decimal.h>
#include <common/ListLines.h>
#include <common/RecordLayout.h>

#include "ArticleRecord.h"

#include <QString>
#include <stdexcept>

// What the lists over the article file are made of: their line rules, which articles they take,
// and the inventory's running total. Reading, sorting and counting the records that had to be
// left out is the list machinery's (RunListQuery, ListWindow): a check here that cannot read a
// number throws, and the machinery leaves that article out and counts it, so that no list or
// total is ever shown as complete while articles are missing from it.

// A number in an article that is not a number.
class UnreadableArticleNumber : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Code (30), brand and model (40), "  Costo: ", cost (12), "  Giacenza: ", stock (12),
// "  Note: " and the note: the line of the article search and of the articles running out.
const ListLineRule& ArticleLineRule();

// True when the article's stock is at or below its minimum (stock 0 with minimum 0 included),
// by the numbers, not by the text. Throws UnreadableArticleNumber when either is not a number.
bool IsUnderMinimumStock(const Record& article);

// The inventory line: as the article line with "  Costo: € " before the cost, and
// "  Valore: € " and the stored value (not recomputed) in place of the note.
const ListLineRule& InventoryLineRule();

// True when an article of category `tipologia` belongs to the inventory asked for with
// `filter`: a blank filter takes every article; otherwise the category must be non-blank and
// contain the filter as typed (not trimmed), letters A-Z compared without case.
bool InventoryIncludes(const QString& filter, const QString& tipologia);

// titTipologia: the category as typed, trimmed, or "Tutti gli articoli in magazzino.".
QString InventorySelectionText(const QString& filter);

// The total value of the listed articles: the sum of their stored values, exact.
class InventoryTotal
{
public:
    void reset() { m_total = Decimal(); }
    // Adds the article's stored value. Throws UnreadableArticleNumber, leaving the total as it
    // was, when the value is not a number.
    void add(const Record& article);
    const Decimal& total() const { return m_total; }
    // lblTotale: "€ " and the total with two to four decimals ("€ 10,30", "€ 16,305").
    QString label() const;

private:
    Decimal m_total;
};

// panInfo: "Il presente inventario contiene N articoli."
QString InventoryCountText(int articles);
// The print's and the window's note under a total that leaves articles out; empty for none.
QString InventoryIncompleteText(int skipped);

// Code (30), "  ", description (45), "  Prezzo: ", price (15), "  Giacenza: " and the stock:
// the line of the article pickers of invoices, documents and stock movements.
const ListLineRule& ArticlePickerLineRule();
