#pragma once

#include <QString>

class QWidget;

// Components by object name, for code that is handed a name (a binding table, a routing token, a
// check's field). Each window's named components are indexed once, on the first look-up after
// it is built, so a look-up while the user works costs a hash probe instead of a walk over every
// object of the window. The index is made again only when a name is missing or names another
// component than it did (a component made or renamed later), and is dropped with the window.
//
// The window itself answers to its own name. Among components sharing a name, the one found is
// the one a search of the children, level by level, meets first.
QWidget* FindComponent(const QWidget* window, const QString& name);
template <class W> W* FindComponent(const QWidget* window, const QString& name)
{
    return qobject_cast<W*>(FindComponent(window, name));
}
