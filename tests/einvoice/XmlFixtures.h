#pragma once

#include <einvoice/InvoiceModel.h>

#include <QByteArray>
#include <QStringList>

// The three configured rates of the tests.
const QStringList& TestRates();

void SetRow(InvoiceModel& model, int number, const QString& quantity, const QString& price,
            const QString& rate, const QString& natura = QString(),
            const QString& description = QStringLiteral("Consulenza"));

// A complete invoice as a new user makes it: an Italian seller by company name, a buyer
// reached by PEC, rows at two rates (one discounted) and an N2.2 row, stamp duty and a payment
// by bank transfer with IBAN. It passes the data check.
InvoiceModel CompleteInvoice();

// The element texts of a document as "Parent/Element=text" lines in document order, with the
// path from below the root ("FatturaElettronicaHeader/DatiTrasmissione/CodiceDestinatario=...").
QStringList ElementLines(const QByteArray& document);
