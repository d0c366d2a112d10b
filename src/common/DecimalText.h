#pragma once

#include "Decimal.h"

#include <QString>

// The tidy-up rules every number field follows when it is left or written by a calculation.

// Amounts and rates: rounded to `decimals` (2 or 4), padded to at least two decimals.
// An empty field becomes `emptyResult`; a text that is not a number becomes "0,00".
QString NormalizeDecimalText(const QString& text, int decimals, const QString& emptyResult);
// The same padding applied to the result of a calculation.
QString NormalizeDecimalValue(const Decimal& value, int decimals);

// Quantities and discounts: rounded once to 4 decimals (fewer from 10^11 up, where 15
// significant digits leave fewer), no padding. An empty field stays empty
// unless `emptyTakesFallback`; a text that is not a number becomes `fallback`.
QString RoundDecimalText(const QString& text, const QString& fallback, bool emptyTakesFallback);

// Whole numbers: rounded to 0 decimals; empty or unreadable text becomes `fallback`.
QString NormalizeWholeText(const QString& text, const QString& fallback);
