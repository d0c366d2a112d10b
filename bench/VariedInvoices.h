/*
 * Fills a file with generated invoices, one record of fixed size after another. writeArchive has
 * variedInvoice build each record in an InvoiceModel and passes one generator with a fixed seed
 * through them all, so a repeated run makes the same draws. The order of the draws is therefore
 * part of the data: one added or moved changes the values drawn after it. Amounts stay whole cents
 * in qint64 and become text only through money.
 */
#pragma once

// An archive of varied invoices for the benchmarks: each with a seller, a buyer, some rows and
// totals, dated in 2024 to 2026, numbered in file order.

#include <einvoice/InvoiceModel.h>
#include <einvoice/InvoiceRecord.h>

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <iterator>

namespace varied_invoices {

// Plain ASCII, since they are read as Latin-1: an accented letter in UTF-8 would turn into two
// wrong characters. Only the first name contains "rossi", the customer invoice_list_bench searches
// for, so about one invoice in twenty carries it.
inline const char* const Customers[] = {
    "Rossi & Figli Srl", "Bianchi Costruzioni",    "Verdi Impianti Snc",   "Neri Trasporti",
    "Gialli Ferramenta", "Bruni Elettrodomestici", "Colombo Arredamenti",  "Ricci Autoricambi",
    "Marino Edilizia",   "Greco Alimentari",       "Bruno Informatica",    "Gallo Tessuti",
    "Conti Serramenti",  "De Luca Idraulica",      "Mancini Vernici",      "Costa Giardinaggio",
    "Giordano Ottica",   "Rizzo Calzature",        "Lombardi Carrozzeria", "Moretti Pneumatici",
};
inline const char* const Descriptions[] = {
    "Tagliando completo con sostituzione filtri",
    "Revisione periodica",
    "Fornitura materiale elettrico",
    "Manutenzione ordinaria impianto di riscaldamento",
    "Sostituzione pneumatici",
    "Consulenza tecnica",
    "Riparazione carrozzeria",
    "Installazione condizionatore",
    "Noleggio attrezzatura",
    "Trasporto merci",
};

// Cents as text with a decimal comma and no thousands separator: 1205 gives "12,05", the zero kept
// by the padding to two digits. Expects zero or more, as the remainder of a negative amount has
// its own sign.
inline QString money(qint64 cents)
{
    return QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
}

// One invoice with a seller, a buyer, some rows and totals, varied by its number.
inline QByteArray variedInvoice(int number, QRandomGenerator& random)
{
    InvoiceModel invoice;
    const auto set = [&invoice](const char* field, const QString& text) {
        invoice.setText(QString::fromLatin1(field), text);
    };
    set("TipoDocumento",
        number % 17 == 0 ? QStringLiteral("TD04 - Nota di credito") : QStringLiteral("TD01 - Fattura"));
    set("Numero", QStringLiteral("%1").arg(number, 5, 10, QChar(u'0')));
    set("Data", QStringLiteral("%1/%2/%3")
                    .arg(1 + random.bounded(28), 2, 10, QChar(u'0'))
                    .arg(1 + random.bounded(12), 2, 10, QChar(u'0'))
                    .arg(2024 + random.bounded(3)));
    set("Divisa", QStringLiteral("EUR - Euro"));
    set("DenominazioneDitta", QStringLiteral("Officina Meccanica Esempio Srl"));
    set("IdCodiceDitta", QStringLiteral("01234567890"));
    set("RegimeFiscaleDitta", QStringLiteral("RF01 - Regime Ordinario"));
    set("IndirizzoDitta", QStringLiteral("Via Roma 1"));
    set("ComuneDitta", QStringLiteral("Ravenna"));
    set("CapDitta", QStringLiteral("48121"));
    const QString customer = QString::fromLatin1(Customers[random.bounded(int(std::size(Customers)))]);
    set("DenominazioneCliente", customer);
    set("CodFiscCliente", QStringLiteral("CLN%1A01H501U").arg(random.bounded(100000), 5, 10, QChar(u'0')));
    set("IdCodiceCliente", QStringLiteral("%1").arg(random.bounded(1000000000), 11, 10, QChar(u'0')));
    set("CodiceDest", QStringLiteral("0000000"));
    set("IndirizzoCliente", QStringLiteral("Via Garibaldi %1").arg(1 + random.bounded(200)));
    set("ComuneCliente", QStringLiteral("Bologna"));
    set("CapCliente", QStringLiteral("40100"));
    set("Causale",
        random.bounded(3) == 0 ? QStringLiteral("Manutenzione annuale") : QStringLiteral("Vendita"));
    set("Annotazioni", QStringLiteral("Nota %1").arg(number));

    qint64 taxable = 0;
    const int rows = 1 + random.bounded(12);
    for (int row = 1; row <= rows; ++row) {
        const int quantity = 1 + random.bounded(9);
        // From 5,00 to 504,99, in cents.
        const qint64 price = 500 + random.bounded(50000);
        InvoiceRow& line = invoice.row(row);
        line.text(RowColumn::Quant) = QString::number(quantity);
        line.text(RowColumn::DescBene) =
            QString::fromLatin1(Descriptions[random.bounded(int(std::size(Descriptions)))]);
        line.text(RowColumn::PrezzoUni) = money(price);
        line.text(RowColumn::Imponibile) = money(price * quantity);
        line.text(RowColumn::PercIva) = QStringLiteral("22,00");
        // Multiplied before dividing, and the fraction of a cent is dropped: 503 cents give 613,
        // not 613.66.
        line.text(RowColumn::PrezzoTot) = money(price * quantity * 122 / 100);
        // The invoice's tax is taken once from this sum, so its total can exceed the sum of the
        // row totals: two rows of 503 cents make 613 + 613 = 1226, but 1006 + 221 = 1227.
        taxable += price * quantity;
    }
    set("AllImponibile", money(taxable));
    set("AllImposta", money(taxable * 22 / 100));
    set("TotFattura", money(taxable + taxable * 22 / 100));
    invoice.setChoice(InvoiceChoice::Paid, random.bounded(4) == 0);
    return invoice.toRecord().bytes();
}

// False when the file can't be opened or a record isn't written at its full size; what was written
// until then stays in the file.
inline bool writeArchive(const QString& path, int invoices)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QRandomGenerator random(20261212);
    for (int number = 1; number <= invoices; ++number)
        if (file.write(variedInvoice(number, random)) != InvoiceRecordSize) return false;
    // Writes are buffered, so a full disk may show only here.
    return file.flush();
}

} // namespace varied_invoices

using varied_invoices::writeArchive;
