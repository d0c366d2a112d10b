#pragma once

#include "DocumentKinds.h"

#include <ui/ExportWindow.h>

// The 25 exported columns of a year file of the kind: number, date, issuer, customer, payment,
// the totals (right-aligned), notes and the flag.
std::vector<ExportColumn> DocumentExportColumns(DocumentKind kind);

// The export of the year file the kind's editor shows (its `lblFile`), read when the window
// shows, whatever document the editor holds.
class DocumentExportWindow : public ExportWindow
{
public:
    DocumentExportWindow(DocumentKind kind, QWidget* parent);
};

class TfrmExpPreventivi : public DocumentExportWindow
{
public:
    explicit TfrmExpPreventivi(QWidget* parent = nullptr);
};

class TfrmExpDDT : public DocumentExportWindow
{
public:
    explicit TfrmExpDDT(QWidget* parent = nullptr);
};

void ShowDocumentExport(QWidget* caller, DocumentKind kind);
