#pragma once

#include "FileLog.h"
#include "UserTextFile.h"
#include "Windows1252.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// A settings file that could not be read or written; kind() is that of the write that failed, so
// that a full disk is told as such.
class IniError : public std::runtime_error
{
public:
    explicit IniError(const std::string& what, FileFailureKind kind = FileFailureKind::Other)
        : std::runtime_error(what), m_kind(kind)
    {
    }
    FileFailureKind kind() const { return m_kind; }

private:
    FileFailureKind m_kind;
};

// A value with a line break or another control character: written, it would end its line and
// start keys of its own. An IniError, so that no writer lets it through unreported.
class IniValueRefused : public IniError
{
public:
    explicit IniValueRefused(QString key);
    const QString& key() const { return m_key; }

private:
    QString m_key;
};

// What a window shows when the settings file `fileName` cannot be read; `instead` says what the
// program goes on with.
QString UnreadableSettingsText(const QString& fileName, const QString& instead);
// What a window shows when the value of `key` was refused for the settings file `fileName`;
// `outcome` says what was therefore not saved.
QString RefusedSettingText(const QString& fileName, const QString& key, const QString& outcome);
// What New shows when the first number of a numbering, kept in `fileName`, is no whole number.
QString FirstNumberFailureText(const QString& fileName);
// What New shows when the first number kept in `fileName` leads to a number longer than the
// `capacity` characters its record field holds.
QString FirstNumberTooLongText(const QString& fileName, int capacity);

// The most a settings file may hold: the program's own are a few kilobytes. A larger one, put
// there by another program, is refused as unreadable rather than read whole for every value.
inline constexpr qint64 MaxSettingsBytes = 256 * 1024;

// A settings file with the rules of the Windows profile functions: section and key names are
// compared without regard to case, keys may contain blanks, values are trimmed (and lose one
// pair of surrounding double quotes), and a write leaves every other line as it was.
// The program writes the file as Windows-1252 text with CR LF line ends; one a user's editor saved
// otherwise is read by DecodeUserText and written back in its own form. It is replaced atomically
// on every write.
//
// Several programs may share the file (workstations sharing the program folder). A read needs no
// lock, since a write replaces the file whole. Every write goes through update(), which reads the
// file afresh and replaces it while it holds the file's lock, so no other program's write can fall
// between the read and the replacement and be undone.
class IniFile
{
public:
    // Reads the file; a missing file is an empty one. Throws IniError when it cannot be read, is
    // larger than MaxSettingsBytes, or is a pipe, a device or a folder.
    explicit IniFile(QString path);

    QString value(const QString& section, const QString& key, const QString& fallback = QString()) const;
    bool contains(const QString& section, const QString& key) const;
    // Throws NotWindows1252 naming the key when the code page cannot hold a character of the
    // section, key or value, and IniValueRefused when one of them holds a control character
    // (CR, LF, tab, ...); the file's text is then left as it was.
    void setValue(const QString& section, const QString& key, const QString& value);

    // Reads the file at `path` as it is on the disk now, lets `change` set values in it, and
    // replaces the file with the result, holding for the whole of it an exclusive lock of the
    // operating system that every writer of the file takes and that dies with its program. A lock
    // not obtained within the archives' lock timeout fails as Busy; a folder that refuses locks is
    // written as by a single program. `change` returns false to write nothing, and so does
    // update(). Throws IniError when the file cannot be read, locked or written, and what
    // `change` throws; the file is then as it was (a missing file stays missing).
    static bool update(const QString& path, const std::function<bool(IniFile&)>& change);

    // One-shot helpers.
    static QString read(const QString& path, const QString& section, const QString& key,
                        const QString& fallback = QString());
    static void write(const QString& path, const QString& section, const QString& key, const QString& value);

private:
    IniFile(QString path, const QByteArray& bytes);
    void parse(const QByteArray& bytes);
    // Throws IniError when the file cannot be written; the old file is then left untouched.
    void save() const;

    // Index of the section header line, or -1.
    qsizetype findSection(const QString& section) const;
    // Index of the key's line inside the section starting at sectionLine, or -1.
    qsizetype findKey(qsizetype sectionLine, const QString& key) const;
    qsizetype sectionEnd(qsizetype sectionLine) const;

    QString m_path;
    QStringList m_lines;
    // The encoding, mark and line ends of the file as read, kept when it is written back; a new
    // file is the program's own Windows-1252 with CR LF.
    UserTextForm m_form;
};
