#pragma once

#include <QString>

class QFrame;
class QWidget;

// The yellow rectangle that marks the focused field: a frame behind the edit, 4 px larger than
// it, shown while the edit has the focus and hidden when it loses it. It is a sibling of the
// edit named "eff" plus the edit's name without its three-letter prefix (txtPassword ->
// effPassword) unless a name is given, and follows the edit when it moves or is resized.
QFrame* AddFocusHighlight(QWidget* edit, const QString& name = QString());
