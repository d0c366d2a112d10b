#pragma once

class QCoreApplication;

// Chooses software rendering before the application object exists, so that the program draws
// the same on machines without a usable graphics driver.
void PrepareRendering();
// Keeps the memory a list frees for the next one, before anything is allocated. A list of
// 100,000 customers takes some 60 MB of lines and list items at once and frees them when it is
// done; handed back to the system at once, as the C library does by default, that memory is
// taken again page by page by the next list, which then costs a good part more than its read.
void KeepFreedMemoryForTheNextList();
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
