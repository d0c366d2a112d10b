#pragma once

#include <common/RecordFile.h>
#include <common/RecordLayout.h>

#include <QString>
#include <functional>
#include <optional>

// The stock change of an article picker: a quantity taken from or added to the stock of one
// article, its value recomputed at cost, and only the stock and the value of that record
// rewritten in place. Every check runs before the write; a refusal or a failure changes
// nothing in the file.

enum class StockChange
{
    Lower, // invoice, quote and DDT rows, stock unloads
    Raise, // stock loads
};

struct StockUpdateRule
{
    StockChange change = StockChange::Lower;
    // The document pickers never take more than the article has in stock; the unload card
    // records what really left, so its picker may drive the stock below zero.
    bool refuseOverStock = true;
    // The characters the picker's quantity takes: digits and a comma, so its largest is as many 9s.
    int quantityLength = 6;
};

enum class StockUpdateFault
{
    OverStock,     // the quantity is greater than the stock
    OutOfRange,    // the quantity is below 0 or above what the picker's field holds
    Unreadable,    // `field` is not a number
    TooLong,       // the new `field` does not fit its 15 characters; another quantity mends it
    StoredTooLong, // the new `field` does not fit with the stored stock and cost, whatever quantity
                   // the picker takes
    LineChanged,   // the record no longer carries the line it was listed with
    Archive,       // the file could not be read or written
};

// The new stock and value of an article: texts as stored ("12,5", "37,50").
struct StockMove
{
    QString giacenza;
    QString valore;
};

struct StockMoveResult
{
    std::optional<StockMove> move;
    StockUpdateFault fault = StockUpdateFault::Unreadable;
    QString field; // "Giacenza", "Costo", "Quantità" or "Valore" for Unreadable and the two TooLong
    bool ok() const { return move.has_value(); }
};

// Stock +/- quantity, exact, printed without padding ("5,50" with quantity 0 gives "5,5"); the
// value is cost x new stock rounded half away from zero to 2 decimals ("-2,34"). An empty
// stock reads 0, an empty cost 0,00, an empty quantity 0. A quantity the field could not take
// (below 0, or above as many 9s as it holds), set by the caller from a row, is refused.
StockMoveResult ComputeStockMove(const QString& giacenza, const QString& costo, const QString& quantity,
                                 const StockUpdateRule& rule);

struct StockUpdateResult
{
    // The record as written (on success) or as read (on a refusal after the read).
    std::optional<Record> record;
    std::optional<StockUpdateFault> fault;
    QString field;
    FileFailureKind archiveFailure = FileFailureKind::Other; // what kind of Archive fault
    bool ok() const { return !fault; }
};

// Reads record `position` of the article file afresh, checks that it still carries
// `expectedLine` (as `lineOf` builds it, both trimmed), applies the move and writes the record
// back once, with only "Giacenza" and "Valore" changed.
StockUpdateResult UpdateArticleStock(const RecordFile& file, int position, const QString& expectedLine,
                                     const std::function<QString(const Record&)>& lineOf,
                                     const QString& quantity, const StockUpdateRule& rule);

// Reads record `position` afresh for a picker: nothing when the file cannot be read (throws
// ArchiveError) or the record no longer carries `expectedLine` (returns std::nullopt).
std::optional<Record> ReadListedArticle(const RecordFile& file, int position, const QString& expectedLine,
                                        const std::function<QString(const Record&)>& lineOf);

// The message a picker shows for a fault.
QString StockUpdateFaultText(StockUpdateFault fault, const QString& field);
