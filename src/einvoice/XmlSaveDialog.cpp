#include "XmlSaveDialog.h"

#include "XmlOutput.h"

#include <common/AppContext.h>
#include <ui/Platform.h>

#include <QDir>
#include <QFileInfo>

QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes,
                          QString& lastFolder)
{
    // The first file of a run is proposed in the program folder, wherever the program was started
    // from: a bare name would open the dialog in the working folder.
    const QString proposed =
        lastFolder.isEmpty() ? AppContext::filePath(fileName) : QDir(lastFolder).filePath(fileName);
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
