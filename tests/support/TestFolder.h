#pragma once

#include <common/AppContext.h>

#include <QTemporaryDir>

// A fresh, empty program folder for one test.
class TestFolder
{
public:
    TestFolder() { AppContext::setProgramFolder(m_dir.path()); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
