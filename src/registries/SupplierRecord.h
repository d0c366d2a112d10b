#pragma once

#include <common/RecordLayout.h>

// The supplier archive "Fornitori.pro": 3643-byte records of 30 fields.
inline const QString SupplierFileName = QStringLiteral("Fornitori.pro");
const RecordLayout& SupplierLayout();
