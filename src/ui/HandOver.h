#pragma once

#include <QWidget>

// The one hand-over of the screen and of the keyboard from one window to another: every window
// shown instead of another, every modal dialog and every message box the program opens. The keys
// typed while the window manager has not yet given the keyboard to the window taking the screen
// are held back and reach that window in order.

// Shows `target` and hides `current`, in that order: how every window passes the screen to another
// (shown instead, closed into another, a menu's command, a dialog's OK). Under a window manager,
// `current` stays shown until `target` has the focus, a close of `current` included, and every
// key typed from then on reaches `target`'s focus field in order, an Enter pressing the button
// that has the focus there, even while the window manager has not yet made `target` active.
void ShowInstead(QWidget* target, QWidget* current);

// Opens `window` over the one that has the focus, which stays shown (a modal dialog): the keys
// typed from then on reach `window` as at any hand-over.
void OpenOver(QWidget* window);

// The window a box the program opens now stands over: the active window or, while a box that just
// closed gives the keyboard back, the window taking it.
QWidget* WindowForABox();

// The work a window does once the window manager has made it active (its focus field, what it
// reads from disk): the keys handed over to it wait until every hold is released.
void HoldHandOverKeys(QWidget* window);
void ReleaseHandOverKeys(QWidget* window);
