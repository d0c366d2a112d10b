#pragma once

#include <QLoggingCategory>
#include <QString>
#include <string>

// File and archive failures: the windows show their own Italian messages, which name neither
// the file nor the reason. The cause goes to this category, off by default; a maintainer turns
// it on with QT_LOGGING_RULES="brindel.files.warning=true".
Q_DECLARE_LOGGING_CATEGORY(lcFiles)

// Writes what failed, the file and the system's reason to the category.
void LogFileFailure(const char* what, const QString& path, const QString& reason);
// The same, returned as the text of the exception that reports the failure.
std::string FileFailure(const char* what, const QString& path, const QString& reason);
