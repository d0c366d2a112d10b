#include "WrittenNames.h"

#include "DataCheck.h"

#include <common/AppContext.h>
#include <common/FileLog.h>
#include <common/HeldFile.h>
#include <common/IniFile.h>
#include <common/TextHelpers.h>
#include <common/UserTextFile.h>
#include <common/WholeFile.h>

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

QByteArray WrittenSendNumberLine(const WrittenSendNumber& name)
{
    const auto encoded = [](const QString& text) { return text.toUtf8().toPercentEncoding(); };
    // A name found on another invoice's file has no position.
    const QByteArray position =
        name.position == FoundInFolder ? QByteArray() : QByteArray::number(name.position);
    return position + ';' + encoded(name.sendNumber) + ';' + encoded(name.number) + ';' + encoded(name.date) +
           "\r\n";
}

QByteArray WrittenSendNumbersBytes(const WrittenSendNumbers& written)
{
    QByteArray bytes;
    for (const WrittenSendNumber& name : written)
        bytes += WrittenSendNumberLine(name);
    return bytes;
}

namespace {

// The lines of a text as any system ends them: CR LF, LF or CR alone. Decoded as a user's editor
// may have saved it, then read on as the UTF-8 its fields are percent-encoded in.
QList<QByteArray> textLines(const QByteArray& file)
{
    QByteArray bytes = DecodeUserText(file).text.toUtf8();
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    return bytes.split('\n');
}

std::optional<WrittenSendNumber> parsedLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.trimmed().split(';');
    if (fields.size() != 4) return std::nullopt;
    // No position: a name found on another invoice's file.
    const bool found = fields[0].trimmed().isEmpty();
    bool whole = found;
    const int position = found ? FoundInFolder : fields[0].toInt(&whole);
    const auto text = [](const QByteArray& field) {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
    };
    const QString sendNumber = text(fields[1]);
    // A name is a send number as the program gives them: five letters or digits. Any other text
    // (markup, a line feed, a right-to-left override) is no name of the program's.
    if (!whole || (!found && position < 0) || !IsSendNumber(sendNumber)) return std::nullopt;
    return WrittenSendNumber{position, sendNumber, text(fields[2]), text(fields[3])};
}

} // namespace

ParsedSendNumbers ParseWrittenSendNumbers(const QByteArray& bytes)
{
    ParsedSendNumbers parsed;
    const QList<QByteArray> lines = textLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        if (const std::optional<WrittenSendNumber> name = parsedLine(lines[i]))
            parsed.names.push_back(*name);
        else
            parsed.foreignLines.push_back(int(i + 1));
    }
    return parsed;
}

QString WrittenNamesPath()
{
    return AppContext::filePath(WrittenNamesFileName);
}

namespace {

QString tooLargeForNames()
{
    return QStringLiteral("it holds more than %1 bytes, more than the names the program writes")
        .arg(MaxWrittenNamesBytes);
}

// A link under the file's name that leads nowhere: read, it would be a missing file, and written,
// a file made somewhere else.
void refuseDanglingLink(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        throw WrittenNamesError(
            WrittenNamesFault::DanglingLink,
            FileFailure("cannot read", path, QStringLiteral("a link that leads nowhere")));
}

struct NamesMark
{
    int given = 0;
    QString last;
    std::optional<int> counter;
    // What the file held when it was last found as the program left it, or when a loss was told:
    // a file that holds fewer names, or not that last one, has lost names since. Before the first
    // loss the names given.
    std::optional<int> fileCount;
    std::optional<QString> fileLast;
    // The lines that are no names of the program's that the user was told of.
    int foreignTold = 0;

    int expectedCount() const { return fileCount.value_or(given); }
    QString expectedLast() const { return fileLast.value_or(last); }
    bool operator==(const NamesMark&) const = default;
};

std::optional<int> wholeValue(const IniFile& ini, const QString& key)
{
    bool whole = false;
    const int value = ini.value(WrittenNamesMarkSection, key).toInt(&whole);
    return whole ? std::optional(std::max(value, 0)) : std::nullopt;
}

NamesMark markIn(const IniFile& ini)
{
    NamesMark mark;
    mark.given = wholeValue(ini, WrittenNamesMarkCountKey).value_or(0);
    mark.last = TrimText(ini.value(WrittenNamesMarkSection, WrittenNamesMarkLastKey));
    mark.counter = wholeValue(ini, WrittenNamesMarkCounterKey);
    // The two are written together, from the first loss on.
    mark.fileCount = wholeValue(ini, WrittenNamesMarkFileCountKey);
    if (mark.fileCount)
        mark.fileLast = TrimText(ini.value(WrittenNamesMarkSection, WrittenNamesMarkFileLastKey));
    mark.foreignTold = wholeValue(ini, WrittenNamesMarkForeignKey).value_or(0);
    return mark;
}

NamesMark readMarkOnDisk(const QString& markPath)
{
    try {
        return markIn(IniFile(markPath));
    } catch (const IniError& failure) {
        // The settings file has a message of its own where the editor reads the seller and the
        // rates; the names go on with what the file of names holds.
        LogFileFailure("cannot read the mark of the names of written XML files", markPath,
                       QString::fromStdString(failure.what()));
        return {};
    }
}

// The settings file as the system last changed it: a write, in place or by a rename, changes it.
struct FileStamp
{
    ino_t inode = 0;
    off_t size = -1;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp fileStamp(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
    return {status.st_ino, status.st_size, qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec)};
}

// What the mark could not record because the settings file took no write (a write-protected
// medium, a protected file): kept for the run, beside the settings file and its mark as they were
// then. It stands for the mark as long as the file is as it was; once anything wrote the file,
// the disk's mark is the one that counts, and what was kept goes.
struct KeptMark
{
    FileStamp stamp;
    NamesMark onDisk;
    NamesMark kept;
};
QHash<QString, KeptMark>& keptMarks()
{
    static QHash<QString, KeptMark> marks;
    return marks;
}

QString markKey(const QString& markPath)
{
    return QFileInfo(markPath).absoluteFilePath();
}

NamesMark markFor(const QString& markPath, const NamesMark& onDisk)
{
    const auto kept = keptMarks().constFind(markKey(markPath));
    if (kept == keptMarks().cend()) return onDisk;
    if (kept->onDisk == onDisk && kept->stamp == fileStamp(markPath)) return kept->kept;
    keptMarks().remove(markKey(markPath));
    return onDisk;
}

void keepForTheRun(const QString& markPath, const NamesMark& mark, const IniError& failure)
{
    LogFileFailure("cannot bring the mark of the names of written XML files in step; kept for this run",
                   markPath, QString::fromStdString(failure.what()));
    const FileStamp stamp = fileStamp(markPath);
    keptMarks().insert(markKey(markPath), KeptMark{stamp, readMarkOnDisk(markPath), mark});
}

// The mark as the program knows it: the disk's, or what this run kept of it.
NamesMark readMark(const QString& markPath)
{
    return markFor(markPath, readMarkOnDisk(markPath));
}

// True when the file at `path` exists and refuses to be opened for writing by itself (its rights
// or an immutable attribute), which its folder's rights do not decide.
bool refusesWriting(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int handle = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle >= 0) {
        ::close(handle);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}

WrittenNamesError markFailure(const QString& markPath, const IniError& failure)
{
    return WrittenNamesError(refusesWriting(markPath) ? WrittenNamesFault::MarkProtected
                                                      : WrittenNamesFault::MarkUnwritable,
                             failure.what(), failure.kind());
}

bool sameName(const QString& a, const QString& b)
{
    return TrimText(a).compare(TrimText(b), Qt::CaseInsensitive) == 0;
}

// The mark brought in step with the names a file holds, and the loss that was found, if any:
// - names the file holds and the mark does not count are counted, and the newest of them is the
//   last one given (the program appends every name);
// - a file that holds fewer names than the mark expects, or not the last one it expects, has lost
//   names: the counter starts, if it had not, and what the file holds now is what is expected of
//   it from then on, so the loss is told once, and the next one again; the names given are never
//   lowered;
// - lines that are no names of the program's are told once, as they come;
// - the counter, once started, stays past every counter name the file holds.
struct MarkStep
{
    NamesMark mark;
    std::optional<LostSendNumbers> lost;
};
MarkStep stepMark(const NamesMark& before, bool missing, const ParsedSendNumbers& parsed)
{
    MarkStep step{before, std::nullopt};
    NamesMark& mark = step.mark;
    const int held = int(parsed.names.size());
    const QString newest = held > 0 ? TrimText(parsed.names.back().sendNumber) : QString();
    const QString expectedLast = before.expectedLast();
    const bool lastHeld = expectedLast.isEmpty() ||
                          std::any_of(parsed.names.begin(), parsed.names.end(), [&](const auto& name) {
                              return sameName(name.sendNumber, expectedLast);
                          });
    const bool namesLost = held < before.expectedCount() || !lastHeld;
    const int foreign = int(parsed.foreignLines.size());
    if (namesLost || foreign > before.foreignTold) {
        LostSendNumbers lost;
        lost.given = before.given;
        lost.held = held;
        lost.lastGiven = before.last;
        lost.foreignLines = parsed.foreignLines;
        if (!namesLost)
            lost.kind = LostSendNumbers::Kind::ForeignLines;
        else if (held == 0 && foreign == 0)
            lost.kind = missing ? LostSendNumbers::Kind::Missing : LostSendNumbers::Kind::Empty;
        else
            lost.kind = LostSendNumbers::Kind::Older;
        step.lost = lost;
        mark.foreignTold = std::max(before.foreignTold, foreign);
    }
    if (namesLost) {
        // From now on, names come from the counter, which the mark keeps whatever becomes of the
        // file of names.
        if (!mark.counter) mark.counter = 0;
        mark.fileCount = held;
        mark.fileLast = newest;
    } else if (held > before.expectedCount()) {
        mark.given = before.given + (held - before.expectedCount());
        mark.last = newest;
        if (before.fileCount) mark.fileCount = held;
        if (before.fileLast) mark.fileLast = newest;
    }
    if (mark.counter)
        for (const WrittenSendNumber& name : parsed.names)
            if (const std::optional<int> index = CounterIndexOf(name.sendNumber))
                mark.counter = std::max(*mark.counter, *index + 1);
    // The series goes on from there: a second loss names its next names, not its first.
    if (step.lost) step.lost->counter = mark.counter.value_or(0);
    return step;
}

void setMark(IniFile& ini, const NamesMark& from, const NamesMark& to)
{
    const auto set = [&](const QString& key, const QString& value) {
        ini.setValue(WrittenNamesMarkSection, key, value);
    };
    if (to.given != from.given) set(WrittenNamesMarkCountKey, QString::number(to.given));
    if (to.last != from.last) set(WrittenNamesMarkLastKey, to.last);
    if (to.counter != from.counter) set(WrittenNamesMarkCounterKey, QString::number(to.counter.value_or(0)));
    if (to.fileCount != from.fileCount)
        set(WrittenNamesMarkFileCountKey, QString::number(to.fileCount.value_or(0)));
    if (to.fileLast != from.fileLast) set(WrittenNamesMarkFileLastKey, to.fileLast.value_or(QString()));
    if (to.foreignTold != from.foreignTold) set(WrittenNamesMarkForeignKey, QString::number(to.foreignTold));
}

// Brings the mark in step with the names file read as `parsed` while it is held (so no program
// writes a name meanwhile), as it is on the disk at the moment of the write; the loss found is
// the one told. A mark already in step is not written. Throws IniError.
std::optional<LostSendNumbers> stepMarkOnDisk(const QString& markPath, NamesMark seen, bool missing,
                                              const ParsedSendNumbers& parsed,
                                              bool* changedMeanwhile = nullptr, NamesMark* result = nullptr)
{
    MarkStep step = stepMark(seen, missing, parsed);
    if (result) *result = step.mark;
    if (step.mark == seen) return std::nullopt;
    bool wrote = false;
    IniFile::update(markPath, [&](IniFile& ini) {
        const NamesMark onDisk = markIn(ini);
        const NamesMark now = markFor(markPath, onDisk);
        if (changedMeanwhile && now != seen) {
            *changedMeanwhile = true;
            return false;
        }
        step = stepMark(now, missing, parsed);
        if (result) *result = step.mark;
        if (step.mark == now) return false;
        // Written whole against the disk, what this run kept among it.
        setMark(ini, onDisk, step.mark);
        wrote = true;
        return true;
    });
    if (wrote) keptMarks().remove(markKey(markPath));
    return step.lost;
}

// The names file held as `hold` says; throws WrittenNamesError when it cannot be read.
struct HeldNames
{
    std::unique_ptr<HeldFile> file;
    QByteArray bytes;
    ParsedSendNumbers parsed;
};
HeldNames holdNames(const QString& path, HeldFile::Hold hold)
{
    refuseDanglingLink(path);
    HeldNames names;
    try {
        names.file = std::make_unique<HeldFile>(path, hold);
        names.bytes = names.file->readAll(MaxWrittenNamesBytes, tooLargeForNames());
    } catch (const FileWriteError& failure) {
        if (hold == HeldFile::Hold::Exclusive) throw;
        const bool large = QString::fromStdString(failure.what()).contains(tooLargeForNames());
        throw WrittenNamesError(failure.kind() == FileFailureKind::NotAFile ? WrittenNamesFault::NotAFile
                                : large                                     ? WrittenNamesFault::TooLarge
                                                                            : WrittenNamesFault::Unreadable,
                                failure.what(), failure.kind());
    }
    names.parsed = ParseWrittenSendNumbers(names.bytes);
    return names;
}

WrittenNamesError writeFailure(const QString& path, const FileWriteError& failure)
{
    const WrittenNamesFault fault = failure.kind() == FileFailureKind::NotAFile ? WrittenNamesFault::NotAFile
                                    : refusesWriting(path)                      ? WrittenNamesFault::Protected
                                                           : WrittenNamesFault::Unwritable;
    return WrittenNamesError(fault, failure.what(), failure.kind());
}

} // namespace

KnownSendNumbers ReadKnownSendNumbers(const QString& path, std::optional<LostSendNumbers>* lost,
                                      const QString& markPath)
{
    // A write killed before its rename leaves its temporary file; another program's write in
    // progress holds its own, which stays.
    const QFileInfo info(path);
    RemoveSaveLeftoversIn(info.absolutePath(), info.fileName());
    if (lost) *lost = std::nullopt;
    // The names and the mark are read under the file's shared lock, which every writer waits
    // for: no name is written between the two reads. A missing file has no lock to take: there
    // the mark is read before the file, and read again before it is changed.
    for (int attempt = 1;; ++attempt) {
        const NamesMark seen = readMark(markPath);
        const HeldNames names = holdNames(path, HeldFile::Hold::Shared);
        const bool missing = names.file->missing();
        NamesMark mark = seen;
        bool changedMeanwhile = false;
        std::optional<LostSendNumbers> found;
        try {
            found = stepMarkOnDisk(markPath, seen, missing, names.parsed,
                                   missing && attempt < 10 ? &changedMeanwhile : nullptr, &mark);
        } catch (const IniError& failure) {
            const MarkStep step = stepMark(seen, missing, names.parsed);
            // A mark that cannot follow names it does not count yet is followed at the next
            // write, which refuses to go on without it; a counter that cannot start, when names
            // were lost, leaves nothing to name files with.
            if (step.lost && step.mark.counter != seen.counter) throw markFailure(markPath, failure);
            // What was found is kept for the run, so it is told once.
            keepForTheRun(markPath, step.mark, failure);
            mark = step.mark;
            found = step.lost;
        }
        if (changedMeanwhile) continue;
        if (lost) *lost = found;
        return KnownSendNumbers{names.parsed.names, mark.counter, mark.last};
    }
}

namespace {

KnownSendNumbers withNames(const QString& path, bool mayWrite,
                           const std::function<WrittenSendNumbers(const KnownSendNumbers&)>& name,
                           std::optional<LostSendNumbers>* lost, const QString& markPath)
{
    const QFileInfo info(path);
    RemoveSaveLeftoversIn(info.absolutePath(), info.fileName());
    if (lost) *lost = std::nullopt;
    try {
        HeldNames names = holdNames(path, mayWrite ? HeldFile::Hold::Exclusive : HeldFile::Hold::Shared);
        const bool missing = !mayWrite && names.file->missing();
        NamesMark mark;
        // Before any name is remembered, the mark counts every name the file holds: a name whose
        // count was lost (a settings file that took no write, a program killed between the two)
        // is counted now, or nothing is written. Where no name is to be remembered, what the
        // settings file cannot take is kept for the run: the file of a remembered name still goes.
        std::optional<LostSendNumbers> found;
        const NamesMark seen = readMark(markPath);
        try {
            found = stepMarkOnDisk(markPath, seen, missing, names.parsed, nullptr, &mark);
        } catch (const IniError& failure) {
            if (mayWrite) throw markFailure(markPath, failure);
            const MarkStep step = stepMark(seen, missing, names.parsed);
            keepForTheRun(markPath, step.mark, failure);
            mark = step.mark;
            found = step.lost;
        }
        if (found) {
            if (lost) *lost = found;
            if (found->kind != LostSendNumbers::Kind::ForeignLines)
                return KnownSendNumbers{names.parsed.names, mark.counter, mark.last};
        }
        KnownSendNumbers known{names.parsed.names, mark.counter, mark.last};
        const WrittenSendNumbers lines = name(known);
        if (lines.empty()) return known;
        if (!mayWrite) throw std::logic_error("a name to remember needs the names held for writing");
        // Every line the file holds stays as it is, the user's among them.
        QByteArray bytes = names.bytes;
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r')) bytes += "\r\n";
        bytes += WrittenSendNumbersBytes(lines);
        WriteWholeFile(path, bytes);
        names.file->written();
        // The file holds the name before the mark counts it, so a write killed between the two
        // leaves a file that holds more than the mark counts, never less; and the mark is raised
        // while the file is held, so that two programs' marks follow their files in order.
        ParsedSendNumbers after = names.parsed;
        after.names.insert(after.names.end(), lines.begin(), lines.end());
        try {
            stepMarkOnDisk(markPath, mark, false, after, nullptr, &mark);
        } catch (const IniError& failure) {
            throw markFailure(markPath, failure);
        }
        known.written.insert(known.written.end(), lines.begin(), lines.end());
        known.counter = mark.counter;
        known.lastGiven = mark.last;
        return known;
    } catch (const FileWriteError& failure) {
        throw writeFailure(path, failure);
    }
}

} // namespace

KnownSendNumbers
WithWrittenNames(const QString& path, bool mayWrite,
                 const std::function<std::optional<WrittenSendNumber>(const KnownSendNumbers&)>& name,
                 std::optional<LostSendNumbers>* lost, const QString& markPath)
{
    return withNames(
        path, mayWrite,
        [&](const KnownSendNumbers& known) {
            const std::optional<WrittenSendNumber> line = name(known);
            return line ? WrittenSendNumbers{*line} : WrittenSendNumbers{};
        },
        lost, markPath);
}

KnownSendNumbers AddFoundSendNumbers(const QString& path, const WrittenSendNumbers& found,
                                     std::optional<LostSendNumbers>* lost, const QString& markPath)
{
    return withNames(
        path, true,
        [&](const KnownSendNumbers& known) {
            WrittenSendNumbers lines;
            for (const WrittenSendNumber& name : found)
                if (!HoldsSendNumber(known.written, name.sendNumber) &&
                    !HoldsSendNumber(lines, name.sendNumber))
                    lines.push_back(name);
            return lines;
        },
        lost, markPath);
}

bool IsFoundSendNumber(const WrittenSendNumbers& written, const QString& sendNumber)
{
    return std::any_of(written.begin(), written.end(), [&](const WrittenSendNumber& name) {
        return name.position == FoundInFolder && sameName(name.sendNumber, sendNumber);
    });
}

bool HoldsSendNumber(const WrittenSendNumbers& written, const QString& sendNumber)
{
    return std::any_of(written.begin(), written.end(),
                       [&](const WrittenSendNumber& name) { return sameName(name.sendNumber, sendNumber); });
}

void AddWrittenSendNumber(const QString& path, const WrittenSendNumber& line, const QString& markPath)
{
    WithWrittenNames(
        path, true, [&](const KnownSendNumbers&) { return std::optional(line); }, nullptr, markPath);
}

QString LostSendNumbersText(const LostSendNumbers& lost)
{
    const auto names = [](int count) {
        return count == 1 ? QStringLiteral("1 nome") : QStringLiteral("%1 nomi").arg(count);
    };
    const QString last = IsSendNumber(lost.lastGiven)
                             ? QStringLiteral(" (l'ultimo è %1)").arg(TrimText(lost.lastGiven))
                             : QString();
    QStringList numbers;
    for (const int line : lost.foreignLines)
        numbers << QString::number(line);
    const QString foreign =
        QStringLiteral("righe che non sono nomi di file XML scritti dal programma (%1 %2)")
            .arg(numbers.size() == 1 ? QStringLiteral("riga") : QStringLiteral("righe"),
                 numbers.join(QStringLiteral(", ")));
    const QString file = QStringLiteral("Attenzione: il file \"%1\" dei nomi dei file XML già creati ")
                             .arg(WrittenNamesFileName);
    if (lost.kind == LostSendNumbers::Kind::ForeignLines)
        // Every name given is read: the lines are the user's, and the work goes on as it was.
        return file + QStringLiteral("contiene %1. Le righe sono lasciate come sono; tutti i nomi già dati "
                                     "vi si leggono e il lavoro continua come prima.")
                          .arg(foreign);
    QString found;
    switch (lost.kind) {
    case LostSendNumbers::Kind::Missing:
        found = QStringLiteral("manca, ma il programma ha già dato %1 a file XML creati%2.")
                    .arg(names(lost.given), last);
        break;
    case LostSendNumbers::Kind::Empty:
        found = QStringLiteral("è vuoto, ma il programma ha già dato %1 a file XML creati%2.")
                    .arg(names(lost.given), last);
        break;
    case LostSendNumbers::Kind::ForeignLines:
    case LostSendNumbers::Kind::Older:
        if (!lost.foreignLines.empty())
            found = QStringLiteral("contiene %1, e vi si leggono %2 dei nomi dati a file XML creati%3: "
                                   "gli altri sono andati persi o sono in quelle righe.")
                        .arg(foreign, names(lost.held), last);
        else if (lost.held < lost.given)
            found = QStringLiteral("contiene %1, ma il programma ne ha già dati %2%3: è una copia meno "
                                   "recente.")
                        .arg(names(lost.held), QString::number(lost.given), last);
        else
            found = QStringLiteral("non contiene l'ultimo nome dato a un file XML creato (%1): è una copia "
                                   "meno recente.")
                        .arg(TrimText(lost.lastGiven));
        break;
    }
    return file +
           QStringLiteral(
               "%1%2Il lavoro può continuare: d'ora in poi il programma propone ai nuovi file XML un "
               "Progressivo invio di una serie propria (%3, %4, ...), diverso da ogni nome che può aver "
               "già dato, e nessun nome che risulta già dato viene proposto a un'altra fattura.%2Se il "
               "Sistema di Interscambio rifiutasse un file come duplicato, è possibile scrivere un altro "
               "Progressivo invio al posto di quello proposto e creare di nuovo il file.")
               .arg(found, MessageBreak, CounterSendNumber(lost.counter).value_or(QString()),
                    CounterSendNumber(lost.counter + 1).value_or(QString()));
}

QString WrittenNamesFailureText(const WrittenNamesError& failure, bool writing)
{
    const bool mark = failure.fault() == WrittenNamesFault::MarkUnwritable ||
                      failure.fault() == WrittenNamesFault::MarkProtected;
    // The cause, with the file and the system's reason, goes to the log; the user reads why.
    LogFileFailure(writing ? "cannot update the names of written XML files"
                           : "cannot read the names of written XML files",
                   mark ? InvoiceSettingsFilePath() : WrittenNamesPath(),
                   QString::fromStdString(failure.what()));
    QString reason;
    switch (failure.fault()) {
    case WrittenNamesFault::Unreadable:
        reason = failure.kind() == FileFailureKind::Denied
                     ? QStringLiteral("Non si possiedono i privilegi per leggerlo. Accertarsi di possedere i "
                                      "privilegi di lettura e riprovare.")
                     : QStringLiteral("Il sistema non ne ha permesso la lettura. Verificare il disco della "
                                      "cartella di installazione del programma e riprovare.");
        break;
    case WrittenNamesFault::TooLarge:
        reason =
            QStringLiteral("Il file è più grande di quanto il programma vi scriva: non è nel formato del "
                           "programma. Rimettere il file da una copia di sicurezza e riprovare.");
        break;
    case WrittenNamesFault::NotAFile:
        reason = QStringLiteral("La cartella di installazione del programma contiene, al posto del file, una "
                                "cartella o un file speciale. Spostarlo o rinominarlo, rimettere il file da "
                                "una copia di sicurezza e riprovare.");
        break;
    case WrittenNamesFault::DanglingLink:
        reason =
            QStringLiteral("Al posto del file c'è un collegamento che non porta a nessun file. Rimettere "
                           "il file da una copia di sicurezza e riprovare.");
        break;
    case WrittenNamesFault::Protected:
    case WrittenNamesFault::MarkProtected:
        reason =
            QStringLiteral("Il file è protetto da scrittura. Rimuovere la protezione del file e riprovare.");
        break;
    case WrittenNamesFault::Unwritable:
    case WrittenNamesFault::MarkUnwritable:
        reason = FailureAdvice(failure.kind());
        if (reason.isEmpty() || failure.kind() == FileFailureKind::NotAFile)
            reason = QStringLiteral("Il sistema non ne ha permesso la scrittura. Verificare il disco e i "
                                    "privilegi della cartella di installazione del programma e riprovare.");
        break;
    }
    if (mark)
        return QStringLiteral(
                   "Attenzione: impossibile aggiornare il file delle impostazioni \"%1\", che conta "
                   "i nomi dati ai file XML creati. Il file XML non è stato creato.%2%3")
            .arg(InvoiceSettingsFileName, MessageBreak, reason);
    return QStringLiteral("Attenzione: impossibile %1 il file \"%2\" dei nomi dei file XML già creati, che "
                          "tiene a ogni fattura il nome del suo file.%3%4%5")
        .arg(writing ? QStringLiteral("aggiornare") : QStringLiteral("leggere"), WrittenNamesFileName,
             writing ? QStringLiteral(" Il file XML non è stato creato.") : QString(), MessageBreak, reason);
}
