#pragma once

#include "DocumentRecord.h"

#include <common/RecordFile.h>

// A quote of a yearly quote file ("2024.pre"): 246 fields, 4886 bytes. The six transport texts
// carry the names of vehicle data; their captions say what they hold. "Saldata" is "Sì" for a
// pending quote.
inline constexpr int QuoteRecordSize = 4886;
inline const QString QuoteExtension = QStringLiteral(".pre");

const RecordLayout& QuoteLayout();
const std::vector<TransportField>& QuoteTransportFields();
