#pragma once

#include <QString>

// The program folder: every file the program reads or writes lives in it. It is the folder of
// the executable, or a temporary folder set by the tests.
class AppContext
{
public:
    static QString programFolder();
    static void setProgramFolder(const QString& folder);
    // programFolder() + "/" + name
    static QString filePath(const QString& name);
};
