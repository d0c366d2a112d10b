#pragma once

#include "DocumentKinds.h"
#include "DocumentModel.h"

#include <ui/Report.h>

#include <QImage>
#include <QString>

// The printed quote or DDT: one A4 page of named objects at fixed places (logo, document box,
// issuer, customer, payment, notes, 30 rows, totals, the kind's transport box), filled from a
// document, saved or not. Nothing is computed: numbers print as the document holds them.

// The kind's page, every object in place, its static texts set.
Report DocumentReportTemplate(DocumentKind kind);

// The page of the document's kind filled: the logo, then every filled object from the
// document's texts, trimmed, with the labels of the kind.
Report BuildDocumentReport(const DocumentModel& document, const QImage& logo);

// The document shown by the kind's editor, found through the form registry; a blank document
// when the editor is not there.
DocumentModel EditorDocument(DocumentKind kind);

// "Logo.bmp" of the program folder, or the built-in logo when it cannot be read.
QImage DocumentLogo();
