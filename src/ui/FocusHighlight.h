#pragma once

#include <QString>

class QColor;
class QFrame;
class QWidget;

// Puts a yellow rectangle behind `edit`, 4 pixels larger on every side, its outline fading from
// yellow at the top to white at the bottom, visible only while the edit has the focus. The rectangle is a sibling of the edit named "eff" + the edit's name
// without its three-letter prefix ("txtCognome" -> "effCognome") unless a name is given; it
// follows the edit's geometry. Returns the rectangle (nullptr for an edit without a parent).
QFrame* AddFocusHighlight(QWidget* edit, const QString& name = QString());

// A ring of `ink`, 2 pixels wide, around `widget` (4 pixels clear of it on every side), visible
// only while it has the focus: the focus mark of a check box on a coloured strip, whose caption
// must stay on the strip's ground. Named as AddFocusHighlight names its rectangle.
QFrame* AddFocusRing(QWidget* widget, const QColor& ink);

// The other highlight, drawn by the edit itself: `rest` with a sky-blue border, yellow while the
// edit has the focus (the invoice's fields on alice blue, the movement cards' on white).
QString FocusStyleSheet(const QColor& rest);

// Makes the application's style mark every focused push button and tool button with a frame in its
// caption's colour, 2 pixels wide, over its edge: a mark that reads on the button's ground wherever
// its caption does, at any scale, and leaves the caption its room. Installed once, over the style
// the program runs with; the style's other looks stay as they are.
void InstallButtonFocusMarks();
