#pragma once

#include "FileBytes.h"
#include "WorkingProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

// A spreadsheet program reads back the sheets the exports write, where one is installed; the
// tests that need it skip themselves elsewhere. Put it first in the test, before any work.
#define SKIP_WITHOUT_SPREADSHEET_PROGRAM()                                                                   \
    if (QStandardPaths::findExecutable(QStringLiteral("libreoffice")).isEmpty())                             \
    GTEST_SKIP() << "libreoffice not installed"

// The cells of one CSV text, row by row: quoted cells may hold commas, doubled quotes and line
// breaks.
inline QList<QStringList> CsvRows(const QString& csv)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv.at(i);
        if (quoted) {
            if (c != u'"')
                cell += c;
            else if (i + 1 < csv.size() && csv.at(i + 1) == u'"')
                cell += csv.at(++i);
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    if (!cell.isEmpty() || !row.isEmpty()) rows << (row << cell);
    return rows;
}

// The cells a spreadsheet program reads from the exported sheet `xlsPath`, row by row (the titles
// first), converted to UTF-8 CSV inside `workFolder`. Each conversion gets a profile of its own
// there, so conversions running side by side are never handed over to one another. Fails the
// test, and gives no rows, when the conversion fails.
inline QList<QStringList> SpreadsheetCells(const QString& xlsPath, const QString& workFolder)
{
    const QString profile = QStringLiteral("-env:UserInstallation=") +
                            QUrl::fromLocalFile(QDir(workFolder).filePath("profilo")).toString();
    QProcess convert;
    convert.start(QStandardPaths::findExecutable(QStringLiteral("libreoffice")),
                  {profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
                   workFolder, xlsPath});
    // A conversion on a loaded machine may take minutes: it fails only when it fails or hangs.
    if (!convert.waitForStarted(-1) || !FinishedUnlessHung(convert) ||
        convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0) {
        ADD_FAILURE() << "conversion failed: " << convert.readAllStandardError().toStdString();
        return {};
    }
    const QString csv = QDir(workFolder).filePath(QFileInfo(xlsPath).completeBaseName() + ".csv");
    return CsvRows(QString::fromUtf8(ReadBytes(csv)));
}
