#pragma once

#include <QStringList>
#include <vector>

class QWidget;

// The order in which Tab and Shift+Tab visit a window's components, as its description lists
// them: each component follows the one before it, the last leads back to the first through
// whatever else of the window takes the focus (nothing, when the list is complete). Hidden and
// disabled components are passed over, so a list may name every page of a paged window.
//
// A button in the list is reached by Tab even where the window's buttons take no focus: it takes
// it by the keyboard only, so a click on it still finds the field being typed into focused and
// the command commits that field first. A button left out of the list is left as it is.
void SetTabChain(const std::vector<QWidget*>& chain);
// The same by object name; a name the window does not have is a programming error
// (std::logic_error).
void SetTabChain(const QWidget* window, const QStringList& names);
