#pragma once

#include "DocumentRecord.h"

#include <common/ListLines.h>

#include <QString>
#include <QStringList>

// Quotes and transport documents share their tools (search, pending list, print, export,
// article picker, import into the invoice). Everything those tools tell apart is one row of
// this table, so each tool is written once and configured by the kind.
enum class DocumentKind
{
    Quote,
    Ddt
};

struct DocumentKindSetup
{
    DocumentKind kind;
    const RecordLayout& (*layout)();
    const std::vector<TransportField>& (*transport)();
    QString extension;   // ".pre", ".ddt"
    QString editorForm;  // the editor window, by its registered name
    QString editorToken; // the token under which a search loads into that editor
    QString linePrefix;  // "Prev. n. ", "DDT n. "
    QString pendingFlag; // the stored "Saldata" that puts a document on the pending list
    QString numberLabel; // the search criterion on the document number
    QString searchCaption;
    QString searchTitle; // the printed list's title
    QString pendingCaption;
    QString pendingTitle;

    // The printed document: the report's name (the print job's and the preview's title), the
    // PDF's title and file in the program folder, the label before the number and the title
    // over the document total.
    QString reportName;
    QString pdfTitle;
    QString pdfFileName;
    QString reportNumberLabel;
    QString reportTotalTitle;

    // The spreadsheet export of the year file.
    QString exportCaption;
    QString exportSheet;
    QString exportFileName;
    QString exportNumberTitle;    // the document number's column
    QString exportTotalTitle;     // the document total's column in the file ...
    QString exportTotalGridTitle; // ... and on screen
    QString exportFlagTitle;      // the flag's column
    QString exportHelpTitle;
    QString exportHelpNoun; // "i preventivi", "i Documenti di Trasporto"

    // The article picker of the rows: its token is this prefix and the two-digit row number.
    QString articleTokenPrefix;

    // The import of a document's rows into the invoice.
    QString importCaption;
    QString importTitle;
    QString importInfo;
    QString importNote;
    QString importNumberLabel;
    QString importPrintTitle;
    bool importsReference; // a DDT also gives the invoice its number and date

    // The pending list's Tab order, where its description states one (see ListWindowConfig).
    QStringList pendingTabOrder = {};
};

const DocumentKindSetup& KindSetup(DocumentKind kind);

// One line per document: number and date, customer, partita IVA and reference in fixed widths,
// then the total, which therefore always begins at the same column.
ListLineRule DocumentLineRule(DocumentKind kind);

// Whether a stored document belongs on its kind's pending list: its trimmed flag is exactly the
// kind's pending value ("Sì" for a quote in abeyance, "No" for an undelivered DDT).
bool IsPendingDocument(DocumentKind kind, const Record& record);
