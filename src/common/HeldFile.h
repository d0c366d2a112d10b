#pragma once

#include <QByteArray>
#include <QString>

// A small file of the program's own in the program folder (the settings, the names given to
// written files), open for writing and locked by this program alone while it is read and replaced
// whole, so that no other workstation's write falls between the read and the replacement. The lock
// is the file's own (FileLock), and WriteWholeFile replaces the file by another: a program that
// waited for the lock of a file replaced meanwhile holds the lock of a file that is no longer
// there, and opens the new one. A missing file is created empty to be locked, and removed again
// unless something was written into its place. Closing releases the lock, as does the end of the
// program. A folder that refuses locks is used as by a single program.
//
// Held `Shared`, the file is only read: it is opened for reading, so a read-only folder serves,
// never created, and locked against writers alone, so several readers read it at once while no
// write falls between their reads of it and of what must agree with it.
//
// Throws FileWriteError (common/WholeFile.h) when the file cannot be opened, locked within the
// lock timeout (Busy) or read, or is no regular file.
class HeldFile
{
public:
    enum class Hold
    {
        Exclusive, // to be read and replaced
        Shared,    // to be read only
    };
    explicit HeldFile(const QString& path, Hold hold = Hold::Exclusive);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // The whole file; throws when it holds more than `limit` bytes, with `tooLarge` as the reason.
    QByteArray readAll(qint64 limit, const QString& tooLarge) const;
    // Held Shared: there is no file under the name (nothing is held).
    bool missing() const { return m_handle < 0; }
    // The file was replaced with what was written: the file this one created is gone with it.
    void written() { m_created = false; }

private:
    void open();
    bool namesHandle() const;
    void release();

    QString m_path;
    QByteArray m_name;
    Hold m_hold;
    int m_handle = -1;
    bool m_created = false;
};
