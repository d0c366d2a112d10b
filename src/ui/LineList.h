#pragma once

#include <common/ListLines.h>

#include <QListView>
#include <QStringList>
#include <functional>
#include <vector>

class LineListModel;
class QAbstractItemView;

// Wherever the current line of `list` goes, it is drawn selected, so the line that Enter or a
// command takes is the one the user sees marked. Without it, Tab into a list that has no current
// line makes its first line current unselected, marked only by a faint focus frame.
void SelectionFollowsCurrentLine(QAbstractItemView* list);

// The list of a list window: its lines, each with the record it was built from, held once in list
// order as the query packed them and shown whole in a fixed-pitch font. A list of 100,000 lines is
// handed over at once, without an item object per line, so it shows as soon as it is read and
// frees at once.
class LineList : public QListView
{
    Q_OBJECT

public:
    explicit LineList(QWidget* parent = nullptr);

    // Replaces the lines; no line is current afterwards.
    void setLines(ListedLines lines);
    void clear() { setLines({}); }
    const ListedLines& listed() const;

    int count() const;
    QString line(int row) const;
    // The 1-based number of the record the line `row` was built from; 0 for no line.
    int record(int row) const;
    QStringList lines() const;

    // The current line, or -1; setting it selects the line alone.
    int currentRow() const;
    void setCurrentRow(int row);
    // Where the line `row` stands on the viewport.
    QRect lineRect(int row) const;
    // What the tooltip of the line `row` reads, asked when the pointer rests on it (empty: none).
    void setLineTip(std::function<QString(int row)> tip);

private:
    LineListModel* m_lines;
};
