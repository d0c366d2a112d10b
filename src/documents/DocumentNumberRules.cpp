/*
 * Builds both rule sets; they share the price rule and differ in the rounding arguments.
 */
#include "DocumentNumberRules.h"

DocumentNumberRules QuoteNumberRules()
{
    return {DecimalRule::round(QString()), DecimalRule::normalize(4, QString())};
}

DocumentNumberRules DdtNumberRules()
{
    return {DecimalRule::round(QString(), false, QString()), DecimalRule::normalize(4, QString())};
}
