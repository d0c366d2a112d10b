#pragma once

#include "DocumentKinds.h"

#include <ui/ListWindow.h>

// The year file the kind's editor has open: the trimmed text of its hidden `lblFile`, or empty
// when the editor is not there.
QString EditorYearFile(DocumentKind kind);

// The ten criteria of a search over a year file of documents; only the number's label differs.
std::vector<ListCriterion> DocumentSearchCriteria(const QString& numberLabel);

// The search over the year file of the kind's editor: ten criteria, sorted lines, and a
// double-click that loads the line's record into the editor when the window's token is the
// editor's own ("preventivi", "ddt").
class DocumentSearchWindow : public ListWindow
{
public:
    DocumentSearchWindow(DocumentKind kind, QWidget* parent);
};

// The fixed list of the documents still pending (quotes in abeyance, DDT not delivered), in
// file order; a double-click loads the line's record into the editor.
class DocumentPendingWindow : public ListWindow
{
public:
    DocumentPendingWindow(DocumentKind kind, QWidget* parent);
};

class TfrmTrovaPreventivi : public DocumentSearchWindow
{
public:
    explicit TfrmTrovaPreventivi(QWidget* parent = nullptr);
};

class TfrmTrovaDDT : public DocumentSearchWindow
{
public:
    explicit TfrmTrovaDDT(QWidget* parent = nullptr);
};

class TfrmSospesi : public DocumentPendingWindow
{
public:
    explicit TfrmSospesi(QWidget* parent = nullptr);
};

class TfrmSospesiDDT : public DocumentPendingWindow
{
public:
    explicit TfrmSospesiDDT(QWidget* parent = nullptr);
};

// The editors' launchers: the search carries the editor's own token.
void ShowDocumentSearch(QWidget* caller, DocumentKind kind);
void ShowPendingDocuments(QWidget* caller, DocumentKind kind);
