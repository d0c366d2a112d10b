#pragma once

// Enter presses the focused button of any window, as Space does: a command button runs, a check
// box ticks. Installed once on the application, so that every window, dialog or not, has it.
void InstallEnterOnButtons();
