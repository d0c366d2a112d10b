#include "XmlSaveDialog.h"

#include "XmlOutput.h"

#include <ui/Platform.h>

QString SaveXmlWithDialog(QWidget* parent, const QString& fileName, const QByteArray& bytes)
{
    const QString path = platform().saveFileName(parent, QString(), fileName,
                                                 QStringLiteral("File XML (*.xml)"), QStringLiteral("xml"));
    if (path.isEmpty()) return {};
    const QString failure = WriteXmlFile(path, bytes);
    if (!failure.isEmpty()) {
        ShowErrorBox(failure);
        return {};
    }
    return path;
}
