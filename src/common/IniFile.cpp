/*
 * Keeps a settings file as a list of text lines, so that changing one key leaves the other lines
 * alone. Bytes are decoded and split by parse, looked up by scanning the lines on each call,
 * edited in memory by setValue, and joined and encoded again by save. On its own setValue reaches
 * no disk: update takes the file's lock, reads, runs the caller's change and saves, and write is
 * an update with one setValue. The last functions build the messages windows show when settings
 * fail.
 */
#include "IniFile.h"

#include "FileLog.h"
#include "HeldFile.h"
#include "TextHelpers.h"
#include "UserTextFile.h"
#include "WholeFile.h"
#include "Windows1252.h"

#include <algorithm>

namespace {

// Text after the first ']' is ignored, and a line with '[' but no ']' is no header, so it stays
// part of the section above. For "[Ab]" the bracket is at 3, and mid(1, 2) gives "Ab".
bool isSectionHeader(const QString& line, QString* name = nullptr)
{
    const QString trimmed = TrimText(line);
    if (!trimmed.startsWith(u'[')) return false;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0) return false;
    if (name) *name = TrimText(trimmed.mid(1, close - 1));
    return true;
}

// Splits at the first '=', so "a=b=c" is key "a" with value "b=c". On false the outputs are
// untouched.
bool keyOf(const QString& line, QString* key, QString* value)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return false;
    const QString trimmed = TrimText(line);
    if (trimmed.startsWith(u';')) return false;
    *key = TrimText(line.left(equals));
    QString rest = TrimText(line.mid(equals + 1));
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    // Trimming came first, so blanks inside the quotes survive.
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

} // namespace

// The base class is initialised before m_key, so the key is still intact when the message is built
// and is moved from only afterwards.
IniValueRefused::IniValueRefused(QString key)
    : IniError("a settings value with a control character is refused: " + key.toStdString()), m_key(std::move(key))
{
}

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    // A missing file returns before parse, leaving no lines and the default form, so every look-up
    // gives its fallback.
    const FileHead file = ReadFileHead(m_path, MaxSettingsBytes);
    if (file.missing) return;
    if (!file.failure.isEmpty())
        throw IniError(FileFailure("cannot read", m_path, file.failure),
                       file.irregular ? FileFailureKind::NotAFile : FileFailureKind::Other);
    if (!file.whole) throw IniError(FileFailure("cannot read", m_path, tooLarge()));
    parse(file.bytes);
}

// For update, which has already read the bytes under the lock; the path serves only a later save.
IniFile::IniFile(QString path, const QByteArray& bytes) : m_path(std::move(path))
{
    parse(bytes);
}

void IniFile::parse(const QByteArray& bytes)
{
    // A text editor may have saved the file as UTF-8 or with a byte-order mark: read as
    // Windows-1252, its accented letters would be mangled.
    UserText read = DecodeUserText(bytes);
    m_form = read.form;
    read.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = read.text.split(u'\n');
    // "a\nb\n" splits into "a", "b" and an empty piece, dropped here because save ends every line
    // itself; kept, it would add a blank line at each write. Only one is dropped, so real blank
    // lines at the end remain.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
}

qsizetype IniFile::findSection(const QString& section) const
{
    QString name;
    // The first section of that name wins; keys under a second header of the same name are not
    // found.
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
    // The fallback stands for a missing section or key only: a line "key=" gives an empty value,
    // not the fallback.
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
    // Both checks cover all three texts before m_lines is touched, so a refusal cannot leave half
    // a change.
    for (const QString& text : {section, key, value})
        if (const QString character = FirstNotWindows1252(text); !character.isEmpty())
            throw NotWindows1252(TrimText(key), character);
    const QString line = TrimText(key) + u'=' + value;
    qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) {
        // A blank line parts the new section from the text above, unless the file is empty or
        // already ends in one.
        if (!m_lines.isEmpty() && !TrimText(m_lines.last()).isEmpty()) m_lines.append(QString());
        m_lines.append(u'[' + TrimText(section) + u']');
        m_lines.append(line);
        return;
    }
    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine >= 0) {
        // The whole line is replaced, so blanks around '=' and quotes around the old value go with
        // it.
        m_lines[keyLine] = line;
        return;
    }
    // New keys go after the section's last non-blank line.
    qsizetype insertAt = sectionEnd(sectionLine);
    while (insertAt > sectionLine + 1 && TrimText(m_lines[insertAt - 1]).isEmpty()) --insertAt;
    // With the lines "[A]", "x=1", "", "[B]", the section ends at 3 and the step back stops at 2:
    // the key lands under "x=1" and the blank line still precedes "[B]". In an empty section it
    // goes right below the header.
    m_lines.insert(insertAt, line);
}

void IniFile::save() const
{
    // Kept in the encoding, mark and line ends the file had.
    QString text;
    for (const QString& line : m_lines)
        text += line + m_form.lineEnd;
    const QByteArray bytes = EncodeUserText(text, m_form);
    try {
        WriteWholeFile(m_path, bytes);
    } catch (const FileWriteError& failure) {
        // Callers of this class catch IniError, so the failure changes type here but keeps its
        // text and kind.
        throw IniError(failure.what(), failure.kind());
    }
}

QString IniFile::read(const QString& path, const QString& section, const QString& key, const QString& fallback)
{
    return IniFile(path).value(section, key, fallback);
}

bool IniFile::update(const QString& path, const std::function<bool(IniFile&)>& change)
{
    try {
        // Must outlive the save below: its destructor drops the lock, and another program could
        // then write between the read and the replacement.
        HeldFile held(path);
        IniFile file(path, held.readAll(MaxSettingsBytes, tooLarge()));
        // Leaving here without written() makes the held file remove the empty one it may have
        // created for the lock.
        if (!change(file)) return false;
        file.save();
        // Called only after save has succeeded; if save throws, a file created for the lock still
        // counts as such and is removed.
        held.written();
        return true;
    } catch (const FileWriteError& failure) {
        throw IniError(failure.what(), failure.kind());
    }
}

void IniFile::write(const QString& path, const QString& section, const QString& key, const QString& value)
{
    update(path, [&](IniFile& file) {
        file.setValue(section, key, value);
        // The file is replaced even when the value is the one it already had.
        return true;
    });
}

QString UnreadableSettingsText(const QString& fileName, const QString& instead)
{
    // "\n\r\n\r" is one of the paragraph breaks WriteFailureText looks for.
    return QStringLiteral("Attenzione: impossibile leggere il file delle impostazioni \"%1\".\n\r\n\r%2")
        .arg(fileName, instead);
}

QString RefusedSettingText(const QString& fileName, const QString& key, const QString& outcome)
{
    // The three texts are filled in by one call, in a single pass, so a key that itself contains
    // "%3" is shown as it is.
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
