#pragma once

// How a window passes the screen and the keyboard to another.
#include "HandOver.h"

#include <QString>
#include <QWidget>
#include <functional>

// The long-lived windows of the program, created once at start-up in the documented order and
// handed out by name ("frmClienti"). Satellites are never registered: they are created per use.
class Forms
{
public:
    // Takes ownership; the window lives until clear() or the end of the program. A window added
    // under a name already in use takes its place.
    static void add(const QString& name, QWidget* form);
    // Asking for a window first builds the windows still pending, so every long-lived window
    // exists before anything can ask for one.
    static QWidget* find(const QString& name);
    template <class T> static T* get(const QString& name) { return dynamic_cast<T*>(find(name)); }
    // The windows that exist, in the order they were added; pending ones are not built by asking.
    static QStringList names();
    // Deletes every window, in the reverse of the creation order, and drops a pending creation.
    static void clear();
    // The windows the program builds after its first window is on the screen: `create` runs once,
    // at the latest when a window is first asked for.
    static void setPending(std::function<void()> create);
    // Runs the pending creation now, if any.
    static void createPending();
};
