#pragma once

#include <common/FileLog.h>

#include <QImage>
#include <QString>

// The company logo "Logo.bmp" in the program folder, printed on invoices, quotes and DDT.

QString LogoFilePath();
// The logo shown when no stored or chosen picture can be read (297 x 184).
QImage DefaultLogo();
// The logo that prints: "Logo.bmp", or the built-in one when that cannot be read (the file then
// stays as it is).
QImage LogoOrDefault();
// The blank 2 x 2 picture that prints as nothing: what "no logo" is stored as.
QImage BlankLogo();
// Why a picture file gives no picture.
enum class PictureFault
{
    None,
    TooLarge,      // a file larger than any picture of the logo needs (LargestPictureFileBytes)
    TooManyPixels, // a picture whose header states more pixels than the program decodes
    Unreadable,    // missing, no plain file, damaged, cut short, or neither JPEG nor BMP
};
constexpr qint64 LargestPictureFileBytes = 64LL * 1024 * 1024;
// The largest pixel size a logo is kept at: the prints draw it at most 79 x 39 mm, here at 300
// dots per inch. The preview of the logo window is smaller.
QSize LogoPixelBound();
// Reads a JPEG or BMP picture, as its content says it is, turned as its orientation tag says and
// scaled down with its proportions to fit LogoPixelBound() (a smaller one keeps its own size).
// A picture is taken only when it is read whole: one whose decoder reports damaged data at any
// point, whose data does not fill the size its header states, or whose pixels name colours its
// palette does not hold, is refused, and so is one whose decoding would
// take more memory than the program allows, before it is decoded. A null image, with the reason
// in `fault` when given, when the file cannot be read.
QImage LoadPicture(const QString& path, PictureFault* fault = nullptr);
// Stores `picture` as "Logo.bmp", at its own pixel size (a picture read by LoadPicture is within
// LogoPixelBound()). The file is replaced only by a
// complete picture; false, and the old file untouched, when it cannot be written, with the
// kind of the failure in `failure` when given.
bool SaveLogo(const QImage& picture, FileFailureKind* failure = nullptr);
