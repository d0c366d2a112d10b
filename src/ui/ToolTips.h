#pragma once

#include <QString>

class QWidget;

// Sets the tooltip of `widget`: its text as written (never read as markup), on lines that stay
// within the screen. A line breaks between words where it can and inside a word too long for a
// line, so no tooltip reaches past the screen's edges however long its words. An empty text
// takes the tooltip away.
void SetWholeToolTip(QWidget* widget, const QString& text);

// The tooltip SetWholeToolTip gives, for a text shown on the screen of `widget` (none: the
// primary screen).
QString WholeToolTip(const QString& text, const QWidget* widget = nullptr);
