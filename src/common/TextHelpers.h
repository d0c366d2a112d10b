#pragma once

#include <QString>
#include <cstdint>

// Text helpers shared by every window. Positions and counts are 1-based characters.

// The first n characters; the whole text when shorter.
QString LeftText(const QString& text, std::uint16_t n);
// The last n characters; the whole text when shorter.
QString RightText(const QString& text, std::uint16_t n);
// Copy semantics: a start below 1 counts as 1, a start past the end gives "".
QString MidText(const QString& text, std::uint16_t start, std::uint16_t count);
// True when every character is 0-9 (and for the empty text).
bool IsAllDigits(const QString& text);
// True when the text is a valid date "dd/mm/yyyy" (one-digit day and month accepted).
bool IsDateText(const QString& text);

// Removes every character with a code of 32 or less from both ends.
QString TrimText(const QString& text);
// Upper-cases a-z only; accented letters and everything else stay as they are.
QString UpperAscii(const QString& text);
// Both, in the order the editors apply them.
inline QString TrimUpper(const QString& text) { return UpperAscii(TrimText(text)); }
// `text` with every control character (TAB, line breaks and the like, as another program may have
// written them into a field) turned into one blank: drawn, each takes a blank's room, as a list
// line counts it.
QString BlankControls(QString text);
