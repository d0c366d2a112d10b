#pragma once

class QWidget;

// A window with a single, fixed border. Without title-bar buttons the user leaves it only
// through its own buttons.
enum class TitleButtons
{
    None,
    Close
};
void SetSingleBorder(QWidget* window, TitleButtons buttons);

// Moves the window, its frame included, to the middle of its screen (call once its size is
// known).
void CentreOnScreen(QWidget* window);
