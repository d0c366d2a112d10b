#pragma once

#include "DocumentRecord.h"

#include <common/RecordFile.h>

// A transport document of a yearly DDT file ("2024.ddt"): 247 fields, 4957 bytes. "Saldata" is
// "Sì" for a delivered DDT.
inline constexpr int DdtRecordSize = 4957;
inline const QString DdtExtension = QStringLiteral(".ddt");

const RecordLayout& DdtLayout();
const std::vector<TransportField>& DdtTransportFields();
