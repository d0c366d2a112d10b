#include "IniFile.h"

#include "FileLock.h"
#include "FileLog.h"
#include "TextHelpers.h"
#include "WholeFile.h"
#include "Windows1252.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isSectionHeader(const QString& line, QString* name = nullptr)
{
    const QString trimmed = TrimText(line);
    if (!trimmed.startsWith(u'[')) return false;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0) return false;
    if (name) *name = TrimText(trimmed.mid(1, close - 1));
    return true;
}

bool keyOf(const QString& line, QString* key, QString* value)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return false;
    const QString trimmed = TrimText(line);
    if (trimmed.startsWith(u';')) return false;
    *key = TrimText(line.left(equals));
    QString rest = TrimText(line.mid(equals + 1));
    if (rest.size() >= 2 && rest.startsWith(u'"') && rest.endsWith(u'"')) rest = rest.mid(1, rest.size() - 2);
    *value = rest;
    return true;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString tooLarge()
{
    return QStringLiteral("it holds more than %1 bytes, the most a settings file may hold").arg(MaxSettingsBytes);
}

// The byte every writer of a settings file locks, far past the end of any such file.
constexpr off_t WriterByte = off_t(1) << 62;

// Tries a write gives another program's replacement of the file before it reports the file busy.
constexpr int HoldAttempts = 100;

[[noreturn]] void failWith(const char* what, const QString& path, int errorNumber)
{
    throw IniError(
        FileFailure(what, path, SystemReason(errorNumber, QStringLiteral("no reason given by the system"))),
        FailureKindOf(errorNumber));
}

// A settings file open for writing and locked by this program alone. The lock is the file's own,
// and a write replaces the file by another: a program that waited for the lock of a file replaced
// meanwhile holds the lock of a file that is no longer there, and opens the new one. A missing
// file is created empty to be locked, and removed again unless something was written into its
// place. Closing the file releases the lock, as does the end of its program.
class HeldSettings
{
public:
    explicit HeldSettings(const QString& path) : m_path(path), m_name(QFile::encodeName(path))
    {
        for (int attempt = 1;; ++attempt) {
            open();
            switch (WaitForLock(m_handle, F_WRLCK, WriterByte, m_path)) {
            case LockWait::Unsupported:
                return;
            case LockWait::Busy:
                release();
                throw IniError(
                    FileFailure(
                        "in use by another program:", m_path,
                        QStringLiteral("its lock was not obtained within %1 ms").arg(LockTimeout().count())),
                    FileFailureKind::Busy);
            case LockWait::Taken:
                break;
            }
            if (namesHandle()) return;
            // Replaced or removed by another program's write while this one waited.
            release();
            if (attempt == HoldAttempts)
                throw IniError(
                    FileFailure(
                        "in use by another program:", m_path,
                        QStringLiteral("replaced %1 times while its lock was awaited").arg(HoldAttempts)),
                    FileFailureKind::Busy);
        }
    }
    ~HeldSettings() { release(); }
    HeldSettings(const HeldSettings&) = delete;
    HeldSettings& operator=(const HeldSettings&) = delete;

    QByteArray readAll() const
    {
        QByteArray bytes;
        char buffer[16 * 1024];
        for (;;) {
            const ssize_t got = ::read(m_handle, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failWith("cannot read", m_path, errno);
            if (got == 0) return bytes;
            bytes.append(buffer, got);
            if (bytes.size() > MaxSettingsBytes) throw IniError(FileFailure("cannot read", m_path, tooLarge()));
        }
    }

    // The file was replaced with what was written: the file this one created is gone with it.
    void written() { m_created = false; }

private:
    void open()
    {
        m_created = false;
        for (;;) {
            m_handle = ::open(m_name.constData(), O_RDWR | O_CLOEXEC);
            if (m_handle >= 0 || errno != ENOENT) break;
            // Another program may create it at the same moment: then that one is opened.
            m_handle = ::open(m_name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_handle >= 0) {
                m_created = true;
                break;
            }
            if (errno != EEXIST) break;
        }
        if (m_handle < 0 && errno == EISDIR) throw notAFile();
        if (m_handle < 0) failWith("cannot open for writing", m_path, errno);
        // A pipe under the name would keep the read waiting for ever.
        struct stat status;
        const int error = ::fstat(m_handle, &status) != 0 ? errno : 0;
        if (error || !S_ISREG(status.st_mode)) {
            ::close(m_handle);
            m_handle = -1;
            if (error) failWith("cannot open for writing", m_path, error);
            throw notAFile();
        }
    }

    IniError notAFile() const
    {
        return IniError(
            FileFailure("cannot open for writing", m_path, QStringLiteral("it is no regular file")),
            FileFailureKind::NotAFile);
    }

    bool namesHandle() const
    {
        struct stat named;
        struct stat held;
        return ::stat(m_name.constData(), &named) == 0 && ::fstat(m_handle, &held) == 0 &&
               named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    }

    // Removes the file this one created and left empty, then closes it, which drops the lock.
    void release()
    {
        if (m_handle < 0) return;
        if (m_created && namesHandle() && ::unlink(m_name.constData()) != 0)
            LogFileFailure("cannot remove the settings file made for its lock", m_path,
                           SystemReason(errno, QStringLiteral("no reason given by the system")));
        ::close(m_handle);
        m_handle = -1;
        m_created = false;
    }

    QString m_path;
    QByteArray m_name;
    int m_handle = -1;
    bool m_created = false;
};

} // namespace

IniValueRefused::IniValueRefused(QString key)
    : IniError("a settings value with a control character is refused: " + key.toStdString()), m_key(std::move(key))
{
}

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    const FileHead file = ReadFileHead(m_path, MaxSettingsBytes);
    if (file.missing) return;
    if (!file.failure.isEmpty())
        throw IniError(FileFailure("cannot read", m_path, file.failure),
                       file.irregular ? FileFailureKind::NotAFile : FileFailureKind::Other);
    if (!file.whole) throw IniError(FileFailure("cannot read", m_path, tooLarge()));
    parse(file.bytes);
}

IniFile::IniFile(QString path, const QByteArray& bytes) : m_path(std::move(path))
{
    parse(bytes);
}

void IniFile::parse(const QByteArray& bytes)
{
    QString text = FromWindows1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
}

qsizetype IniFile::findSection(const QString& section) const
{
    QString name;
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (isSectionHeader(m_lines[i], &name) && sameName(name, TrimText(section))) return i;
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype sectionLine) const
{
    qsizetype i = sectionLine + 1;
    while (i < m_lines.size() && !isSectionHeader(m_lines[i])) ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype sectionLine, const QString& key) const
{
    QString name, value;
    const qsizetype end = sectionEnd(sectionLine);
    for (qsizetype i = sectionLine + 1; i < end; ++i)
        if (keyOf(m_lines[i], &name, &value) && sameName(name, TrimText(key))) return i;
    return -1;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) return fallback;
    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine < 0) return fallback;
    QString name, value;
    keyOf(m_lines[keyLine], &name, &value);
    return value;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    const qsizetype sectionLine = findSection(section);
    return sectionLine >= 0 && findKey(sectionLine, key) >= 0;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    // Nothing is substituted on the way to the file: the value is refused, naming its key.
    // A line break would end the line early and make keys of the rest.
    for (const QString& text : {section, key, value})
        if (hasControlCharacter(text)) throw IniValueRefused(TrimText(key));
    for (const QString& text : {section, key, value})
        if (const QString character = FirstNotWindows1252(text); !character.isEmpty())
            throw NotWindows1252(TrimText(key), character);
    const QString line = TrimText(key) + u'=' + value;
    qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) {
        if (!m_lines.isEmpty() && !TrimText(m_lines.last()).isEmpty()) m_lines.append(QString());
        m_lines.append(u'[' + TrimText(section) + u']');
        m_lines.append(line);
        return;
    }
    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine >= 0) {
        m_lines[keyLine] = line;
        return;
    }
    // New keys go after the section's last non-blank line.
    qsizetype insertAt = sectionEnd(sectionLine);
    while (insertAt > sectionLine + 1 && TrimText(m_lines[insertAt - 1]).isEmpty()) --insertAt;
    m_lines.insert(insertAt, line);
}

void IniFile::save() const
{
    QByteArray bytes;
    for (const QString& line : m_lines) bytes += ToWindows1252(line) + "\r\n";
    try {
        WriteWholeFile(m_path, bytes);
    } catch (const FileWriteError& failure) {
        throw IniError(failure.what(), failure.kind());
    }
}

QString IniFile::read(const QString& path, const QString& section, const QString& key, const QString& fallback)
{
    return IniFile(path).value(section, key, fallback);
}

bool IniFile::update(const QString& path, const std::function<bool(IniFile&)>& change)
{
    HeldSettings held(path);
    IniFile file(path, held.readAll());
    if (!change(file)) return false;
    file.save();
    held.written();
    return true;
}

void IniFile::write(const QString& path, const QString& section, const QString& key, const QString& value)
{
    update(path, [&](IniFile& file) {
        file.setValue(section, key, value);
        return true;
    });
}

QString UnreadableSettingsText(const QString& fileName, const QString& instead)
{
    return QStringLiteral("Attenzione: impossibile leggere il file delle impostazioni \"%1\".\n\r\n\r%2")
        .arg(fileName, instead);
}

QString RefusedSettingText(const QString& fileName, const QString& key, const QString& outcome)
{
    return QStringLiteral("Attenzione: il valore di \"%2\" contiene un ritorno a capo o un altro carattere di "
                          "controllo e non può essere salvato nel file delle impostazioni \"%1\".\n\r\n\r%3")
        .arg(fileName, key, outcome);
}

QString FirstNumberFailureText(const QString& fileName)
{
    return QStringLiteral("Attenzione: il numero iniziale della numerazione indicato nel file \"%1\" non è un "
                          "numero intero.\n\r\n\rImpostare di nuovo il numero iniziale della numerazione e "
                          "ripetere il comando.")
        .arg(fileName);
}

QString FirstNumberTooLongText(const QString& fileName, int capacity)
{
    return QStringLiteral(
               "Attenzione: il numero iniziale della numerazione indicato nel file \"%1\" porta a un "
               "numero di documento di più di %2 cifre, che l'archivio non può contenere.\n\r\n\r"
               "Impostare di nuovo il numero iniziale della numerazione e ripetere il comando.")
        .arg(fileName)
        .arg(capacity);
}
