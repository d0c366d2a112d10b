#pragma once

#include "StockMovementRecord.h"

#include <ui/ListWindow.h>

// The two lists over the year file of a movement card, one line per card (MovementListLine) in
// file order; a double-click loads the very record its line was built from into the card.

// The search: ten criteria. It loads into its card only when opened with the card's token
// ("carichi", "scarichi"); any other token lists but loads nothing.
class MovementSearch : public ListWindow
{
public:
    MovementSearch(MovementKind kind, QWidget* parent = nullptr);
};

class TfrmTrovaCarichi : public MovementSearch
{
public:
    explicit TfrmTrovaCarichi(QWidget* parent = nullptr) : MovementSearch(MovementKind::Load, parent) {}
};

class TfrmTrovaScarichi : public MovementSearch
{
public:
    explicit TfrmTrovaScarichi(QWidget* parent = nullptr) : MovementSearch(MovementKind::Unload, parent) {}
};

// The cards still to be settled ("Conto da saldare" ticked), listed as soon as the window
// shows; it always loads into its own card.
class MovementsToSettle : public ListWindow
{
public:
    MovementsToSettle(MovementKind kind, QWidget* parent = nullptr);
};

class TfrmSospese : public MovementsToSettle
{
public:
    explicit TfrmSospese(QWidget* parent = nullptr) : MovementsToSettle(MovementKind::Load, parent) {}
};

class TfrmSospeseSca : public MovementsToSettle
{
public:
    explicit TfrmSospeseSca(QWidget* parent = nullptr) : MovementsToSettle(MovementKind::Unload, parent) {}
};

// The card's buttons: each shows its list over `caller`, modally, and frees it.
void ShowMovementSearch(QWidget* caller, MovementKind kind);
void ShowMovementsToSettle(QWidget* caller, MovementKind kind);
