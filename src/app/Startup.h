#pragma once

// Chooses software rendering before the application object exists, so that the program draws
// the same on machines without a usable graphics driver.
void PrepareRendering();
// Creates every long-lived window in the documented order and shows the password window.
void CreateForms();
void DestroyForms();
