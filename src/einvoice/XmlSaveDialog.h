#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The output step of "Crea file XML": asks where to save, proposing `fileName` in `lastFolder`
// (the folder the previous XML went to; empty until then, when the dialog opens in the program
// folder), and writes the bytes already built. A written file makes its folder the new
// `lastFolder`, so invoice after invoice goes where the user sends them without navigating each
// time. Before a file that holds another invoice is replaced, the question says which (its number
// and date, read from the file; a date that is no date is left out). The file replaced is the one
// at the chosen name: a link there is replaced, never written through. Cancel writes nothing; a
// failure is told in an error box naming the file, and an existing file is left intact. Returns
// the path written, empty when nothing was.
QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes,
                          QString& lastFolder);
