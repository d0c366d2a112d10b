#pragma once

#include "FileLog.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <stdexcept>

class QFile;

// A produced file that could not be written. The text names the file and the system's reason;
// the old file, if any, is left byte for byte as it was.
class FileWriteError : public std::runtime_error
{
public:
    explicit FileWriteError(const std::string& what, FileFailureKind kind = FileFailureKind::Other)
        : std::runtime_error(what), m_kind(kind)
    {
    }
    FileFailureKind kind() const { return m_kind; }

private:
    FileFailureKind m_kind;
};

// What a save does with a symbolic link at the name it writes. The program's own files (settings,
// the logo) may be kept elsewhere through a link, and the file it leads to is replaced. A file the
// user names and is asked about before it is replaced (an XML, a PDF, an export, an attachment) is
// the file at that name: a link there is replaced by the new file, and whatever it led to stays
// as it was.
enum class LinkAtName
{
    Followed,
    Replaced,
};

// Replaces the file at `path` with `bytes`, whole or not at all. The content goes to a temporary
// file beside the target, under a name of the program's own that no file of the user bears
// ("Brindel.ini.brindel-tmp-q3ZtX0"), created exclusively and locked until it is renamed over
// the target after a checked write and a sync; the folder is synced after. Before it writes, a
// save removes what interrupted saves of the same target left under such names, unless another
// program's save still holds the file. Every file the program produces is written here; a
// failure throws with the step, the file and the system's reason, and the old file stays.
void WriteWholeFile(const QString& path, QByteArrayView bytes, LinkAtName link = LinkAtName::Followed);

// The same for a file made piece by piece, so that a large one (an export of a whole archive) is
// never whole in memory: `fill` hands each piece, in order, to the writer it is given, and the
// temporary file is committed once `fill` returns. Whatever `fill` throws drops the temporary
// file, leaves the old file as it was, and goes on to the caller.
using PieceWriter = std::function<void(QByteArrayView piece)>;
void WriteWholeFileInPieces(const QString& path, const std::function<void(const PieceWriter& write)>& fill,
                            LinkAtName link = LinkAtName::Followed);

// Removes what interrupted saves of any file of `folder` whose name ends in `ending` (".xml") left
// under the program's temporary names, unless another program's save still holds it: the files a
// user names are seldom written twice under one name, so their leftovers are not left to a save of
// the same name. No other file is touched.
void RemoveSaveLeftoversIn(const QString& folder, const QString& ending);

// The same for a copy: `source`, open for reading, is streamed into `destination`.
void CopyWholeFile(QFile& source, const QString& destination, LinkAtName link = LinkAtName::Followed);

// The start of a file another program or the user may have put in the folder, read within a
// bound of size, so that no such file can make the program wait on it or fill its memory.
struct FileHead
{
    QByteArray bytes;   // at most the bound asked
    bool whole = false; // the file holds nothing past them
    bool missing = false;
    bool irregular = false; // a pipe, a device or a folder under the name
    QString failure;        // why it could not be read, for the log; empty when it was
    int errorNumber = 0;    // the system's error of the failure, if it gave one
};
// Reads at most `limit` bytes from the start of the file at `path`, in memory of the size the file
// holds, not of the limit. A pipe, a device or a folder under that name is not read (a pipe would
// keep the program waiting): it is a failure.
FileHead ReadFileHead(const QString& path, qint64 limit);

// Asks the system to put the file's data on the disk; false with errno set when it cannot. A
// device that cannot sync at all is not a failure.
bool SyncToDisk(int handle);
// The same for the folder of `path`, so that a file just made or removed there stays so after a
// power cut. A folder that cannot be synced is logged, not reported.
void SyncFolderOf(const QString& path);
