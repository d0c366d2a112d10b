#pragma once

#include "FileBytes.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// What a user keeps beside a file the program saves: backups, copies, and names shaped like
// temporary files of other programs (a dot and six letters). A save never touches them.
inline QStringList UserFilesBeside(const QString& name)
{
    return {name + QStringLiteral(".backup"), name + QStringLiteral(".vecchi"),
            name + QStringLiteral(".Copia1"), name + QStringLiteral(".abcdef"),
            name + QStringLiteral(".tejQrN"),
            // Near misses of the program's own temporary names.
            name + QStringLiteral(".brindel-tmp-abc"), name + QStringLiteral(".brindel-tmp-abcdefg"),
            name + QStringLiteral(".brindel-tmp-ab_def")};
}

// The temporary file a save of `name` leaves when it is killed before its rename.
inline QString AbandonedTemporaryName(const QString& name)
{
    return name + QStringLiteral(".brindel-tmp-Zq7Xw2");
}

// A temporary file that another program is writing right now: it holds the file's lock through
// an open file description of its own, as a save on another workstation does.
class LiveTemporaryFile
{
public:
    explicit LiveTemporaryFile(const QString& name) : path(name + QStringLiteral(".brindel-tmp-L1ve00"))
    {
        m_handle = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        locked = m_handle >= 0 && ::write(m_handle, "half", 4) == 4 && ::flock(m_handle, LOCK_EX) == 0;
    }
    ~LiveTemporaryFile()
    {
        if (m_handle >= 0) ::close(m_handle);
    }
    LiveTemporaryFile(const LiveTemporaryFile&) = delete;
    LiveTemporaryFile& operator=(const LiveTemporaryFile&) = delete;

    const QString path;
    bool locked = false;

private:
    int m_handle = -1;
};

// What a test puts beside a file before saving it: the user's files, the leftover of an
// interrupted save and the temporary file of a save in progress elsewhere.
struct FilesAroundASave
{
    explicit FilesAroundASave(const QString& target) : users(UserFilesBeside(target)), live(target), m_target(target)
    {
        for (const QString& user : users) WriteBytes(user, user.toUtf8());
        WriteBytes(AbandonedTemporaryName(target), "interrotto");
    }
    // After the saves: every user file as it was, the leftover gone, the other save's file kept.
    void expectOnlyTheLeftoverRemoved() const
    {
        for (const QString& user : users) EXPECT_EQ(ReadBytes(user), user.toUtf8()) << user.toStdString();
        EXPECT_FALSE(QFile::exists(AbandonedTemporaryName(m_target))) << "the interrupted save's file stays";
        EXPECT_EQ(ReadBytes(live.path), "half") << "another program's save lost its file";
    }

    const QStringList users;
    const LiveTemporaryFile live;

private:
    QString m_target;
};
