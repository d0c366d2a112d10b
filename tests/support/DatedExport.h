#pragma once

#include <common/AppContext.h>
#include <common/RecordFile.h>
#include <common/RecordLayout.h>
#include <ui/ExportWindow.h>

#include <utility>
#include <vector>

// An export over a period of a small archive of dated names ("Prova.sdi"), for the tests of the
// interval dates.
inline const RecordLayout& DatedLayout()
{
    static const RecordLayout fields(LayoutFields().text("Data", 10).text("Nome", 20).take(), 32);
    return fields;
}

inline ExportWindowConfig DatedExport()
{
    ExportWindowConfig c;
    c.caption = QStringLiteral(" Prova");
    c.archiveFileName = QStringLiteral("Prova.sdi");
    c.layout = &DatedLayout();
    c.sheetName = QStringLiteral("Riepilogo");
    c.fileName = QStringLiteral("Riepilogo.xls");
    c.columns = {FieldColumn(QStringLiteral("Data"), 150, QStringLiteral("Data")),
                 FieldColumn(QStringLiteral("Nome"), 250, QStringLiteral("Nome"))};
    c.intervalDateField = QStringLiteral("Data");
    return c;
}

// Appends one record a (date, name) pair.
inline void StoreDated(const std::vector<std::pair<const char*, const char*>>& records)
{
    const RecordFile file(AppContext::filePath(QStringLiteral("Prova.sdi")), DatedLayout().size());
    for (const auto& [date, name] : records) {
        Record record(DatedLayout());
        record.setText(QStringLiteral("Data"), QString::fromUtf8(date));
        record.setText(QStringLiteral("Nome"), QString::fromUtf8(name));
        file.append(record.bytes());
    }
}
