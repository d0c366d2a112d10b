#pragma once

#include "Report.h"

#include <QString>
#include <QStringList>

// The print of a list: the title on a grey band, one fixed-pitch line per list line in the order
// shown, and the printing date in the footer, on A4 landscape. Every list window prints this way.
Report ListPrintReport(const QString& title, const QStringList& lines);

// Prints the list through the print dialog; a failure is reported with the print error box.
void PrintList(QWidget* parent, const QString& title, const QStringList& lines);
// The same for a list print a window has changed.
void PrintReport(QWidget* parent, const Report& report);
