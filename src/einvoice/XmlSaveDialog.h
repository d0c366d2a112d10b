#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The output step of "Crea file XML": asks where to save, proposing `fileName`, and writes the
// bytes already built. Cancel writes nothing; a failure is told in an error box naming the file,
// and an existing file is left intact. Returns the path written, empty when nothing was.
QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes);
