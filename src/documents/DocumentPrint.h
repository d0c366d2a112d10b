#pragma once

#include "DocumentKinds.h"

#include <ui/Satellite.h>

#include <QImage>

class QPushButton;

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
class DocumentPrintDialog : public SatelliteDialog
{
public:
    DocumentPrintDialog(DocumentKind kind, DocumentSink sink, QWidget* parent = nullptr);

    QPushButton* btnStampa() const { return m_action; }
    QPushButton* btnAnnulla() const { return m_cancel; }
    const QImage& logo() const { return m_logo; }

    // Handlers, also called by the tests.
    void FormShow();
    void btnStampaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DocumentKind m_kind;
    DocumentSink m_sink;
    QImage m_logo;
    QPushButton* m_action = nullptr;
    QPushButton* m_cancel = nullptr;
};

class TfrmStampaPrev : public DocumentPrintDialog
{
public:
    explicit TfrmStampaPrev(QWidget* parent = nullptr);
};

class TfrmAnteprimaPrev : public DocumentPrintDialog
{
public:
    explicit TfrmAnteprimaPrev(QWidget* parent = nullptr);
};

class TfrmCrea_PDF_Prev : public DocumentPrintDialog
{
public:
    explicit TfrmCrea_PDF_Prev(QWidget* parent = nullptr);
};

class TfrmStampaDDT : public DocumentPrintDialog
{
public:
    explicit TfrmStampaDDT(QWidget* parent = nullptr);
};

class TfrmAnteprimaDDT : public DocumentPrintDialog
{
public:
    explicit TfrmAnteprimaDDT(QWidget* parent = nullptr);
};

class TfrmCrea_PDF_DDT : public DocumentPrintDialog
{
public:
    explicit TfrmCrea_PDF_DDT(QWidget* parent = nullptr);
};

// The editors' launchers of the three dialogs.
void ShowDocumentPrint(QWidget* caller, DocumentKind kind, DocumentSink sink);
