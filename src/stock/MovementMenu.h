#pragma once

#include "StockMovementRecord.h"

#include <ui/YearMenu.h>

// The year menu of loads or unloads: one year box opens the movement card on that year's
// file, the other the summary's interval window on that year.
class MovementMenu : public YearMenu
{
public:
    MovementMenu(MovementKind kind, QWidget* parent = nullptr);
};

class TfrmMenuCarico : public MovementMenu
{
public:
    explicit TfrmMenuCarico(QWidget* parent = nullptr) : MovementMenu(MovementKind::Load, parent) {}
};

class TfrmMenuScarico : public MovementMenu
{
public:
    explicit TfrmMenuScarico(QWidget* parent = nullptr) : MovementMenu(MovementKind::Unload, parent) {}
};
