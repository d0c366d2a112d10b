#pragma once

#include <QByteArrayView>

// Whether the JPEG `data` is damaged: decoded through, libjpeg warns that it made up part of the
// picture (corrupt data, data cut short, scans out of order), at any point of the decoding. Qt's
// decoder passes on only the first warning of a picture, which may be a harmless one (an unknown
// JFIF revision) ahead of the damage. A picture libjpeg cannot decode at all counts as damaged.
bool JpegDataDamaged(QByteArrayView data);
