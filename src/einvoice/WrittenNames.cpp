#include "WrittenNames.h"

#include "DataCheck.h"

#include <common/AppContext.h>
#include <common/FileLog.h>
#include <common/HeldFile.h>
#include <common/IniFile.h>
#include <common/TextHelpers.h>
#include <common/WholeFile.h>

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

QByteArray WrittenSendNumberLine(const WrittenSendNumber& name)
{
    const auto encoded = [](const QString& text) { return text.toUtf8().toPercentEncoding(); };
    return QByteArray::number(name.position) + ';' + encoded(name.sendNumber) + ';' + encoded(name.number) +
           ';' + encoded(name.date) + "\r\n";
}

QByteArray WrittenSendNumbersBytes(const WrittenSendNumbers& written)
{
    QByteArray bytes;
    for (const WrittenSendNumber& name : written)
        bytes += WrittenSendNumberLine(name);
    return bytes;
}

namespace {

const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// The lines of a text as any system ends them: CR LF, LF or CR alone.
QList<QByteArray> textLines(QByteArray bytes)
{
    if (bytes.startsWith(ByteOrderMark)) bytes.remove(0, ByteOrderMark.size());
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    return bytes.split('\n');
}

std::optional<WrittenSendNumber> parsedLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.trimmed().split(';');
    if (fields.size() != 4) return std::nullopt;
    bool whole = false;
    const int position = fields[0].toInt(&whole);
    const auto text = [](const QByteArray& field) {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
    };
    const QString sendNumber = text(fields[1]);
    // A name is a send number as the program gives them: five letters or digits. Any other text
    // (markup, a line feed, a right-to-left override) is no name of the program's.
    if (!whole || position < 0 || !IsSendNumber(sendNumber)) return std::nullopt;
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
};

NamesMark readMark(const QString& markPath)
{
    try {
        const IniFile ini(markPath);
        NamesMark mark{ini.value(WrittenNamesMarkSection, WrittenNamesMarkCountKey).toInt(),
                       TrimText(ini.value(WrittenNamesMarkSection, WrittenNamesMarkLastKey)), std::nullopt};
        bool whole = false;
        const int counter = ini.value(WrittenNamesMarkSection, WrittenNamesMarkCounterKey).toInt(&whole);
        if (whole) mark.counter = std::max(counter, 0);
        return mark;
    } catch (const IniError& failure) {
        // The settings file has a message of its own where the editor reads the seller and the
        // rates; the names go on with what the file of names holds.
        LogFileFailure("cannot read the mark of the names of written XML files", markPath,
                       QString::fromStdString(failure.what()));
        return {};
    }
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

// Raises the mark to `change`'s values: the names given are never lowered, nor the counter.
void raiseMark(const QString& markPath, int given, const QString& last, std::optional<int> counter)
{
    try {
        IniFile::update(markPath, [&](IniFile& ini) {
            bool changed = false;
            const auto raise = [&](const QString& key, int value) {
                bool whole = false;
                const int old = ini.value(WrittenNamesMarkSection, key).toInt(&whole);
                if (whole && old >= value) return;
                ini.setValue(WrittenNamesMarkSection, key, QString::number(value));
                changed = true;
            };
            raise(WrittenNamesMarkCountKey, given);
            if (counter) raise(WrittenNamesMarkCounterKey, *counter);
            if (!last.isEmpty() && ini.value(WrittenNamesMarkSection, WrittenNamesMarkLastKey) != last) {
                ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkLastKey, last);
                changed = true;
            }
            return changed;
        });
    } catch (const IniError& failure) {
        throw WrittenNamesError(refusesWriting(markPath) ? WrittenNamesFault::MarkProtected
                                                         : WrittenNamesFault::MarkUnwritable,
                                failure.what(), failure.kind());
    }
}

// What the file holds beside the mark: nothing when every name given is there.
std::optional<LostSendNumbers> lostNames(bool missing, const ParsedSendNumbers& parsed, const NamesMark& mark)
{
    LostSendNumbers lost;
    lost.given = mark.given;
    lost.held = int(parsed.names.size());
    lost.lastGiven = mark.last;
    lost.foreignLines = parsed.foreignLines;
    const bool lastHeld = mark.last.isEmpty() ||
                          std::any_of(parsed.names.begin(), parsed.names.end(), [&](const WrittenSendNumber& name) {
                              return TrimText(name.sendNumber).compare(mark.last, Qt::CaseInsensitive) == 0;
                          });
    if (!parsed.foreignLines.empty())
        lost.kind = LostSendNumbers::Kind::ForeignLines;
    else if (parsed.names.empty() && (mark.given > 0 || !mark.last.isEmpty()))
        lost.kind = missing ? LostSendNumbers::Kind::Missing : LostSendNumbers::Kind::Empty;
    else if (lost.held < mark.given || !lastHeld)
        lost.kind = LostSendNumbers::Kind::Older;
    else
        return std::nullopt;
    return lost;
}

// Reads the file within bounds; throws when it cannot be read at all.
FileHead readNamesFile(const QString& path)
{
    refuseDanglingLink(path);
    FileHead file = ReadFileHead(path, MaxWrittenNamesBytes);
    if (file.missing) return file;
    if (file.irregular)
        throw WrittenNamesError(WrittenNamesFault::NotAFile, FileFailure("cannot read", path, file.failure),
                                FileFailureKind::NotAFile);
    if (!file.failure.isEmpty())
        throw WrittenNamesError(WrittenNamesFault::Unreadable, FileFailure("cannot read", path, file.failure),
                                FailureKindOf(file.errorNumber));
    if (!file.whole)
        throw WrittenNamesError(WrittenNamesFault::TooLarge,
                                FileFailure("cannot read", path, tooLargeForNames()));
    return file;
}

} // namespace

KnownSendNumbers ReadKnownSendNumbers(const QString& path, std::optional<LostSendNumbers>* lost,
                                      const QString& markPath)
{
    // A write killed before its rename leaves its temporary file; another program's write in
    // progress holds its own, which stays.
    const QFileInfo info(path);
    RemoveSaveLeftoversIn(info.absolutePath(), info.fileName());
    const FileHead file = readNamesFile(path);
    const ParsedSendNumbers parsed = ParseWrittenSendNumbers(file.bytes);
    const NamesMark mark = readMark(markPath);
    KnownSendNumbers known{parsed.names, mark.counter, mark.last};
    const std::optional<LostSendNumbers> found = lostNames(file.missing, parsed, mark);
    if (lost) *lost = std::nullopt;
    if (found && !known.counter) {
        // From now on, names come from the counter, which the mark keeps whatever becomes of the
        // file of names: told once, when it starts.
        raiseMark(markPath, 0, QString(), 0);
        known.counter = 0;
        if (lost) *lost = found;
    }
    return known;
}

void AddWrittenSendNumber(const QString& path, const WrittenSendNumber& line, const QString& markPath)
{
    refuseDanglingLink(path);
    try {
        HeldFile file(path);
        QByteArray bytes = file.readAll(MaxWrittenNamesBytes, tooLargeForNames());
        // Every line the file holds stays as it is, the user's among them.
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r')) bytes += "\r\n";
        bytes += WrittenSendNumberLine(line);
        WriteWholeFile(path, bytes);
        file.written();
        // The file holds the name before the mark counts it, so a write killed between the two
        // leaves a file that holds more than the mark counts, never less; and the mark is raised
        // while the file is held, so that two programs' marks follow their files in order.
        const NamesMark mark = readMark(markPath);
        std::optional<int> counter;
        if (mark.counter)
            if (const std::optional<int> index = CounterIndexOf(line.sendNumber)) counter = *index + 1;
        raiseMark(markPath, int(ParseWrittenSendNumbers(bytes).names.size()), TrimText(line.sendNumber), counter);
    } catch (const FileWriteError& failure) {
        const WrittenNamesFault fault = failure.kind() == FileFailureKind::NotAFile ? WrittenNamesFault::NotAFile
                                        : refusesWriting(path)                      ? WrittenNamesFault::Protected
                                                                                    : WrittenNamesFault::Unwritable;
        throw WrittenNamesError(fault, failure.what(), failure.kind());
    }
}

QString LostSendNumbersText(const LostSendNumbers& lost)
{
    const auto names = [](int count) {
        return count == 1 ? QStringLiteral("1 nome") : QStringLiteral("%1 nomi").arg(count);
    };
    const QString last = IsSendNumber(lost.lastGiven)
                             ? QStringLiteral(" (l'ultimo è %1)").arg(TrimText(lost.lastGiven))
                             : QString();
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
    case LostSendNumbers::Kind::ForeignLines: {
        QStringList numbers;
        for (const int line : lost.foreignLines)
            numbers << QString::number(line);
        found = QStringLiteral("contiene righe che non sono nomi di file XML scritti dal programma (%1 %2): i "
                               "nomi che vi erano non si possono leggere.")
                    .arg(numbers.size() == 1 ? QStringLiteral("riga") : QStringLiteral("righe"),
                         numbers.join(QStringLiteral(", ")));
        break;
    }
    case LostSendNumbers::Kind::Older:
        found = lost.held < lost.given
                    ? QStringLiteral("contiene %1, ma il programma ne ha già dati %2%3: è una copia meno "
                                     "recente.")
                          .arg(names(lost.held), QString::number(lost.given), last)
                    : QStringLiteral("non contiene l'ultimo nome dato a un file XML creato (%1): è una copia "
                                     "meno recente.")
                          .arg(TrimText(lost.lastGiven));
        break;
    }
    return QStringLiteral(
               "Attenzione: il file \"%1\" dei nomi dei file XML già creati %2%3Il lavoro può continuare: "
               "d'ora in poi il programma propone ai nuovi file XML un Progressivo invio di una serie "
               "propria (%4, %5, ...), diverso da ogni nome che può aver già dato, e nessun nome che "
               "risulta già dato viene proposto a un'altra fattura.%3Se il Sistema di Interscambio "
               "rifiutasse un file come duplicato, è possibile scrivere un altro Progressivo invio al "
               "posto di quello proposto e creare di nuovo il file.")
        .arg(WrittenNamesFileName, found, MessageBreak, *CounterSendNumber(0), *CounterSendNumber(1));
}

QString WrittenNamesFailureText(const WrittenNamesError& failure, bool writing)
{
    const bool mark =
        failure.fault() == WrittenNamesFault::MarkUnwritable || failure.fault() == WrittenNamesFault::MarkProtected;
    // The cause, with the file and the system's reason, goes to the log; the user reads why.
    LogFileFailure(writing ? "cannot update the names of written XML files"
                           : "cannot read the names of written XML files",
                   mark ? InvoiceSettingsFilePath() : WrittenNamesPath(), QString::fromStdString(failure.what()));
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
        reason = QStringLiteral("Il file è protetto da scrittura. Rimuovere la protezione del file e riprovare.");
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
        return QStringLiteral("Attenzione: impossibile aggiornare il file delle impostazioni \"%1\", che conta "
                              "i nomi dati ai file XML creati. Il file XML non è stato creato.%2%3")
            .arg(InvoiceSettingsFileName, MessageBreak, reason);
    return QStringLiteral("Attenzione: impossibile %1 il file \"%2\" dei nomi dei file XML già creati, che "
                          "tiene a ogni fattura il nome del suo file.%3%4")
        .arg(writing ? QStringLiteral("aggiornare") : QStringLiteral("leggere"), WrittenNamesFileName,
             MessageBreak, reason);
}

