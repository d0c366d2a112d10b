#pragma once

#include <common/FileLog.h>

#include <QImage>
#include <QString>

// The company logo "Logo.bmp" in the program folder, printed on invoices, quotes and DDT.

QString LogoFilePath();
// The logo shown when no stored or chosen picture can be read (297 x 184).
QImage DefaultLogo();
// The logo that prints: "Logo.bmp", or the built-in one when that cannot be read.
QImage LogoOrDefault();
// The blank 2 x 2 picture that prints as nothing: what "no logo" is stored as.
QImage BlankLogo();
// Reads a picture, its format known by the file's extension (JPEG or BMP); a null image when
// the file is missing or not a readable picture.
QImage LoadPicture(const QString& path);
// Stores `picture` as "Logo.bmp", at its own pixel size. The file is replaced only by a
// complete picture; false, and the old file untouched, when it cannot be written, with the
// kind of the failure in `failure` when given.
bool SaveLogo(const QImage& picture, FileFailureKind* failure = nullptr);
