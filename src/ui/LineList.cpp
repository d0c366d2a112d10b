/*
 * Shows packed lines in a list view through a small read-only model, which makes the string of a
 * line on request. New lines enter the model under a reset, which leaves no line current, and the
 * text of the longest one is then handed to SetLongestLine. Reading a line or its record goes
 * through one range test, so a row outside the list gives an empty text or record 0.
 */
#include "LineList.h"

#include "WholeLines.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <utility>

class LineListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    const ListedLines& lines() const { return m_lines; }

    void setLines(ListedLines lines)
    {
        beginResetModel();
        // The old lines are freed after the view has let them go.
        std::swap(m_lines, lines);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The list is flat: lines stand under the invalid root index, and a line has no children.
        return parent.isValid() ? 0 : int(m_lines.size());
    }

    // A copy the view may keep: the lines' own characters go when the lines change.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!hasLine(index.row())) return {};
        if (role == Qt::DisplayRole) return m_lines.line(index.row()).toString();
        if (role == Qt::ToolTipRole && m_tip) {
            // Asked again at each request and not kept, so the tip follows what the callback finds
            // at that moment.
            const QString tip = m_tip(index.row());
            if (!tip.isEmpty()) return tip;
        }
        return {};
    }

    void setTip(std::function<QString(int row)> tip) { m_tip = std::move(tip); }

    bool hasLine(int row) const { return row >= 0 && row < m_lines.size(); }

private:
    ListedLines m_lines;
    std::function<QString(int row)> m_tip;
};

LineList::LineList(QWidget* parent) : QListView(parent), m_lines(new LineListModel(this))
{
    setModel(m_lines);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Must follow setModel, which gives the view a new selection model: the handler is connected
    // to the one in place now.
    SelectionFollowsCurrentLine(this);
    ShowLinesWhole(this);
}

void LineList::setLines(ListedLines lines)
{
    // Taken before the move below, after which `lines` is not to be read. A negative index means
    // there is no longest line.
    const qsizetype longest = lines.longest();
    const QString longestLine = longest < 0 ? QString() : lines.line(longest).toString();
    m_lines->setLines(std::move(lines));
    // Known here without reading the lines back from the view.
    SetLongestLine(this, longestLine);
}

const ListedLines& LineList::listed() const
{
    return m_lines->lines();
}

int LineList::count() const
{
    return int(listed().size());
}

QString LineList::line(int row) const
{
    return m_lines->hasLine(row) ? listed().line(row).toString() : QString();
}

int LineList::record(int row) const
{
    return m_lines->hasLine(row) ? listed().record(row) : 0;
}

QStringList LineList::lines() const
{
    QStringList result;
    result.reserve(count());
    for (qsizetype row = 0; row < listed().size(); ++row)
        result << listed().line(row).toString();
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

void LineList::setLineTip(std::function<QString(int row)> tip)
{
    m_lines->setTip(std::move(tip));
}

void SelectionFollowsCurrentLine(QAbstractItemView* list)
{
    QItemSelectionModel* selection = list->selectionModel();
    // The captured pointer is also the sender, so it is valid whenever the handler runs. A line
    // already selected is left alone.
    QObject::connect(selection, &QItemSelectionModel::currentChanged, list,
                     [selection](const QModelIndex& current) {
                         if (current.isValid() && !selection->isSelected(current))
                             selection->select(current, QItemSelectionModel::ClearAndSelect);
                     });
}
