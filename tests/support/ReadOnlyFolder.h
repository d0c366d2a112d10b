#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <sys/mount.h>

// Makes a folder refuse new files for the length of a test: by its permissions, or, for the
// superuser whom permissions do not stop, by the immutable attribute.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(QString path) : m_path(std::move(path))
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        if (refusesFiles()) return;
        m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool active() const { return refusesFiles(); }

private:
    bool refusesFiles() const
    {
        QFile probe(m_path + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly)) return true;
        probe.close();
        probe.remove();
        return false;
    }

    QString m_path;
    bool m_immutable = false;
};

// Makes a folder a read-only mount of itself for the length of a test, as a write-protected medium
// is: every write in it fails, the superuser's too, while what it holds reads as before. Only a
// run with the right to mount gets one (CI runs as root); elsewhere active() is false.
class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(const QString& path) : m_path(QFile::encodeName(path))
    {
        const char* at = m_path.constData();
        m_mounted = ::mount(at, at, nullptr, MS_BIND, nullptr) == 0;
        if (m_mounted && ::mount(nullptr, at, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(at, MNT_DETACH);
            m_mounted = false;
        }
    }
    ~ReadOnlyMount()
    {
        if (m_mounted) ::umount2(m_path.constData(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
    bool active() const { return m_mounted; }

private:
    QByteArray m_path;
    bool m_mounted = false;
};
