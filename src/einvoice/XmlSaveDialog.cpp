#include "XmlSaveDialog.h"

#include "XmlOutput.h"

#include <ui/Platform.h>

#include <QDir>
#include <QFileInfo>

QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes,
                          QString& lastFolder)
{
    const QString proposed = lastFolder.isEmpty() ? fileName : QDir(lastFolder).filePath(fileName);
    const QString path = platform().saveFileName(parent, QString(), proposed,
                                                 QStringLiteral("File XML (*.xml)"), QStringLiteral("xml"));
    if (path.isEmpty()) return {};
    const QString failure = WriteXmlFile(path, bytes);
    if (!failure.isEmpty()) {
        ShowErrorBox(failure);
        return {};
    }
    lastFolder = QFileInfo(path).absolutePath();
    return path;
}
