#pragma once

#include "FattureXMLModel.h"

#include <common/FileLog.h>
#include <common/VatRates.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// The file of the names given to written XML files, and the mark the settings keep of them: what
// the program reads and writes of them, what it finds when they were lost, and what it tells.

// The file of the remembered names: a line a name, "position;send number;number;date", the number
// and the date percent-encoded, so that no character of theirs can end a line or a field.
QByteArray WrittenSendNumberLine(const WrittenSendNumber& name);
QByteArray WrittenSendNumbersBytes(const WrittenSendNumbers& written);
// The names of such a file as the user's text editor may leave it: a byte-order mark, the line
// ends of any system and blank lines are read. A line that is no name the program writes is not
// guessed at: its number (1-based) is kept in `foreignLines`.
struct ParsedSendNumbers
{
    WrittenSendNumbers names;
    std::vector<int> foreignLines;
};
ParsedSendNumbers ParseWrittenSendNumbers(const QByteArray& bytes);

// The remembered names, in the program folder beside the invoice archive, whose layout they leave
// as it is.
inline const QString WrittenNamesFileName = QStringLiteral("Progressivi_Invio.txt");
QString WrittenNamesPath();
// The most the file may hold: some sixty bytes a written file. A larger one is not the program's.
inline constexpr qint64 MaxWrittenNamesBytes = 16 * 1024 * 1024;

// Why the remembered names could not be read or written at all.
enum class WrittenNamesFault
{
    Unreadable,     // the system refused to read it (its reason is logged)
    TooLarge,       // larger than MaxWrittenNamesBytes
    NotAFile,       // a folder, a pipe or a device under its name
    DanglingLink,   // a link that leads nowhere
    Unwritable,     // the system refused to write it (kind())
    Protected,      // the file itself takes no writes (its rights or its attributes)
    MarkUnwritable, // the settings file that keeps the mark takes no writes (kind())
    MarkProtected,  // the settings file itself takes no writes
};

// The remembered names could not be read or written; what was stored stays as it was. what() is
// for the log (the file and the system's reason); the user is told WrittenNamesFailureText.
class WrittenNamesError : public std::runtime_error
{
public:
    WrittenNamesError(WrittenNamesFault fault, const std::string& what,
                      FileFailureKind kind = FileFailureKind::Other)
        : std::runtime_error(what), m_fault(fault), m_kind(kind)
    {
    }
    WrittenNamesFault fault() const { return m_fault; }
    FileFailureKind kind() const { return m_kind; }

private:
    WrittenNamesFault m_fault;
    FileFailureKind m_kind;
};

// What the program keeps beside its other settings (the invoice settings file) of the names it
// gave to written files: how many it gave in all (never lowered), the last one, and, from the
// first time names were found lost, the index of its next counter name (only ever raised).
inline const QString WrittenNamesMarkSection = QStringLiteral("Progressivi Invio");
inline const QString WrittenNamesMarkCountKey = QStringLiteral("Nomi Dati");
inline const QString WrittenNamesMarkLastKey = QStringLiteral("Ultimo Nome");
inline const QString WrittenNamesMarkCounterKey = QStringLiteral("Contatore Nomi");
// What the file of names is expected to hold (how many names, the newest one): the names given
// until names are first found lost, what the file held then from that moment on. And how many
// lines that are no names of the program's the user was told of.
inline const QString WrittenNamesMarkFileCountKey = QStringLiteral("Nomi nel File");
inline const QString WrittenNamesMarkFileLastKey = QStringLiteral("Ultimo nel File");
inline const QString WrittenNamesMarkForeignKey = QStringLiteral("Righe Estranee");

// What a read of the names found wrong beside the mark: names the program gave that the file does
// not hold.
struct LostSendNumbers
{
    enum class Kind
    {
        Missing,      // no file, though names were given
        Empty,        // an empty file, though names were given
        ForeignLines, // lines that are no names of the program's, every name given read
        Older,        // fewer names than were given, or not the last one given (with
                      // `foreignLines` where the file has lines that are no names)
    };
    Kind kind = Kind::Missing;
    int given = 0;     // how many names the mark counts
    int held = 0;      // how many the file holds
    QString lastGiven; // the last name given, as the mark keeps it
    std::vector<int> foreignLines;
    int counter = 0; // the index of the counter's next name once the loss is counted
};

// Names were lost (not only lines that are no names found).
inline bool NamesLost(const std::optional<LostSendNumbers>& lost)
{
    return lost && lost->kind != LostSendNumbers::Kind::ForeignLines;
}

// The names the program can vouch for, read from the file at `path` within bounds
// (MaxWrittenNamesBytes, no pipe or device, no link that leads nowhere) and brought in step with
// the mark in the settings file at `markPath`, under the file's shared lock, so that another
// program's write of a name never falls between the two reads. Names the file holds and the mark
// does not count are counted (the mark is never lowered). A file missing, emptied, older than the
// mark, or with lines that are not the program's, is no failure: `lost` says what was found, once
// for each loss; the first time names are found lost the counter starts, in the mark, so that from
// then on no name the program may have given is proposed again. A leftover of the program's own
// interrupted write of the file is removed first. Throws WrittenNamesError when the file cannot be
// read at all, or names were lost and the counter cannot be started.
KnownSendNumbers ReadKnownSendNumbers(const QString& path, std::optional<LostSendNumbers>* lost = nullptr,
                                      const QString& markPath = InvoiceSettingsFilePath());

// Reads the names as ReadKnownSendNumbers does under one hold of the file's lock, exclusive
// when `mayWrite`, shared otherwise (a read-only folder), and before anything else brings the mark
// in step, which must succeed. Names found lost: `lost` says so and nothing more is done. Else
// `name` is asked the line to remember, if any, and the line is added to the file (written first,
// whole and keeping every line it held), then counted in the mark (the names given, never lowered,
// the last one, and the counter past a counter name), all in the same hold, so that no other
// workstation's name falls in between. `name` must ask for no line unless `mayWrite`. Returns the
// names known after it. Throws WrittenNamesError, the file as it was where the failure came first.
KnownSendNumbers
WithWrittenNames(const QString& path, bool mayWrite,
                 const std::function<std::optional<WrittenSendNumber>(const KnownSendNumbers&)>& name,
                 std::optional<LostSendNumbers>* lost = nullptr,
                 const QString& markPath = InvoiceSettingsFilePath());

// Adds the names found on other invoices' files (FoundInFolder) that the file does not hold yet,
// found or remembered for an invoice (each name is recorded once, and a remembered one is given
// already), as WithWrittenNames adds a line, in one hold; names found lost are told in `lost`
// and nothing is added. Returns the names known after it. Throws WrittenNamesError.
KnownSendNumbers AddFoundSendNumbers(const QString& path, const WrittenSendNumbers& found,
                                     std::optional<LostSendNumbers>* lost = nullptr,
                                     const QString& markPath = InvoiceSettingsFilePath());
// `written` holds `sendNumber` as found on another invoice's file.
bool IsFoundSendNumber(const WrittenSendNumbers& written, const QString& sendNumber);
// `written` holds `sendNumber` on any line, found or remembered for an invoice.
bool HoldsSendNumber(const WrittenSendNumbers& written, const QString& sendNumber);

// Adds `line` as WithWrittenNames does.
void AddWrittenSendNumber(const QString& path, const WrittenSendNumber& line,
                          const QString& markPath = InvoiceSettingsFilePath());

// What the user is told once of names found lost, and what the program does about it: Italian,
// no path.
QString LostSendNumbersText(const LostSendNumbers& lost);
// What the user is told when the names cannot be read (`writing` false) or written: Italian, the
// true reason, the file that failed by its name, no path and no text of the system's.
QString WrittenNamesFailureText(const WrittenNamesError& failure, bool writing);
