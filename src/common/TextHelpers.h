#pragma once

#include <QString>
#include <QStringView>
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

// Whether a message names `c` by its code rather than showing it: a character that draws nothing
// or changes the text around it. Control characters break the line, format characters (a
// bidirectional override turns the rest of the message backwards, a zero-width space hides) and
// the characters a text is drawn without (default-ignorable: variation selectors, fillers) are
// unseen, line and paragraph separators break the line too, and half of a pair stands for no
// character at all.
bool IsUnseenCharacter(char32_t c);
// How a message quotes one character: itself, whole (a character beyond the basic plane, as an
// emoji, is one character, never a broken half), or by its code ("U+202E") when it is unseen.
QString MessageCharacter(char32_t c);
// The same for the first character of `text` (its whole pair of halves); empty for an empty text.
QString MessageCharacter(QStringView text);
