#pragma once

#include <ui/ListWindow.h>

class QWidget;

// The articles running out: every article whose stock is at or below its minimum, listed as
// soon as the window is shown; a double-click loads the article into the article card.
class TfrmSottoscorta : public ListWindow
{
public:
    explicit TfrmSottoscorta(QWidget* parent = nullptr);
};

// For the article card's "Sottoscorta" button.
void ShowMinimumStockList(QWidget* caller);
