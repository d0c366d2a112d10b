#pragma once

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

// Shows `target` and hides `current`, in that order: how every window passes the screen to another
// (shown instead, closed into another, a menu's command, a dialog's OK). Under a window manager,
// `current` stays shown until `target` has the focus, a close of `current` included, and every
// key typed from then on reaches `target`'s focus field in order, an Enter pressing the button
// that has the focus there, even while the window manager has not yet made `target` active.
void ShowInstead(QWidget* target, QWidget* current);

// Opens `window` over the one that has the focus, which stays shown (a modal dialog): the keys
// typed from then on reach `window` as at any hand-over.
void OpenOver(QWidget* window);

// The work a window does once the window manager has made it active (its focus field, what it
// reads from disk): the keys handed over to it wait until every hold is released.
void HoldHandOverKeys(QWidget* window);
void ReleaseHandOverKeys(QWidget* window);
