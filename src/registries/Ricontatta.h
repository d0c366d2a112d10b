#pragma once

#include <ui/ListWindow.h>

// Whether a registry record is flagged for a call-back: its flag reads exactly "Sì".
bool IsFlaggedForCallBack(const Record& record);

// What one registry's call-back list is made of.
struct CallBackListSetup
{
    QString people; // "clienti", "fornitori": in the caption and the print title
    QString archiveFileName;
    const RecordLayout* layout = nullptr;
    ListLineRule line;
    QString card; // the card a double-click loads the chosen record into, whole
};

// The records of a registry flagged "Da ricontattare", listed as soon as the window shows,
// without a count; a double-click loads the chosen record into its card.
class CallBackListWindow : public ListWindow
{
public:
    CallBackListWindow(const CallBackListSetup& setup, QWidget* parent);
};

// The customers flagged for a call-back, loaded into the customer card.
class TfrmRicontatta : public CallBackListWindow
{
public:
    explicit TfrmRicontatta(QWidget* parent = nullptr);
};

// The list of a card's call-back button: shown over `caller`, then freed.
void ShowCustomerCallBackList(QWidget* caller);
