#pragma once

#include <common/RecordFile.h>
#include <common/RecordLayout.h>

#include <QString>

// One stock movement card: a load from a supplier or an unload to a customer. The cards of a
// year live in "<yyyy>.odc" (loads) or "<yyyy>.ods" (unloads) in the program folder, in the
// order they were first saved.
//
// Fields, in record order: Fornitore (250; the customer on an unload), Recapiti (50), NumDoc
// (20), DataDoc (10), Data (10), Codice (30), Tipologia, Marca, Descrizione (250 each),
// CostoUni, Quant, CostoTot (15 each), Note (250), DaSaldare (flag), File01..File03,
// Desc01..Desc03 (250 each).
inline constexpr int StockMovementRecordSize = 2937;

const RecordLayout& StockMovementLayout();

enum class MovementKind
{
    Load,
    Unload,
};

// ".odc" or ".ods".
QString MovementExtension(MovementKind kind);
// The year's file in the program folder; `year` must be four digits.
QString MovementFilePath(const QString& year, MovementKind kind);
