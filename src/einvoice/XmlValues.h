#pragma once

#include <QString>

// How a field's text becomes the content of an element of the invoice file. None of them fails:
// the data check has refused every text that would not fit its element before a file is written.

// The text without the blanks and control characters at both ends.
QString XmlText(const QString& text);
// The number with a point, exactly as much as it holds (never rounded) and at least two decimals:
// "10,5" gives "10.50", "1,2345" gives "1.2345", "-0,5" gives "-0.50". A text that is not a number
// is passed on with its commas turned into points.
QString XmlDecimal(const QString& text);
// The code at the head of a code line ("EUR - Euro" gives "EUR" for n = 3).
QString XmlCode(const QString& text, int n);
// "dd/mm/yyyy" (one-digit day and month too) as "yyyy-mm-dd".
QString XmlDate(const QString& text);
// A company name: "&" becomes "e", as the program has always written it.
QString XmlName(const QString& text);
