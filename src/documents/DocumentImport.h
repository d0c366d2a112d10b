#pragma once

#include "DocumentKinds.h"

#include <ui/ListWindow.h>

class QLineEdit;

// What a chosen document gives the invoice editor `frmFattureXML` under the token "fatturexml":
// a DDT its number and date, then every document the description and unit price of its 30 rows
// into invoice rows 1 to 30, empty ones included. Any other token writes nothing, and so does a
// DDT whose number is longer than the invoice's field keeps: the user is told.
const RoutingTable<Record>& InvoiceImportRoutes(DocumentKind kind);

// The import of a stored quote's or DDT's rows into the invoice: a year step (`panAnno`), then
// the search over that year's file, then the list, whose double-click hands the line's record to
// the routes and closes. Writing the rows is a change of the invoice, so its editor takes back
// the XML button.
class DocumentImportWindow : public ListWindow
{
public:
    DocumentImportWindow(DocumentKind kind, QWidget* parent);

    QWidget* panAnno() const { return m_panAnno; }
    QLineEdit* txtAnno() const { return m_year; }
    QPushButton* btnApri() const { return m_open; }
    QLabel* lblFile() const { return m_file; }

    // Handlers, also called by the tests.
    void btnApriClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildYearPanel(DocumentKind kind);

    QWidget* m_panAnno = nullptr;
    QLineEdit* m_year = nullptr;
    QPushButton* m_open = nullptr;
    QLabel* m_file = nullptr;
    QString m_extension;
};

class TfrmImportaPreventivi : public DocumentImportWindow
{
public:
    explicit TfrmImportaPreventivi(QWidget* parent = nullptr);
};

class TfrmImportaDDT : public DocumentImportWindow
{
public:
    explicit TfrmImportaDDT(QWidget* parent = nullptr);
};

// The invoice editor's launchers, with its token.
void ShowInvoiceImport(QWidget* caller, DocumentKind kind);
// Hands both launchers to the invoice editor, whose library cannot reach this one: called once
// at start-up, before the invoice editor is created.
void InstallInvoiceImports();
