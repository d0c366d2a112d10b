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

// The font in which `text` takes at most `width` pixels: `font` itself where the text fits, else
// one made smaller in proportion, as an amount too wide for its box is printed whole on paper.
// `device` measures as it draws (a printer); none measures as the screen does.
QFont FontFitting(QFont font, const QString& text, double width, QPaintDevice* device = nullptr);

// Keeps the whole text of `edit` inside its box, whoever writes it: a text wider than the box is
// shown in a smaller font instead of scrolled out at the left, and the edit takes its own font
// back as soon as its text fits again.
void ShowTextWhole(QLineEdit* edit);

// The font `edit` has from its window, before ShowTextWhole made it smaller: what its width is
// measured in.
QFont OwnFont(const QLineEdit* edit);
