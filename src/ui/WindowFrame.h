#pragma once

class QRect;
class QScreen;
class QSize;
class QWidget;

// Makes `window` open maximised at each showing, whatever size the user gave it while it was
// last on the screen; while shown, the user may restore and size it as ever.
void OpenMaximised(QWidget* window);
// Undoes OpenMaximised: the window opens in the normal state, at its own size.
void OpenAtOwnSize(QWidget* window);

// A window with a single, fixed border. Without title-bar buttons the user leaves it only
// through its own buttons.
enum class TitleButtons
{
    None,
    Close
};
void SetSingleBorder(QWidget* window, TitleButtons buttons);

// Keeps the client area of `window` at least `content` large, whoever sizes it (the user through
// the window manager, a restore from maximised, the program): what the window places on it is
// never cut. Calls add up, each raising the floor to the largest content asked for; a window of
// fixed size at least as large keeps its size.
void KeepContentWhole(QWidget* window, QSize content);

// Keeps `panel` at `size`, centred in `window` whatever the window's size, and makes it part of the
// window's content: the window is never smaller than the panel, but on a screen too small for it,
// where the window scrolls it. Given again, the panel takes its new size, smaller or larger.
void CentreInView(QWidget* window, QWidget* panel, QSize size);

// Holds every window the program shows within its screen's room: a window whose content (its
// layout, its fixed size, its panels) is larger than that takes the room and scrolls the content
// with scroll bars of its own, opening at its start. The view then moves only to bring the widget
// the keyboard has come to rest in into sight, never for a click, and the wheel scrolls it the way
// it is turned.
void InstallScreenFit();

// Brings the view of `window`'s content back to its start, as the window opens (a blank card
// is shown as a new window is), and then the widget the focus rests in into sight by the least.
void ShowContentStart(QWidget* window);

// Fixes the size of the window, its frame and title bar included, at `whole`: its client area is
// what the window manager's frame leaves of it (call before it is first shown).
void SetWholeSize(QWidget* window, QSize whole);

// Moves the window, its frame included, to the middle of its screen (call once its size is
// known).
void CentreOnScreen(QWidget* window);

// Places `window` in the middle of its owner's client area, as a window centred over its owner
// stands (the window manager's frames go around both alike); a window without an owner stays
// where it is. Call once its size is known, before it is first shown.
void CentreOverOwner(QWidget* window);

// The screen's available area in the program's pixels, as much as the screen's own pixels hold:
// at a fractional scale a window as large as the available area rounded could reach a pixel beyond.
QSize ScreenRoom(const QScreen* screen);

// Where the client area of `window` may stand on its screen: the screen's available area less the
// window manager's frame (the frame of the window it opens over, before it has one of its own).
QRect ClientRoom(const QWidget* window);

// Whether `window` on its screen shows a content of `content` whole across, without scrolling it:
// the room the screen leaves its client area holds the content's width, less the bar along its
// edge where the content is higher than that room.
bool ShowsWholeAcross(const QWidget* window, QSize content);

// Moves `window`, its frame and title bar included, by the least that brings it within its
// screen's available area; a window larger than the room keeps its top left corner in it.
void KeepWithinRoom(QWidget* window);
