#include "LineList.h"

#include "WholeLines.h"

#include <QAbstractListModel>
#include <algorithm>

class LineListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    const std::vector<ListEntry>& entries() const { return m_entries; }

    void setEntries(std::vector<ListEntry> entries)
    {
        beginResetModel();
        // The old lines are freed after the view has let them go.
        std::swap(m_entries, entries);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_entries.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !hasLine(index.row())) return {};
        return m_entries[size_t(index.row())].line;
    }

    bool hasLine(int row) const { return row >= 0 && size_t(row) < m_entries.size(); }

private:
    std::vector<ListEntry> m_entries;
};

LineList::LineList(QWidget* parent) : QListView(parent), m_lines(new LineListModel(this))
{
    setModel(m_lines);
    setSelectionMode(QAbstractItemView::SingleSelection);
    ShowLinesWhole(this);
}

void LineList::setEntries(std::vector<ListEntry> entries)
{
    const auto longest =
        std::max_element(entries.begin(), entries.end(), [](const ListEntry& a, const ListEntry& b) {
            return a.line.size() < b.line.size();
        });
    const QString longestLine = longest == entries.end() ? QString() : longest->line;
    m_lines->setEntries(std::move(entries));
    // Known here without reading the lines back from the view.
    SetLongestLine(this, longestLine);
}

int LineList::count() const
{
    return int(m_lines->entries().size());
}

QString LineList::line(int row) const
{
    return m_lines->hasLine(row) ? m_lines->entries()[size_t(row)].line : QString();
}

int LineList::record(int row) const
{
    return m_lines->hasLine(row) ? m_lines->entries()[size_t(row)].record : 0;
}

QStringList LineList::lines() const
{
    QStringList result;
    result.reserve(count());
    for (const ListEntry& entry : m_lines->entries())
        result << entry.line;
    return result;
}

int LineList::currentRow() const
{
    return currentIndex().row();
}

void LineList::setCurrentRow(int row)
{
    // As a list of items does it: the line alone selected, brought into view by the view.
    selectionModel()->setCurrentIndex(m_lines->index(row), QItemSelectionModel::ClearAndSelect);
}

QRect LineList::lineRect(int row) const
{
    return visualRect(m_lines->index(row));
}
