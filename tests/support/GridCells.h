#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QString>
#include <QStringList>

// A grid's cells and titles as it shows them, read through its model.

inline QString CellText(const QAbstractItemView* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

inline QString TitleText(const QAbstractItemView* grid, int column)
{
    return grid->model()->headerData(column, Qt::Horizontal).toString();
}

inline bool CellEditable(const QAbstractItemView* grid, int row, int column)
{
    const QAbstractItemModel* model = grid->model();
    return model->flags(model->index(row, column)) & Qt::ItemIsEditable;
}

// What the grid's editor leaves in a cell when the user has typed `text` into it.
inline bool SetCellText(QAbstractItemView* grid, int row, int column, const QString& text)
{
    QAbstractItemModel* model = grid->model();
    return model->setData(model->index(row, column), text);
}

inline int GridRows(const QAbstractItemView* grid)
{
    return grid->model()->rowCount();
}

inline int GridColumns(const QAbstractItemView* grid)
{
    return grid->model()->columnCount();
}

// The texts of one column, top to bottom.
inline QStringList ColumnTexts(const QAbstractItemView* grid, int column)
{
    QStringList cells;
    for (int row = 0; row < GridRows(grid); ++row)
        cells << CellText(grid, row, column);
    return cells;
}
