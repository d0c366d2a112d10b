#pragma once

#include "FileLog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

// A file could not be written; nothing was left under its name.
class SpreadsheetError : public std::runtime_error
{
public:
    explicit SpreadsheetError(const std::string& what, FileFailureKind kind = FileFailureKind::Other)
        : std::runtime_error(what), m_kind(kind)
    {
    }
    FileFailureKind kind() const { return m_kind; }

private:
    FileFailureKind m_kind;
};

enum class CellAlign
{
    Left,
    Right
};

struct SpreadsheetColumn
{
    QString title;
    int width = 0;                     // in the spreadsheet's own units, written as is
    CellAlign align = CellAlign::Left; // of the data cells; titles are always left and bold
};

// The spreadsheet file every export writes: one HTML table inside the office namespaces,
// Windows-1252, all on a single line, every cell text (also for the programs that would guess
// numbers, so codes keep their leading zeros). Texts are trimmed and HTML-escaped, so a name like
// "Rossi & Figli <srl>" reaches the sheet intact, and two blanks in a row stay two; a character
// the code page lacks is written as a numeric character reference.
class SpreadsheetWriter
{
public:
    SpreadsheetWriter(QString sheetName, std::vector<SpreadsheetColumn> columns);

    // One data row; missing cells are empty, cells past the last column are an error.
    void addRow(const QStringList& cells);
    // The data rows made one at a time as the file is written, instead of those added: `row(i)`
    // gives row i of `count` (0 the first). An export of a whole archive thus holds one row of the
    // sheet at a time besides the rows it shows.
    void setRowSource(int count, std::function<QStringList(int row)> row);
    int rowCount() const;

    // The whole file.
    QByteArray document() const;
    // Replaces `path` atomically, the file streamed in pieces of about PieceBytes to its temporary
    // file, byte for byte document(): on failure the old file (if any) is untouched and no
    // partial file is left. Throws SpreadsheetError.
    void save(const QString& path) const;

    // The size of the pieces save() writes: a sheet of any length takes no more memory than this
    // beside one row.
    static constexpr int PieceBytes = 1 << 18;

private:
    // The file, piece by piece, each of whole rows (or the heading, or the end).
    void write(const std::function<void(QByteArrayView piece)>& piece) const;
    QStringList rowAt(int row) const;

    QString m_sheetName;
    std::vector<SpreadsheetColumn> m_columns;
    std::vector<QStringList> m_rows;
    int m_sourceCount = -1; // -1: the rows added
    std::function<QStringList(int)> m_source;
};

// Text for HTML content and attribute values: & < > " become entities, control characters and
// those outside Windows-1252 become numeric references.
QString EscapeHtmlText(const QString& text);

// The texts of the export steps, the same for every export window.
QString ExportQuestionText(); // asked before writing
QString ExportDoneText();     // asked after writing: open the file?
// Shown when the file cannot be written: a full disk, or the folder's write permission and a
// sheet kept open by a spreadsheet program on a system that locks open files; a write-protected
// disk, or a folder or special file standing under the sheet's name `fileName`, is told as such.
QString ExportFailureText(FileFailureKind kind = FileFailureKind::Other, const QString& fileName = {});
