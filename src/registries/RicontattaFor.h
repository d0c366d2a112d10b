#pragma once

#include <common/ListLines.h>
#include <ui/ListWindow.h>

// The suppliers flagged "Da ricontattare", listed as soon as the window shows; a double-click
// loads the chosen card whole into the supplier card.
class TfrmRicontattaFor : public ListWindow
{
public:
    explicit TfrmRicontattaFor(QWidget* parent = nullptr);
};

// Company, owner and phone in columns, then the pending questions.
ListLineRule SupplierCallBackLine();

// What the supplier card's call-back button does: shows the list over `caller`, then frees it.
void ShowSupplierCallBackList(QWidget* caller);
