/*
 * Keeps the current platform and routes the lockless-folder notice through it.
 */
#include "Platform.h"

#include "ProposedValue.h"
#include "QtPlatform.h"

#include <common/RecordFile.h>

#include <QCoreApplication>
#include <QTimer>

namespace {
Platform* installed = nullptr;
}

Platform& platform()
{
    // Built on the first call, even while a replacement is installed.
    static QtPlatform qtPlatform;
    return installed ? *installed : qtPlatform;
}

void setPlatform(Platform* replacement)
{
    installed = replacement;
    InstallProposedFields();
}

void InstallLocklessFolderNotice()
{
    RecordFile::setLocklessNotice([](const QString&) {
        // The zero timer fires from the event loop, not inside the notice callback.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { ShowWarningBox(LocklessFolderText()); });
    });
}
