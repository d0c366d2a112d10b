#pragma once

#include <common/RecordLayout.h>
#include <common/RecordScan.h>
#include <common/SpreadsheetWriter.h>
#include <common/TakenRecords.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// One column of an archive export: its title and width in the sheet, and the value a record
// gives it. The grid on screen heads it with `gridTitle` where that is given, else with `title`,
// and gives it `gridWidth` pixels where that is given, else `width`.
struct ExportColumn
{
    QString title;
    int width = 0;
    int gridWidth = 0;
    std::function<QString(const Record&)> value;
    // The fields `value` joins (FieldColumn, JoinedColumn), found once per layout by the export
    // rather than by name for every record; empty for a value computed otherwise (a column given
    // a value of its own clears them).
    QStringList fields;
    CellAlign align = CellAlign::Left;
    QString gridTitle;
    // The user may change the column's cells in the grid; the export writes them as shown, and
    // nothing goes back to the archive.
    bool editable = false;

    QString shownTitle() const { return gridTitle.isEmpty() ? title : gridTitle; }
    int shownWidth() const { return gridWidth > 0 ? gridWidth : width; }
    // The column with a width of its own on screen.
    ExportColumn onScreen(int pixels) const
    {
        ExportColumn column = *this;
        column.gridWidth = pixels;
        return column;
    }
};

// A column holding one field, or several fields each trimmed and joined by one space; the value
// is trimmed as a whole, so a surname without a name has no trailing space.
ExportColumn FieldColumn(const QString& title, int width, const QString& field,
                         const QString& gridTitle = {});
ExportColumn JoinedColumn(const QString& title, int width, const QStringList& fields);

// The cells of records of one layout in the export: each column's value, trimmed, its fields
// found in the layout once.
class ExportCells
{
public:
    ExportCells(std::vector<ExportColumn> columns, const RecordLayout& layout);
    // Throws what a column's value throws.
    QStringList of(const Record& record) const;
    // The cell of `column` alone.
    QString cell(const Record& record, size_t column) const;
    // Whether the column's value computes its cells (they are not read from fields): such a cell
    // may throw.
    bool computed(size_t column) const { return m_fields[column].empty(); }
    // At most how many characters the cell of a column of fields holds, told from the stored
    // bytes without decoding them (the code page gives each character a byte).
    qsizetype longestCell(const Record& record, size_t column) const;
    // The stored bytes of the cell of a column of one field, undecoded; nothing for another column.
    std::optional<QByteArrayView> storedCell(const Record& record, size_t column) const;
    // At most how many characters the cell of a column of one field holds, told by its length byte
    // alone, before its blanks are trimmed; -1 for another column. Asked of every cell of a whole
    // archive, it reads one byte.
    int storedLength(const Record& record, size_t column) const
    {
        const OneField& one = m_oneField[column];
        if (one.offset < 0) return -1;
        return std::min<int>(static_cast<unsigned char>(record.bytes().constData()[one.offset]),
                             one.capacity);
    }

private:
    struct OneField
    {
        int offset = -1; // of the field's length byte; -1: not a column of one field
        int capacity = 0;
    };
    std::vector<ExportColumn> m_columns;
    std::vector<std::vector<int>> m_fields; // of each column; none: its value makes the cell
    std::vector<OneField> m_oneField;       // of each column
};

// The records an export read, copied in file order, and how many could not be read.
struct ExportRecords
{
    TakenRecords taken;
    int skipped = 0;
    int records = 0; // every record of the archive, taken or not
};

// A record an export takes, as its reader sees it: the cells its columns' values compute are
// computed, a field's cell is decoded only when asked for.
class ExportRow
{
public:
    ExportRow(const ExportCells& cells, const Record& record, const QStringList& computed)
        : m_cells(cells), m_record(record), m_computed(computed)
    {
    }
    QString cell(size_t column) const
    {
        return m_cells.computed(column) ? m_computed[qsizetype(column)] : m_cells.cell(m_record, column);
    }
    // At most how many characters the cell holds.
    qsizetype longestCell(size_t column) const
    {
        return m_cells.computed(column) ? m_computed[qsizetype(column)].size()
                                        : m_cells.longestCell(m_record, column);
    }
    // The cell's stored bytes where it is one field's text.
    std::optional<QByteArrayView> storedCell(size_t column) const
    {
        return m_cells.storedCell(m_record, column);
    }
    // At most how many characters the cell holds where it is one field's text, its blanks counted;
    // -1 otherwise.
    int storedLength(size_t column) const { return m_cells.storedLength(m_record, column); }

private:
    const ExportCells& m_cells;
    const Record& m_record;
    const QStringList& m_computed;
};

// An export's read of an archive in steps (RecordScanner), so that its window goes on answering,
// shows how far it got and may stop it: the records `accept` takes (all when it is empty), each
// copied, the cells its columns compute computed first, and handed to `seen` (if given) in file
// order as ReadExportRecords tells. Dropped before its last step, it stops its readers and frees
// what it copied.
class ExportReading
{
public:
    // Throws ArchiveError when the archive cannot be opened or counted.
    ExportReading(const QString& path, const RecordLayout& layout, const std::vector<ExportColumn>& columns,
                  const RecordTest& accept = {}, std::function<void(const ExportRow& row)> seen = {});
    // Reads on for about `budget` at most; true once the whole archive was read.
    bool step(std::chrono::milliseconds budget);
    int total() const { return m_scanner.total(); }
    int through() const { return m_scanner.through(); }
    // What was read, after the last step.
    ExportRecords result();

private:
    ExportCells m_cells;
    size_t m_columns;
    bool m_anyComputed = false; // the cells of fields alone are decoded only where asked for
    std::function<void(const ExportRow& row)> m_seen;
    TakenRecords m_taken;
    QStringList m_computed;
    RecordScanner m_scanner;
};

// Reads the records of the archive (none when it is missing) that `accept` takes (all when it
// is empty), through ExportReading in one step, and copies each, the cells its columns compute
// computed first:
// `seen` (if given) is handed each record copied, in file order, before the next is read, so that
// the reader keeps what it needs of its cells (the widest value, a key to order by) and nothing
// else.
// Throws ArchiveError when the archive cannot be opened or counted; a single record that cannot
// be read, holds no record (HoldsNoRecord), that `accept` cannot read (a date that is none) or
// whose cell cannot be computed, is left out and counted.
ExportRecords ReadExportRecords(const QString& path, const RecordLayout& layout,
                                const std::vector<ExportColumn>& columns, const RecordTest& accept = {},
                                const std::function<void(const ExportRow& row)>& seen = {});

// The sheet of `rowCount` rows, each made by `row` as the file is written (so that no copy of
// them is held): titles, widths and alignments from the columns.
SpreadsheetWriter MakeExportSheet(const QString& sheetName, const std::vector<ExportColumn>& columns,
                                  int rowCount, std::function<QStringList(int row)> row);

// The warning shown with the grid when records could not be read and will not be exported.
QString SkippedExportText(int skipped);
