#pragma once

#include "XmlOutput.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

// The output step of "Crea file XML": asks where to save, proposing `fileName` in `lastFolder`
// (the folder the previous XML went to; empty until then, when the dialog opens in the program
// folder), and writes the bytes already built. A written file makes its folder the new
// `lastFolder`, so invoice after invoice goes where the user sends them without navigating each
// time. Before a file that holds another invoice is replaced, the question says which (its number
// and date, read from the file; a date that is no date is left out). The file replaced is the one
// at the chosen name: a link there is replaced, never written through. Cancel writes nothing; a
// failure is told in an error box naming the file, and an existing file is left intact. Returns
// the path written, empty when nothing was. A caller that writes the file within work of its own
// gives `write`, which writes the bytes at the path chosen and tells what went wrong itself; it
// returns false when nothing was written.
// A file of another send found in a folder: the send number it bears and the invoice it holds;
// `remembered` where the names remember that send number for the invoice the file holds.
struct SentFile
{
    QString path;
    QString sendNumber;
    InvoiceInFile invoice;
    bool remembered = false;
};
// What the names the program remembers say of a file that bears a send number and holds an invoice.
enum class RememberedFile
{
    Unknown,     // nothing: the file proves only that its send number was given
    ThisInvoice, // its send number is remembered for the invoice being written: it is its own file
    ItsInvoice,  // its send number is remembered for the invoice it holds: that invoice's file
};
using RememberedFileOf = std::function<RememberedFile(const SentFile& file)>;
// Where a caller gives `nameGiven`, a chosen file that holds another invoice under the send number
// of `bytes`, and any file at the proposed name `fileName` but this invoice's own (whatever it
// holds, an invoice or not), proves that name given: it is never offered for replacement; the
// dialog ends, nothing is written, and `nameGiven` is told of the file (the send number its name
// proves given, and the invoice it holds, empty where it holds none). A file the caller's
// `remembered` names as this invoice's own is its own: where it holds another invoice than `bytes`
// (an invoice changed since its file was written), the question before it is replaced names what
// it holds.
QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes,
                          QString& lastFolder, const std::function<bool(const QString& path)>& write = {},
                          const std::function<void(const SentFile& file)>& nameGiven = {},
                          const RememberedFileOf& remembered = {});
// The files of `folder` named as the transmitter of `transmitterCode` names its files ("IT", the
// code, "_", a send number, ".xml") that are not the file of the invoice of `bytes`: each proves
// its send number given. A file is that invoice's own where it bears its send number and holds it
// (the same number, date, buyer and total), or where `remembered` says so; a file `remembered`
// names as the file of the invoice it holds comes back marked so. Each is read as the replace
// question reads a file (its head, no entities), at most SentFilesRead of them and for at most
// SentFilesReadMs in all; what cannot be read so is left out.
inline constexpr int SentFilesRead = 2000;
inline constexpr int SentFilesReadMs = 3000;
std::vector<SentFile> FilesOfOtherSends(const QString& folder, const QString& transmitterCode,
                                        const QByteArray& bytes, const RememberedFileOf& remembered = {});
// The file at `path` when it holds another invoice than `bytes` under their send number, and
// `remembered` does not name it this invoice's own.
std::optional<SentFile> OtherInvoiceUnderSendNumber(const QString& path, const QByteArray& bytes,
                                                    const RememberedFileOf& remembered = {});
// Writes `bytes` at `path` as the dialog does; false, told in an error box naming the file, when
// it cannot be written.
bool WriteXmlOrTell(const QString& path, const QByteArray& bytes);
