#pragma once

#include <QByteArray>

class Report;

// The report as a PDF document, drawn from the same page layout as the preview and the printer.
// The page contents are plain text streams (pictures alone are compressed), the fonts are the
// standard PDF faces referenced by name and not embedded, with no outline and no encryption. The
// document data hold the report's title as title and subject and its creator as creator and
// author, with the creation and modification dates, and an empty producer. Throws ReportError.
QByteArray ReportPdf(const Report& report);
