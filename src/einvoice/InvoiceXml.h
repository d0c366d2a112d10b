#pragma once

#include "InvoiceModel.h"
#include "VatSummary.h"

#include <QByteArray>

// The FatturaPA file of an invoice (transmission format FPR12): UTF-8 without byte-order mark,
// one line, no line break at its end. Every text is escaped by the XML writer; the two company
// names also have "&" turned into "e", as the program has always written them.
//
// It writes the model as it stands and recomputes nothing: the row amounts, the invoice total
// and the summary are those of a data check that passed (RunDataCheck), which also made sure
// that every value fits its element.

// The namespaces of the root element.
inline const QString FatturaNamespace =
    QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2");
inline const QString SignatureNamespace = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

struct InvoiceXml
{
    QByteArray bytes;
    int rowsWritten = 0; // the NumeroLinea of the last row, which the editor shows in lblNumVoce
};

InvoiceXml WriteInvoiceXml(const InvoiceModel& model, const VatSummary& summary);
