#include "Platform.h"

#include "QtPlatform.h"

#include <common/RecordFile.h>

#include <QCoreApplication>
#include <QTimer>

namespace {
Platform* installed = nullptr;
}

Platform& platform()
{
    static QtPlatform qtPlatform;
    return installed ? *installed : qtPlatform;
}

void setPlatform(Platform* replacement) { installed = replacement; }

void InstallLocklessFolderNotice()
{
    RecordFile::setLocklessNotice([](const QString&) {
        QTimer::singleShot(0, QCoreApplication::instance(), [] { ShowWarningBox(LocklessFolderText()); });
    });
}
