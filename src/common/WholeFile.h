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

// Removes what an earlier save of `path` killed between naming its temporary file and renaming it
// left behind: files named like the target plus a dot and six letters ("Brindel.ini.tejQrN").
// Called for the program's own settings only, where no file of the user can bear such a name.
void RemoveSaveLeftovers(const QString& path);

// Asks the system to put the file's data on the disk; false with errno set when it cannot. A
// device that cannot sync at all is not a failure.
bool SyncToDisk(int handle);
// The same for the folder of `path`, so that a file just made or removed there stays so after a
// power cut. A folder that cannot be synced is logged, not reported.
void SyncFolderOf(const QString& path);
