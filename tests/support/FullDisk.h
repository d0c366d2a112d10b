#pragma once

#include <common/AppContext.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/mount.h>

// A program folder on a small filesystem of its own (tmpfs), mounted for one test and unmounted
// at its end. Only a run with the right to mount gets one (CI runs as root); elsewhere mounted()
// is false and the test skips with SkipReason. fill() takes every free block, so that the next
// write needing room fails with "No space left on device" as on a real full disk.
class FullDisk
{
public:
    static constexpr const char* SkipReason = "no right to mount a small filesystem: full-disk test skipped";

    explicit FullDisk(int kilobytes = 512)
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + 'k';
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
        if (m_mounted) AppContext::setProgramFolder(m_dir.path());
    }
    ~FullDisk()
    {
        if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // Writes a filler file until the filesystem refuses more. The page-size blocks leave no room
    // behind; files already there keep the slack of their last block.
    void fill() const
    {
        QFile filler(file(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

    // Mounts the filesystem again read-only, as a write-protected disk: every write then fails
    // with "Read-only file system".
    bool writeProtect() const
    {
        return ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }

    // Whether a window's message about a file it could not write blames the full disk, and gives
    // none of the advice about rights, open files or reinstalling that does not apply to it.
    static bool NamesTheFullDisk(const QString& message)
    {
        return message.contains(QStringLiteral("è pieno")) &&
               message.contains(QStringLiteral("Liberare spazio sul disco e riprovare.")) &&
               !message.contains(QStringLiteral("scrittura")) &&
               !message.contains(QStringLiteral("aperto")) &&
               !message.contains(QStringLiteral("reinstallare"));
    }

    // Frees the blocks under `length` bytes at `offset` of a file, which then read as zeros. Writing
    // there needs new room even in place, as every write does on a copy-on-write disk.
    static bool punchHole(const QString& path, qint64 offset, qint64 length)
    {
        QFile target(path);
        return target.open(QIODevice::ReadWrite) &&
               ::fallocate(target.handle(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset, length) == 0;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
