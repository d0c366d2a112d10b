#pragma once

#include "Ricontatta.h"

#include <common/ListLines.h>

// The suppliers flagged for a call-back, loaded into the supplier card.
class TfrmRicontattaFor : public CallBackListWindow
{
public:
    explicit TfrmRicontattaFor(QWidget* parent = nullptr);
};

// Company, owner and phone in columns, then the pending questions.
ListLineRule SupplierCallBackLine();

// What the supplier card's call-back button does: shows the list over `caller`, then frees it.
void ShowSupplierCallBackList(QWidget* caller);
