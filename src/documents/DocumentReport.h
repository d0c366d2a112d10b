#pragma once

#include "DocumentKinds.h"

#include <ui/Report.h>

#include <QImage>
#include <QString>
#include <functional>

// The printed quote or DDT: one A4 page of named objects at fixed places (logo, document box,
// issuer, customer, payment, notes, 30 rows, totals, the kind's transport box), filled from what
// the editor shows, saved or not. Nothing is computed: numbers print as the editor holds them.

// The text of an editor component by its name ("txtCliente", "memVettore", "txtQuant07").
using ComponentText = std::function<QString(const QString& component)>;

// The kind's page, every object in place, its static texts set.
Report DocumentReportTemplate(DocumentKind kind);

// The page filled: the logo, then every filled object from the editor's components, trimmed,
// with the labels of the kind.
Report BuildDocumentReport(DocumentKind kind, const ComponentText& editor, const QImage& logo);

// The components of the kind's editor, found through the form registry; empty texts when the
// editor is not there.
ComponentText EditorComponents(DocumentKind kind);

// "Logo.bmp" of the program folder, or the built-in logo when it cannot be read.
QImage DocumentLogo();
