#pragma once

#include <QByteArray>
#include <QString>

// Records and exported files are in the Windows ANSI code page (Windows-1252).
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);
