#pragma once

#include <QString>

// Hands a file, folder, web address or mail link to the desktop, which opens it with its
// associated program. Callers may wrap paths in double quotes; they are removed here.
// A failure is reported to the user instead of being ignored.
class TMisc
{
public:
    static bool Open(const QString& sCommand);
};

// A local path wrapped in double quotes, the form callers pass paths to TMisc::Open.
QString Quoted(const QString& path);
