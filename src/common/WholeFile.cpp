#include "WholeFile.h"

#include "FileLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary file is named after its target, then this marker and six random letters or digits
// ("Brindel.ini.brindel-tmp-q3ZtX0"; a target's name too long for that is cut first). No file of
// the user bears such a name, so the clean-up of interrupted saves, which takes only these names,
// can never remove one; every program sharing the folder must agree on it.
const QString TemporaryMarker = QStringLiteral(".brindel-tmp-");
constexpr int RandomLength = 6;
const char RandomCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Names tried before a save gives up: a clash is rare, a hundred in a row is a broken folder.
constexpr int CreateAttempts = 100;

// Where the folder refuses locks, a leftover younger than this may still be a save in progress
// on another workstation, and is left to a later clean-up.
constexpr std::time_t UnlockedLeftoverAge = 60;

const QString NoReason = QStringLiteral("no reason given by the system");

// What the temporary names of `targetName` start with: the name and the marker. A name too long
// to take them within the longest name a folder holds is cut, so that every target has one.
QString TemporaryPrefix(const QString& targetName)
{
    QString stem = targetName;
    while (!stem.isEmpty() && QFile::encodeName(stem + TemporaryMarker).size() + RandomLength > NAME_MAX)
        stem.chop(stem.size() > 1 && stem.back().isLowSurrogate() ? 2 : 1);
    return stem + TemporaryMarker;
}

QString TemporaryName(const QString& target)
{
    const QFileInfo info(target);
    QString name = info.path() + u'/' + TemporaryPrefix(info.fileName());
    for (int i = 0; i < RandomLength; ++i)
        name += QLatin1Char(
            RandomCharacters[QRandomGenerator::global()->bounded(int(sizeof RandomCharacters) - 1)]);
    return name;
}

bool IsTemporaryName(const QString& prefix, const QString& name)
{
    if (name.size() != prefix.size() + RandomLength || !name.startsWith(prefix)) return false;
    const QLatin1String alphabet(RandomCharacters);
    for (qsizetype i = prefix.size(); i < name.size(); ++i)
        if (!alphabet.contains(name.at(i))) return false;
    return true;
}

// The file a save replaces: the name itself, or a link's target where the link is followed.
QString ReplacedFile(const QString& path, LinkAtName link)
{
    if (link == LinkAtName::Replaced) return path;
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

// Whether `name` still leads to the open file `handle`.
bool NamesHandle(const QByteArray& name, int handle)
{
    struct stat named;
    struct stat held;
    return ::lstat(name.constData(), &named) == 0 && ::fstat(handle, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// flock, again when a signal interrupts it; 0 or the error.
int Lock(int handle, int operation)
{
    while (::flock(handle, operation) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

bool YoungerThan(int handle, std::time_t seconds)
{
    struct stat status;
    return ::fstat(handle, &status) != 0 || std::time(nullptr) - status.st_mtime < seconds;
}

// Removes the temporary file at `path` if the save that made it is gone. A writer holds its lock
// from the file's creation to its rename, and the lock dies with its process; a clean-up that
// gets the lock without waiting therefore meets a leftover, never a save in progress.
void RemoveIfAbandoned(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Written only for the lock, which some network file systems grant to writers alone.
    int handle = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle < 0 && errno == EACCES)
        handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle < 0) {
        // Gone already: another program cleaned up first.
        if (errno != ENOENT) LogFileFailure("cannot open the leftover", path, SystemReason(errno, NoReason));
        return;
    }
    if (const int refused = Lock(handle, LOCK_EX | LOCK_NB)) {
        if (refused == EWOULDBLOCK) {
            ::close(handle); // its save is still running
            return;
        }
        static std::atomic_flag told;
        if (!told.test_and_set())
            LogFileFailure("cannot lock the leftover", path,
                           SystemReason(refused, NoReason) +
                               QStringLiteral("; leftovers younger than a minute are kept in such folders"));
        if (YoungerThan(handle, UnlockedLeftoverAge)) {
            ::close(handle);
            return;
        }
    }
    // Removed and named again by others while this one waited: that file is not the one checked.
    if (NamesHandle(name, handle) && ::unlink(name.constData()) != 0 && errno != ENOENT)
        LogFileFailure("cannot remove the leftover", path, SystemReason(errno, NoReason));
    ::close(handle);
}

// Removes what earlier saves of `target` left when they were killed between creating their
// temporary file and renaming it: only files under the program's own temporary names.
void RemoveSaveLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QString prefix = TemporaryPrefix(info.fileName());
    QDirIterator entries(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        if (IsTemporaryName(prefix, entries.fileName())) RemoveIfAbandoned(entries.filePath());
    }
}

} // namespace

void RemoveSaveLeftoversIn(const QString& folder, const QString& ending)
{
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        const qsizetype marker = name.lastIndexOf(TemporaryMarker);
        if (marker <= 0 || !name.left(marker).endsWith(ending, Qt::CaseInsensitive)) continue;
        if (IsTemporaryName(name.left(marker + TemporaryMarker.size()), name))
            RemoveIfAbandoned(entries.filePath());
    }
}

namespace {

// The temporary file of one save, beside its target. Created exclusively under a new name and
// locked until it is renamed over the target; dropped unless committed.
class TemporaryFile
{
public:
    TemporaryFile(const QString& target, LinkAtName link)
        : m_target(target), m_targetName(QFile::encodeName(target))
    {
        // A link that is replaced gives the new file none of its target's permissions.
        struct stat existing;
        const bool replacing =
            link == LinkAtName::Replaced
                ? ::lstat(m_targetName.constData(), &existing) == 0 && S_ISREG(existing.st_mode)
                : ::stat(m_targetName.constData(), &existing) == 0;
        // Unreadable to others until it has the permissions of the file it replaces.
        const mode_t mode = replacing ? S_IRUSR | S_IWUSR : 0666;
        for (int attempt = 1;; ++attempt) {
            m_name = QFile::encodeName(TemporaryName(target));
            const int handle = ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (handle < 0) {
                const int error = errno;
                if (error == EEXIST && attempt < CreateAttempts) continue;
                throw FileWriteError(FileFailure("cannot create", m_target, SystemReason(error, NoReason)),
                                     FailureKindOf(error));
            }
            // A folder that grants no locks still takes the save; its clean-up spares young files.
            Lock(handle, LOCK_EX);
            // A clean-up may have taken the file between its creation and the lock.
            if (NamesHandle(m_name, handle)) {
                m_handle = handle;
                break;
            }
            ::close(handle);
            if (attempt == CreateAttempts)
                throw FileWriteError(
                    FileFailure("cannot create", m_target,
                                QStringLiteral("the temporary file was removed as it was made")));
        }
        if (replacing) ::fchmod(m_handle, existing.st_mode & 07777);
    }
    ~TemporaryFile() { drop(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(QByteArrayView bytes)
    {
        const char* data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(m_handle, data, static_cast<size_t>(left));
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) abandon("cannot write", m_target, errno);
            if (written == 0) abandon("cannot write", m_target, QStringLiteral("the device took no bytes"));
            data += written;
            left -= written;
        }
    }

    // Syncs the content, renames it over the target and syncs the folder. The lock is held
    // through the rename: until then another program's clean-up must leave the file.
    void commit()
    {
        if (!SyncToDisk(m_handle)) abandon("cannot sync", m_target, errno);
        if (::rename(m_name.constData(), m_targetName.constData()) != 0)
            abandon("cannot replace", m_target, errno);
        // Synced already: a failure here loses nothing, and the file is in place.
        if (::close(m_handle) != 0) LogFileFailure("cannot close", m_target, SystemReason(errno, NoReason));
        m_handle = -1;
        SyncFolderOf(m_target);
    }

    // Drops the file and reports the failed step; `errorNumber` was read right after the call
    // that failed, before the clean-up could change errno.
    [[noreturn]] void abandon(const char* what, const QString& path, int errorNumber)
    {
        abandon(what, path, SystemReason(errorNumber, NoReason), FailureKindOf(errorNumber));
    }
    [[noreturn]] void abandon(const char* what, const QString& path, const QString& reason,
                              FileFailureKind kind = FileFailureKind::Other)
    {
        drop();
        throw FileWriteError(FileFailure(what, path, reason), kind);
    }

private:
    void drop()
    {
        if (m_handle < 0) return;
        if (::unlink(m_name.constData()) != 0)
            LogFileFailure("cannot remove", QFile::decodeName(m_name), SystemReason(errno, NoReason));
        ::close(m_handle);
        m_handle = -1;
    }

    QString m_target;
    QByteArray m_targetName;
    QByteArray m_name;
    int m_handle = -1;
};

void WriteWhole(const QString& path, LinkAtName link, const std::function<void(TemporaryFile&)>& fill)
{
    const QString target = ReplacedFile(path, link);
    RemoveSaveLeftovers(target);
    TemporaryFile file(target, link);
    fill(file);
    file.commit();
}

} // namespace

void WriteWholeFile(const QString& path, QByteArrayView bytes, LinkAtName link)
{
    WriteWhole(path, link, [bytes](TemporaryFile& file) { file.write(bytes); });
}

void WriteWholeFileInPieces(const QString& path, const std::function<void(const PieceWriter&)>& fill,
                            LinkAtName link)
{
    WriteWhole(path, link, [&fill](TemporaryFile& file) {
        fill([&file](QByteArrayView piece) { file.write(piece); });
    });
}

void CopyWholeFile(QFile& source, const QString& destination, LinkAtName link)
{
    WriteWhole(destination, link, [&source](TemporaryFile& file) {
        char buffer[64 * 1024];
        for (;;) {
            const qint64 read = source.read(buffer, sizeof buffer);
            if (read == 0) return;
            // Qt's text for a failed read is the system's, taken from the read that failed.
            if (read < 0) file.abandon("cannot read", source.fileName(), source.errorString());
            file.write(QByteArrayView(buffer, read));
        }
    });
}

FileHead ReadFileHead(const QString& path, qint64 limit)
{
    FileHead head;
    const QByteArray name = QFile::encodeName(path);
    // Not blocking: a pipe put under the name would otherwise wait for a writer forever.
    const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0) {
        head.errorNumber = errno;
        head.missing = errno == ENOENT;
        head.failure = SystemReason(errno, NoReason);
        return head;
    }
    struct stat status;
    if (::fstat(handle, &status) != 0) {
        head.errorNumber = errno;
        head.failure = SystemReason(errno, NoReason);
    } else if (!S_ISREG(status.st_mode)) {
        head.irregular = true;
        head.failure = QStringLiteral("it is no regular file");
    } else {
        // One byte past the bound tells whether the file goes on. The buffer holds what the file
        // says it holds, not the bound: a small file read under a large bound costs its own size.
        // A file that grows while it is read, or tells no size (many of /proc), gets more room as
        // it needs it, never past the bound.
        const qsizetype bound =
            qsizetype(std::min<qint64>(limit, std::numeric_limits<qsizetype>::max() - 1)) + 1;
        head.bytes.resize(qsizetype(std::clamp<qint64>(status.st_size, 0, bound - 1)) + 1);
        qsizetype got = 0;
        for (;;) {
            if (got == head.bytes.size()) {
                if (got == bound) break;
                constexpr qsizetype LeastGrowth = 64 * 1024;
                head.bytes.resize(std::min(bound, got + std::max(got, LeastGrowth)));
            }
            const ssize_t read = ::read(handle, head.bytes.data() + got, size_t(head.bytes.size() - got));
            if (read < 0 && errno == EINTR) continue;
            if (read < 0) {
                head.errorNumber = errno;
                head.failure = SystemReason(errno, NoReason);
                break;
            }
            if (read == 0) break;
            got += read;
        }
        head.whole = head.failure.isEmpty() && got <= limit;
        head.bytes.truncate(std::min(got, qsizetype(limit)));
    }
    ::close(handle);
    if (!head.failure.isEmpty()) head.bytes.clear();
    return head;
}

bool SyncToDisk(int handle)
{
    return ::fsync(handle) == 0 || errno == EINVAL || errno == EROFS;
}

void SyncFolderOf(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        LogFileFailure("cannot sync the folder of", path, SystemReason(errno, NoReason));
        return;
    }
    if (!SyncToDisk(handle)) LogFileFailure("cannot sync the folder of", path, SystemReason(errno, NoReason));
    ::close(handle);
}
