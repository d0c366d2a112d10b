#pragma once

#include <common/ListLines.h>
#include <common/RecordLayout.h>

// "Doc. n. " number (10), "  Data: " date (10), two blanks, customer (35), "  C.F. " fiscal code
// (16), two blanks, description of row 1 (38), "  Tot. " and the total as stored. Each field is
// trimmed, padded and cut to its width, so the part before the total is always 143 characters.
const ListLineRule& InvoiceListLineRule();
