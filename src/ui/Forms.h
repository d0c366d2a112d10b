#pragma once

#include <QString>
#include <QWidget>

// The long-lived windows of the program, created once at start-up in the documented order and
// handed out by name ("frmClienti"). Satellites are never registered: they are created per use.
class Forms
{
public:
    // Takes ownership; the window lives until clear() or the end of the program. A window added
    // under a name already in use takes its place.
    static void add(const QString& name, QWidget* form);
    static QWidget* find(const QString& name);
    template <class T> static T* get(const QString& name) { return dynamic_cast<T*>(find(name)); }
    static QStringList names();
    // Deletes every window, in the reverse of the creation order.
    static void clear();
};

// Shows `target` and hides `current`, in that order: how the main menu and the editors pass
// the screen to each other.
void ShowInstead(QWidget* target, QWidget* current);
