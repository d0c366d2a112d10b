#pragma once

#include "DocumentKinds.h"

#include <ui/ReportDialog.h>

// Where the printed document goes.
enum class DocumentSink
{
    Printer,
    Preview,
    Pdf
};

// The small dialog that prints, previews or saves as PDF the document the kind's editor shows:
// an illustration, "Annulla" and the action button `btnStampa`. The logo is read when the
// dialog shows; the page is filled at each press from the editor as it stands.
//
// Print and preview close the dialog afterwards, whatever happened. The PDF replaces the kind's
// file in the program folder and asks whether to open it: Yes opens it and closes, No leaves the
// dialog open. A failure shows its warning and closes.
class DocumentPrintDialog : public ReportDialog
{
public:
    DocumentPrintDialog(DocumentKind kind, DocumentSink sink, QWidget* parent = nullptr);

    void btnStampaClick() override;

private:
    DocumentKind m_kind;
    DocumentSink m_sink;
};

// The six dialogs, one per kind and sink; each carries its own object name.
template <DocumentKind Kind, DocumentSink Sink> class DocumentPrintWindow : public DocumentPrintDialog
{
public:
    explicit DocumentPrintWindow(QWidget* parent = nullptr) : DocumentPrintDialog(Kind, Sink, parent) {}
};

using TfrmStampaPrev = DocumentPrintWindow<DocumentKind::Quote, DocumentSink::Printer>;
using TfrmAnteprimaPrev = DocumentPrintWindow<DocumentKind::Quote, DocumentSink::Preview>;
using TfrmCrea_PDF_Prev = DocumentPrintWindow<DocumentKind::Quote, DocumentSink::Pdf>;
using TfrmStampaDDT = DocumentPrintWindow<DocumentKind::Ddt, DocumentSink::Printer>;
using TfrmAnteprimaDDT = DocumentPrintWindow<DocumentKind::Ddt, DocumentSink::Preview>;
using TfrmCrea_PDF_DDT = DocumentPrintWindow<DocumentKind::Ddt, DocumentSink::Pdf>;

// The editors' launchers of the three dialogs.
void ShowDocumentPrint(QWidget* caller, DocumentKind kind, DocumentSink sink);
