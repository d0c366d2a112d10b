#pragma once

#include <ui/ExportWindow.h>

// What one registry's export is made of.
struct RegistryExportSetup
{
    QString people; // "clienti", "fornitori": in the caption and the help
    QString archiveFileName;
    const RecordLayout* layout = nullptr;
    QString sheetName;
    QString fileName;
    std::vector<ExportColumn> columns;
};

// The export window of a registry, with the caption and the help every registry export shares.
ExportWindowConfig RegistryExport(RegistryExportSetup setup);
