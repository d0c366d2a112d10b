#include "ExportArchive.h"

#include <common/RecordFile.h>
#include <common/TextHelpers.h>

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
    column.value = [fields](const Record& record) {
        QStringList parts;
        for (const QString& field : fields)
            parts << record.text(field);
        return TrimText(parts.join(u' '));
    };
    return column;
}

ExportRows ReadExportRows(const QString& path, const RecordLayout& layout,
                          const std::vector<ExportColumn>& columns,
                          const std::function<bool(const Record&)>& accept)
{
    ExportRows result;
    Record record(layout);
    const int unreadable = RecordFile(path, layout.size()).forEachRecord([&](int, QByteArrayView bytes) {
        ++result.records;
        if (HoldsNoRecord(layout, bytes.data())) {
            ++result.skipped;
            return;
        }
        try {
            record.borrow(bytes);
            if (accept && !accept(record)) return;
            QStringList cells;
            for (const ExportColumn& column : columns)
                cells << TrimText(column.value(record));
            result.rows.push_back(std::move(cells));
        } catch (const std::exception&) {
            ++result.skipped;
        }
    });
    result.skipped += unreadable;
    result.records += unreadable;
    return result;
}

SpreadsheetWriter MakeExportSheet(const QString& sheetName, const std::vector<ExportColumn>& columns,
                                  const std::vector<QStringList>& rows)
{
    std::vector<SpreadsheetColumn> sheetColumns;
    for (const ExportColumn& column : columns)
        sheetColumns.push_back({column.title, column.width, column.align});
    SpreadsheetWriter writer(sheetName, std::move(sheetColumns));
    for (const QStringList& row : rows)
        writer.addRow(row);
    return writer;
}

QString SkippedExportText(int skipped)
{
    if (skipped == 1)
        return QStringLiteral("Attenzione: 1 scheda dell'archivio non è leggibile e non sarà esportata.");
    return QStringLiteral("Attenzione: %1 schede dell'archivio non sono leggibili e non saranno esportate.")
        .arg(skipped);
}
