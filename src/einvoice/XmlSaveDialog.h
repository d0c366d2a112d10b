#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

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
QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes,
                          QString& lastFolder, const std::function<bool(const QString& path)>& write = {});
// Writes `bytes` at `path` as the dialog does; false, told in an error box naming the file, when
// it cannot be written.
bool WriteXmlOrTell(const QString& path, const QByteArray& bytes);
