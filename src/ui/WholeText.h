#pragma once

#include <QFont>
#include <QString>

#include <functional>

class QLineEdit;
class QPaintDevice;

// The size, `size` itself or smaller in proportion, at which a text takes at most `width`, as
// `advance` measures it at a size: the one rule by which an amount too wide for its box is shown
// whole, on screen, on paper and in a PDF file, whatever measures it.
double ShrunkSize(double size, double width, const std::function<double(double size)>& advance);

// The width `text` takes as a line edit or label draws it in `font`: its advance, and what its
// own first glyph reaches left of its start and its last glyph right of its end (an italic "f",
// a "j"), never the font's worst glyph, which no amount holds.
double DrawnWidth(const QFont& font, const QString& text, QPaintDevice* device = nullptr);

// The smallest size at which a screen shows a text: 6 points (8 pixels for a font sized in
// pixels), where digits are still some 6 pixels tall. A text that would need less keeps this
// size, and its box says it is cut (it shows the text's start and an ellipsis) and holds the
// whole text in its tooltip.
inline constexpr double ReadablePointSize = 6;
inline constexpr int ReadablePixelSize = 8;

// The font in which `text` takes at most `width` pixels: `font` itself where the text fits, else
// one made smaller in proportion, as an amount too wide for its box is printed whole on paper.
// `device` measures as it draws (a printer); none measures as the screen does.
QFont FontFitting(QFont font, const QString& text, double width, QPaintDevice* device = nullptr);

// FontFitting on the screen: never smaller than a user reads (ReadablePointSize).
QFont ScreenFontFitting(const QFont& font, const QString& text, double width);

// Keeps the whole text of `edit` inside its box, whoever writes it: a text wider than the box is
// shown in a smaller font instead of scrolled out at the left, and the edit takes its own font
// back as soon as its text fits again. The edit keeps the size and place it was laid out with in
// its own font, so nothing beside it moves. A text too wide even at the readable size is whole in
// the edit's tooltip while it is cut; in a field the user is not in it shows its start, and so its
// sign, ending in an ellipsis (a figure label cuts the same way), while in the field the user is
// in it scrolls with the cursor as in any edit.
void ShowTextWhole(QLineEdit* edit);

// The font `edit` has from its window, before ShowTextWhole made it smaller: what its width is
// measured in.
QFont OwnFont(const QLineEdit* edit);
