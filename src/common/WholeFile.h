#pragma once

#include <QByteArrayView>
#include <QString>
#include <stdexcept>

class QFile;

// A produced file that could not be written. The text names the file and the system's reason;
// the old file, if any, is left byte for byte as it was.
class FileWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Replaces the file at `path` with `bytes`, whole or not at all. The content goes to a temporary
// file beside it that is flushed, checked for the device's error and synced before it is renamed
// over the target: QSaveFile::commit() alone reports success after a failed flush on a full disk
// and leaves an empty file. Every file the program produces is written here.
void WriteWholeFile(const QString& path, QByteArrayView bytes);

// The same for a copy: `source`, open for reading, is streamed into `destination`.
void CopyWholeFile(QFile& source, const QString& destination);
