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
// A file of another send found in a folder: the send number it bears and the invoice it holds.
struct SentFile
{
    QString path;
    QString sendNumber;
    InvoiceInFile invoice;
};
// Where a caller gives `nameGiven`, a chosen file that holds another invoice under the send number
// of `bytes` proves that name given: it is never offered for replacement; the dialog ends, nothing
// is written, and `nameGiven` is told of the file.
QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes,
                          QString& lastFolder, const std::function<bool(const QString& path)>& write = {},
                          const std::function<void(const SentFile& file)>& nameGiven = {});
// The files of `folder` named as the transmitter of `transmitterCode` names its files ("IT", the
// code, "_", a send number, ".xml") that bear another send number than `bytes`, or another
// invoice: each proves its send number given. Each is read as the replace question reads a file
// (its head, no entities), at most SentFilesRead of them and for at most SentFilesReadMs in all;
// what cannot be read so is left out.
inline constexpr int SentFilesRead = 2000;
inline constexpr int SentFilesReadMs = 3000;
std::vector<SentFile> FilesOfOtherSends(const QString& folder, const QString& transmitterCode,
                                        const QByteArray& bytes);
// The file at `path` when it holds another invoice than `bytes` under their send number.
std::optional<SentFile> OtherInvoiceUnderSendNumber(const QString& path, const QByteArray& bytes);
// Writes `bytes` at `path` as the dialog does; false, told in an error box naming the file, when
// it cannot be written.
bool WriteXmlOrTell(const QString& path, const QByteArray& bytes);
