#pragma once

#include "StockMovementRecord.h"

#include <warehouse/ArticlePicker.h>

// The article pickers of the movement cards: the shared article picker whose stock update
// raises the stock for a load and lowers it for an unload (never refusing a quantity above the
// stock: the unload records what really left). Routed by the card's token, "carichi" or
// "scarichi", it writes the article into the card of its kind.
class MovementPicker : public ArticlePicker
{
public:
    MovementPicker(MovementKind kind, QWidget* parent = nullptr);
};

class TfrmImportaMagazzino : public MovementPicker
{
public:
    explicit TfrmImportaMagazzino(QWidget* parent = nullptr) : MovementPicker(MovementKind::Load, parent) {}
};

class TfrmImportaMagazzinoSca : public MovementPicker
{
public:
    explicit TfrmImportaMagazzinoSca(QWidget* parent = nullptr) : MovementPicker(MovementKind::Unload, parent)
    {
    }
};

// Token -> writer into the load or unload card, both kinds in one table.
const RoutingTable<PickedArticle>& MovementPickerRoutes();

// The card's article button: the picker of `kind` routed by the card's token, with the card's
// quantity (trimmed) when it has one, shown modally over `caller` and freed.
void ShowMovementPicker(QWidget* caller, MovementKind kind, const QString& quantity);
