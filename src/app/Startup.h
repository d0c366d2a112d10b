#pragma once

class QCoreApplication;

// Chooses software rendering before the application object exists, so that the program draws
// the same on machines without a usable graphics driver.
void PrepareRendering();
// Before anything is allocated: every thread takes its memory from one pool. A list's reader
// threads would otherwise each keep a pool of their own, and what a list freed there stays with
// the program; from one pool, closing the list hands it all back (ReleaseFreedListMemory). Large
// blocks are mapped apart from the pool, so that freeing one gives it back at once.
void UseOneMemoryPool();
// Speaks Italian in the dialogs that Qt draws itself (message-box buttons, file and print
// dialogs, calendars). Numbers and dates of the program never depend on the locale.
void InstallItalian(QCoreApplication& application);
// What every window of the desktop program shares beyond its own code: Enter presses the
// focused button, and a program folder that cannot keep several workstations apart is told.
void InstallDesktopConventions();
// Creates and shows the password window, then, once it has been painted, every other long-lived
// window in the documented order (Forms builds them at once when one is asked for earlier).
void CreateForms();
void DestroyForms();
