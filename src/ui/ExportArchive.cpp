/*
 * Reads the archive records an export wants and turns them into the text cells of its columns.
 * ExportCells first matches the columns' fields to the record layout; ExportReading then scans the
 * file in timed steps, shows accepted records to the caller's handler and keeps their bytes. Once
 * step() has returned true, result() moves the records out with the counts, so it is called once.
 * MakeExportSheet gives the columns to a writer that gets its rows through a function.
 */
#include "ExportArchive.h"

#include <common/RecordFile.h>
#include <common/RecordScan.h>
#include <common/TextHelpers.h>

#include <algorithm>

ExportColumn FieldColumn(const QString& title, int width, const QString& field, const QString& gridTitle)
{
    ExportColumn column = JoinedColumn(title, width, {field});
    column.gridTitle = gridTitle;
    return column;
}

ExportColumn JoinedColumn(const QString& title, int width, const QStringList& fields)
{
    ExportColumn column;
    column.title = title;
    column.width = width;
    column.fields = fields;
    column.value = [fields](const Record& record) {
        QStringList parts;
        for (const QString& field : fields)
            parts << record.text(field);
        // Trimming removes the space an empty first or last field leaves: "Via" and "" join to
        // "Via " and give "Via".
        return TrimText(parts.join(u' '));
    };
    return column;
}

// The sizes come from m_columns because the parameter has already been moved from, so m_columns
// must stay declared before the other two.
ExportCells::ExportCells(std::vector<ExportColumn> columns, const RecordLayout& layout)
    : m_columns(std::move(columns)), m_fields(m_columns.size()), m_oneField(m_columns.size())
{
    for (size_t column = 0; column < m_columns.size(); ++column) {
        // One unknown field, as in 2, -1, 5, leaves the column's entry empty, as does a column
        // without fields; cell() then calls the column's value.
        std::vector<int> indices;
        for (const QString& field : m_columns[column].fields)
            indices.push_back(layout.indexOf(field));
        // A field the layout lacks is left to the value, which tells it.
        if (std::find(indices.begin(), indices.end(), -1) == indices.end())
            m_fields[column] = std::move(indices);
        if (m_fields[column].size() == 1)
            m_oneField[column] = {layout.offset(m_fields[column].front()),
                                  layout.field(m_fields[column].front()).capacity};
    }
}

QStringList ExportCells::of(const Record& record) const
{
    QStringList cells;
    cells.reserve(qsizetype(m_columns.size()));
    for (size_t column = 0; column < m_columns.size(); ++column)
        cells << cell(record, column);
    return cells;
}

QString ExportCells::cell(const Record& record, size_t column) const
{
    const std::vector<int>& fields = m_fields[column];
    if (fields.empty()) return TrimText(m_columns[column].value(record));
    // A field's text is trimmed as it is read.
    if (fields.size() == 1) return record.text(fields.front());
    // Joined as JoinedColumn's value does, so such a column reads the same either way.
    QStringList parts;
    for (const int field : fields)
        parts << record.text(field);
    return TrimText(parts.join(u' '));
}

std::optional<QByteArrayView> ExportCells::storedCell(const Record& record, size_t column) const
{
    const std::vector<int>& fields = m_fields[column];
    // Only a one-field cell lies in the record in one piece. The view points into the record's
    // bytes, so it holds only while they stay unchanged.
    if (fields.size() != 1) return std::nullopt;
    return StoredText(record.layout(), fields.front(), record.bytes().constData());
}

// An upper bound found without building the text: fields of 5, 0 and 7 bytes give 2 + 12 = 14. A
// computed column has no fields here and gives -1.
qsizetype ExportCells::longestCell(const Record& record, size_t column) const
{
    const std::vector<int>& fields = m_fields[column];
    qsizetype characters = qsizetype(fields.size()) - 1; // the spaces that join them
    for (const int field : fields)
        characters += StoredText(record.layout(), field, record.bytes().constData()).size();
    return characters;
}

ExportReading::ExportReading(const QString& path, const RecordLayout& layout,
                             const std::vector<ExportColumn>& columns, const RecordTest& accept,
                             std::function<void(const ExportRow& row)> seen)
    : m_cells(columns, layout), m_columns(columns.size()), m_seen(std::move(seen)), m_taken(layout),
      m_scanner(RecordFile(path, layout.size()), layout, accept)
{
    for (size_t column = 0; column < m_columns; ++column)
        m_anyComputed = m_anyComputed || m_cells.computed(column);
}

bool ExportReading::step(std::chrono::milliseconds budget)
{
    return m_scanner.step(
        [this](int, const Record& record) {
            // Every cell a value computes is computed before the record is taken: one that throws
            // leaves it out. A field's text is read whatever its bytes.
            if (m_anyComputed) {
                // One entry per column, empty for field columns, so the column number finds its
                // value. Filled even without a handler, since a value that throws decides whether
                // the record is kept.
                m_computed.clear();
                for (size_t column = 0; column < m_columns; ++column)
                    m_computed << (m_cells.computed(column) ? m_cells.cell(record, column) : QString());
            }
            if (m_seen) m_seen(ExportRow(m_cells, record, m_computed));
            m_taken.append(record.bytes());
        },
        budget);
}

ExportRecords ExportReading::result()
{
    const ScanCount count = m_scanner.count();
    ExportRecords read{std::move(m_taken)};
    read.records = count.records;
    read.skipped = count.unreadable;
    return read;
}

ExportRecords ReadExportRecords(const QString& path, const RecordLayout& layout,
                                const std::vector<ExportColumn>& columns, const RecordTest& accept,
                                const std::function<void(const ExportRow& row)>& seen)
{
    ExportReading reading(path, layout, columns, accept, seen);
    // A scan that outlasts the hour goes on in the next round; the call returns only when the
    // whole scan is done.
    while (!reading.step(std::chrono::hours(1))) {
    }
    return reading.result();
}

SpreadsheetWriter MakeExportSheet(const QString& sheetName, const std::vector<ExportColumn>& columns,
                                  int rowCount, std::function<QStringList(int row)> row)
{
    std::vector<SpreadsheetColumn> sheetColumns;
    for (const ExportColumn& column : columns)
        sheetColumns.push_back({column.title, column.width, column.align});
    SpreadsheetWriter writer(sheetName, std::move(sheetColumns));
    // The function is handed over, not called here: what it refers to must outlive the writer's
    // use of it, and its cells must follow the order of `columns`.
    writer.setRowSource(rowCount, std::move(row));
    return writer;
}

QString SkippedExportText(int skipped)
{
    // Noun and verbs change with the number, so one record has its own sentence; 0 would take the
    // plural.
    if (skipped == 1)
        return QStringLiteral("Attenzione: 1 scheda dell'archivio non è leggibile e non sarà esportata.");
    return QStringLiteral("Attenzione: %1 schede dell'archivio non sono leggibili e non saranno esportate.")
        .arg(skipped);
}
