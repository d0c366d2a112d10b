#pragma once

#include <common/StoredFlag.h>

class QAbstractButton;
class QWidget;

// A stored flag on screen: a check box, or one radio button of a pair. The control keeps the flag
// it was shown with, so that a control left in the state it was shown in gives back the text the
// flag was read from, and a changed one "Sì" or "No". Every window shows and takes its flags
// through these.

// Checks the control for a flag that is on and unchecks it for any other: a radio button of an
// exclusive pair too, so that a pair whose flags are neither "Sì" nor "No" shows neither.
void ShowFlag(QAbstractButton* control, const StoredFlag& flag);
// The flag the control shows now: the one it was shown with, in the control's state; a control
// never shown a stored flag gives a flag of the program's own.
StoredFlag FlagShown(const QAbstractButton* control);
// A blank card: every flag control of `window` forgets the flag it was shown with, keeping its
// state.
void ForgetShownFlags(QWidget* window);
// After a store: every flag control of `window` holds the flag as it was just written.
void SettleShownFlags(QWidget* window);
