#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <optional>

// The output of a command-line tool (the poppler tools read the PDF files the program writes):
// nothing when the tool is not installed, an empty text when it fails.
inline std::optional<QString> RunTool(const QString& tool, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty()) return std::nullopt;
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF file with its layout kept; nothing when pdftotext is not installed.
inline std::optional<QString> PdfText(const QString& path)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}
