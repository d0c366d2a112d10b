/*
 * Resolves the names of the program's files against one folder: the override once a non-empty one
 * has been set, otherwise the folder of the executable.
 */
#include "AppContext.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString AppContext::programFolder()
{
    if (!folderOverride().isEmpty()) return folderOverride();
    return QCoreApplication::applicationDirPath();
}

void AppContext::setProgramFolder(const QString& folder) { folderOverride() = QDir::cleanPath(folder); }

QString AppContext::filePath(const QString& name) { return QDir(programFolder()).filePath(name); }
