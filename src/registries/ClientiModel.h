#pragma once

#include <ui/ExportArchive.h>

#include <common/ListLines.h>
#include <common/RecordLayout.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// What the customer card is made of, without widgets: the component of each field, the
// province lists, the printed rows, the list lines, the export columns, the mail link and the
// help text.

// The card component of a customer field: "txt" + field for the 31 edits, "chkRicontatta" for
// the call-back flag, "lbl" + field for the six attachment values.
QString CustomerComponent(const QString& field);

// The texts the customer card shows, by component name.
using CardTextLookup = std::function<QString(const QString& component)>;

// The 24 rows (label, value) of the printed customer card, from the card's current texts.
std::vector<std::pair<QString, QString>> CustomerPrintRows(const CardTextLookup& text);
inline const QString CustomerPrintTitle = QStringLiteral("SCHEDA ANAGRAFICA CLIENTE");
inline const QString CustomerPdfFileName = QStringLiteral("Cliente.pdf");

// The line of the customer lists: name, phone, codice fiscale and town in columns, then the
// text of `lastField` ("Note" in the search, "Questioni" in the call-back list).
ListLineRule CustomerLine(const QString& lastField);

// The 25 columns of the customer export.
std::vector<ExportColumn> CustomerExportColumns();

// The help page of the customer card: its title and ten paragraphs.
inline const QString CustomerHelpTitle = QStringLiteral("App Anagrafica Clienti.");
QStringList CustomerHelpParagraphs();
