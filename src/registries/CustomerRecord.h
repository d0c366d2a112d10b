#pragma once

#include <common/RecordLayout.h>

// The customer archive "Clienti.pro": 3151-byte records of 38 fields.
inline const QString CustomerFileName = QStringLiteral("Clienti.pro");
const RecordLayout& CustomerLayout();
