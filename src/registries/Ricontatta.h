#pragma once

#include <ui/ListWindow.h>

// The customers flagged "Da ricontattare", listed as soon as the window shows; a double-click
// loads the chosen card whole into the customer card.
class TfrmRicontatta : public ListWindow
{
public:
    explicit TfrmRicontatta(QWidget* parent = nullptr);
};

// Whether a registry record is flagged for a call-back: its flag reads exactly "Sì".
bool IsFlaggedForCallBack(const Record& record);

// The list of a card's call-back button: shown over `caller`, then freed.
void ShowCustomerCallBackList(QWidget* caller);
