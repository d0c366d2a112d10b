#pragma once

#include "StockMovementRecord.h"

#include <ui/ExportWindow.h>

// The export of a card's year file: every card in file order, fourteen columns, written to
// "Operazioni_Carico.xls" or "Operazioni_Scarico.xls" in the program folder.
class MovementExport : public ExportWindow
{
public:
    MovementExport(MovementKind kind, QWidget* parent = nullptr);
};

class TfrmExpCarichi : public MovementExport
{
public:
    explicit TfrmExpCarichi(QWidget* parent = nullptr) : MovementExport(MovementKind::Load, parent) {}
};

class TfrmExpScarichi : public MovementExport
{
public:
    explicit TfrmExpScarichi(QWidget* parent = nullptr) : MovementExport(MovementKind::Unload, parent) {}
};

std::vector<ExportColumn> MovementExportColumns(MovementKind kind);

// The card's export button: shows the export over `caller`, modally, and frees it.
void ShowMovementExport(QWidget* caller, MovementKind kind);
