#pragma once

#include <QLoggingCategory>
#include <QString>
#include <string>

// File and archive failures: the windows show their own Italian messages, which name neither
// the file nor the reason. The cause goes to this category, off by default; a maintainer turns
// it on with QT_LOGGING_RULES="brindel.files.warning=true".
Q_DECLARE_LOGGING_CATEGORY(lcFiles)

// Writes what failed, the file and the system's reason to the category.
void LogFileFailure(const char* what, const QString& path, const QString& reason);
// The same, returned as the text of the exception that reports the failure.
std::string FileFailure(const char* what, const QString& path, const QString& reason);
// The system's text for errno `errorNumber` ("No space left on device"), read right after the call
// that failed; `fallback` (Qt's text) when the call set none. Qt's own text is often "Unknown
// error" after a failed flush, so it is never preferred.
QString SystemReason(int errorNumber, const QString& fallback);

// What a failed file operation asks of the user, so that every window tells it the same way:
// to wait for another workstation that holds the archive, to free room on a full disk, to lift
// the protection of a disk mounted read-only, to get the right to write into a folder that
// denies it, to take away what stands under a settings file's name and is none, or (anything
// else) to look at the folder and its rights.
enum class FileFailureKind
{
    Other,
    Busy,
    DiskFull,
    ReadOnly, // the disk takes no writes at all
    Denied,   // the folder does not let this user write (its rights, or an immutable folder)
    NotAFile, // a folder, a pipe or a device stands under the name of an archive or settings file
};
// The kind of a failure whose system error is `errorNumber`.
FileFailureKind FailureKindOf(int errorNumber);

// How the messages name the folder of the program's files.
inline const QString InstallFolderText = QStringLiteral("la cartella di installazione del programma");
// The file a failure names where a folder or special file stands under its name: the settings
// file (in the words the settings writers have always used), or a file by its name ("DDT.pdf"),
// or, empty, the file the message speaks of.
inline const QString SettingsFileText = QStringLiteral("il file delle impostazioni");
// The advice of a write that failed on a full disk: the disk holding `folder` ("la cartella
// scelta") is full and room must be freed.
QString DiskFullAdvice(const QString& folder = InstallFolderText);
// The advice of a write that waited in vain for another workstation holding the file.
QString BusyAdvice();
// The advice of a failure of `kind`, naming `folder` (and `file` for NotAFile); empty for Other,
// which has no cause to name.
QString FailureAdvice(FileFailureKind kind, const QString& folder = InstallFolderText,
                      const QString& file = {});
// `message`, what a window shows when a file it produces could not be written: its first
// paragraph says what was not saved, the rest advises. For every kind but Other the advice
// becomes FailureAdvice(kind, folder): the reason the system gave is told, not guessed; Other
// leaves the message as it is.
QString WriteFailureText(const QString& message, FileFailureKind kind,
                         const QString& folder = InstallFolderText, const QString& file = {});
