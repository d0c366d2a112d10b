/*
 * Serves a grid with rows built on demand from copied record bytes. A cell request goes first to
 * the user's edits, then to a small cache of rows, and only then to decoding the record through
 * the sort order. Edits and cache are keyed by the row shown, not by record, so whatever changes
 * the records or their order must clear both. The export takes the same path through shownRow, so
 * it writes what the grid shows.
 */
#include "ExportRowsModel.h"

#include <stdexcept>

ExportRowsModel::ExportRowsModel(std::vector<ExportColumn> columns, const RecordLayout& layout, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_layout(&layout), m_cells(m_columns, layout)
{
    m_titles << QStringLiteral("N.");
    for (const ExportColumn& column : m_columns)
        m_titles << column.shownTitle();
}

// `change` must leave exactly `rows` rows, because the begin calls announce the new count
// beforehand. Going from 10 rows to 4 announces the removal of rows 4 to 9; going from 4 to 10
// announces the insertion of the same rows.
void ExportRowsModel::replace(int rows, const std::function<void()>& change)
{
    // As a grid of items is refilled: the rows past the new count go, the missing ones come, and
    // every row left is told changed; the current cell stays where it was if its row is left.
    const int before = rowCount();
    if (rows < before) {
        beginRemoveRows({}, rows, before - 1);
        change();
        endRemoveRows();
    } else if (rows > before) {
        beginInsertRows({}, before, rows - 1);
        change();
        endInsertRows();
    } else {
        change();
    }
    if (rows > 0) Q_EMIT dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

void ExportRowsModel::showBlank(int count)
{
    replace(count, [this, count] {
        m_records = TakenRecords(m_layout->size());
        m_order.clear();
        m_order.shrink_to_fit();
        m_edits.clear();
        // Cached rows are recognised by row number alone, so a leftover entry would show an old
        // record's cells.
        m_made.fill({});
        m_blankRows = count;
    });
}

void ExportRowsModel::showRecords(TakenRecords records, std::vector<int> order)
{
    // Counted before the lambda moves the records away.
    const int rows = records.count();
    replace(rows, [&] {
        m_records = std::move(records);
        m_order = std::move(order);
        m_edits.clear();
        m_made.fill({});
        m_blankRows = 0;
    });
}

QStringList ExportRowsModel::readRow(int row) const
{
    // Rows 2 and 130 share place 2 of the 128; the later one made replaces the other.
    MadeRow& made = m_made[size_t(row) % m_made.size()];
    if (made.row == row) return made.cells;
    const QByteArrayView bytes = m_records.at(recordOf(row));
    if (bytes.isEmpty()) throw std::runtime_error("the copy of a record read cannot be read back");
    Record record(*m_layout);
    record.borrow(bytes);
    QStringList cells;
    try {
        cells = m_cells.of(record);
    } catch (const std::exception&) {
        // Every cell was computed when the record was read: the same bytes give the same cells.
        cells = QStringList(qsizetype(m_columns.size()), QString());
    }
    // Blank cells from a failed computation are kept too, so the row is not computed again at each
    // drawing.
    made = {row, cells};
    return cells;
}

QStringList ExportRowsModel::shownRow(int row) const
{
    QStringList cells = readRow(row);
    // The cells here lack "N.", while edits are keyed by grid column: cell 0 is looked up as
    // column 1.
    for (size_t column = 0; column < m_columns.size(); ++column)
        if (m_columns[column].editable)
            if (const auto edit = m_edits.constFind(key(row, int(column) + 1)); edit != m_edits.cend())
                cells[qsizetype(column)] = *edit;
    return cells;
}

int ExportRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_blankRows + m_records.count();
}

int ExportRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

bool ExportRowsModel::editable(int row, int column) const
{
    // The blank rows take no typing: the export writes the archive's rows only, so a text typed
    // there would be lost while the export reports success.
    return row < m_records.count() && column > 0 && m_columns[size_t(column - 1)].editable;
}

QVariant ExportRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const int row = index.row();
    const int column = index.column();
    if (row >= m_records.count()) return QString();
    if (column == 0) return QString::number(number(row));
    if (const auto edit = m_edits.constFind(key(row, column)); edit != m_edits.cend()) return *edit;
    try {
        return readRow(row).value(column - 1);
    } catch (const std::runtime_error&) {
        // The grid shows a blank cell here, whereas an export calling shownRow gets the exception.
        return QString();
    }
}

bool ExportRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) ||
        !editable(index.row(), index.column()))
        return false;
    const QString text = value.toString();
    // Leaving the editor with the text unchanged counts as success but stores no edit and does not
    // call the handler.
    if (data(index, role).toString() == text) return true;
    m_edits.insert(key(index.row(), index.column()), text);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    // Called once the edit is stored, so a handler that measures the cell finds the new text.
    if (m_edited) m_edited(index);
    return true;
}

Qt::ItemFlags ExportRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable(index.row(), index.column())) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ExportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole))
        return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
