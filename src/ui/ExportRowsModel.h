#pragma once

#include "ExportArchive.h"

#include <common/TakenRecords.h>

#include <QAbstractTableModel>
#include <QHash>
#include <array>
#include <functional>
#include <vector>

// The rows of an export window's grid: "N." and the export columns of the records the window
// read, each row made from its record's copy when the grid (or the export) asks for it, so that
// a grid of a whole archive holds the copies, a few rows made lately, the order when the rows are
// sorted and the cells the user changed, never the archive's texts. Before anything is read, or
// when nothing could be, the grid holds blank rows that take no typing.
//
// The cells of editable columns take what the user types; the text left in them is the cell's
// text from then on, and `edited` is told of it. No other cell can be changed.
class ExportRowsModel : public QAbstractTableModel
{
public:
    ExportRowsModel(std::vector<ExportColumn> columns, const RecordLayout& layout, QObject* parent = nullptr);

    // `count` blank rows; nothing read.
    void showBlank(int count);
    // The records read, in the order taken (numbered 1, 2, ... in that order), shown in `order`
    // (the index of the record of each row; empty: the order taken).
    void showRecords(TakenRecords records, std::vector<int> order = {});

    // The rows read (none while blank rows stand).
    int recordRows() const { return m_records.count(); }
    // The copies of the records read, one a row.
    const TakenRecords& records() const { return m_records; }
    // The "N." of a row read: its record's place among those taken.
    int number(int row) const { return recordOf(row) + 1; }
    // The row's cells as read. Throws std::runtime_error when its copy cannot be read back.
    QStringList readRow(int row) const;
    // The row's cells as the grid shows them: the editable ones as the user left them.
    QStringList shownRow(int row) const;

    void setEditedHandler(std::function<void(const QModelIndex& cell)> edited) { m_edited = std::move(edited); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int recordOf(int row) const { return m_order.empty() ? row : m_order[size_t(row)]; }
    bool editable(int row, int column) const;
    // Replaces what the grid shows by `change`, leaving `rows` rows, as the grid is told it.
    void replace(int rows, const std::function<void()>& change);
    static qint64 key(int row, int column) { return (qint64(row) << 16) | column; }

    std::vector<ExportColumn> m_columns;
    const RecordLayout* m_layout;
    ExportCells m_cells;
    QStringList m_titles;
    int m_blankRows = 0;
    TakenRecords m_records;
    std::vector<int> m_order;
    QHash<qint64, QString> m_edits; // by row and column
    std::function<void(const QModelIndex&)> m_edited;

    // The rows made lately, each in the place of its row's number modulo their count: the rows
    // the grid shows at once are made once for all the times they are drawn.
    struct MadeRow
    {
        int row = -1;
        QStringList cells;
    };
    mutable std::array<MadeRow, 128> m_made;
};
