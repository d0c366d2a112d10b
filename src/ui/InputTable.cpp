/*
 * Turns a table of rows into key filters on a window's edits, found by object name. Rows are
 * installed in order, so those before a missing name are already in force when RequireComponent
 * throws.
 */
#include "InputTable.h"

#include "ComponentIndex.h"

#include <QWidget>
#include <stdexcept>

QWidget* RequireComponent(const QWidget* window, const QString& name)
{
    QWidget* component = FindComponent(window, name);
    if (!component) throw std::logic_error("no component named " + name.toStdString());
    return component;
}

void InstallInputTable(QWidget* window, const InputTable& rows)
{
    for (const InputRow& row : rows) {
        QWidget* edit = RequireComponent(window, row.component);
        QWidget* target = row.enterTarget.isEmpty() ? nullptr : RequireComponent(window, row.enterTarget);
        KeyFilter& filter = KeyFilter::of(edit);
        filter.setKind(row.filter).setEnterTarget(target).setTypingTidy(row.whileTyping).setExitTidy(row.onLeaving);
        if (row.picker) filter.setPicker(row.picker, row.pickerOnArrows);
    }
}

InputTable ChainRows(const QStringList& components, KeyFilterKind filter)
{
    InputTable rows;
    // The modulo closes the ring: with three names, row 2 takes index (2 + 1) % 3 = 0. A single
    // name becomes its own target.
    for (qsizetype i = 0; i < components.size(); ++i)
        rows.push_back({components.at(i), filter, components.at((i + 1) % components.size())});
    return rows;
}
