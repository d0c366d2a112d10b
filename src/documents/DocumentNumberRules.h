#pragma once

#include <ui/DecimalField.h>

#include <QWidget>

// How the number fields of a document tidy their text when the user leaves them. Quantities,
// discounts and the VAT rate keep at most 4 decimals without padding and empty an unreadable
// text; prices keep 2 to 4 decimals and become "0,00" when unreadable. Only a lone comma differs
// between the two kinds of document: a quote reads it as 0, a DDT empties the field.
struct DocumentNumberRules
{
    DecimalRule quantity; // also the discount and the VAT rate
    DecimalRule price;
};

DocumentNumberRules QuoteNumberRules();
DocumentNumberRules DdtNumberRules();
