#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The file an invoice is written to.

// "IT", the transmitter's code, "_", the send number and ".xml": the name the receiving system
// expects of a file sent by an Italian transmitter.
QString ProposedXmlFileName(const QString& transmitterCode, const QString& sendNumber);

// A text as a question or a message shows it on one line: a control or format character (a line
// break, a right-to-left override that would turn the rest of the line backwards, a zero-width
// space) is read as a blank, and runs of blanks as one, so that the message keeps to its lines and
// reads as written; cut to `length` characters.
QString OneLineText(const QString& text, qsizetype length = 20);

// The invoice a file holds, as written in it: the number, the date (yyyy-mm-dd) and the total
// (as the file writes it, "61.00") of its first document, and its buyer (the company name, else
// the name and the surname). Two invoices of one number and date (one a backup put back gave that
// number again) are told apart by whom they were made out to and for how much.
struct InvoiceInFile
{
    QString number;
    QString date;
    QString buyer;
    QString total;
    bool operator==(const InvoiceInFile&) const = default;
};
// Nothing when `bytes` hold no invoice, or a document type declaration or an entity. Each text is
// read as a question shows it on one line, its control and format characters and runs of blanks
// as one blank, and cut to the longest an invoice file holds (20 characters of number, 10 of date,
// 80 of company name or 60 each of name and surname, 16 of total). Bytes that end within the
// general data, as the head of a longer file does, give what was read of them.
std::optional<InvoiceInFile> InvoiceInXml(const QByteArray& bytes);
// The send number ("ProgressivoInvio") of the file whose invoice InvoiceInXml reads, as it reads the
// number; empty when it reads none.
QString SendNumberInXml(const QByteArray& bytes);
// How much of a file is read for the invoice it holds: its general data lie near its start.
inline constexpr qint64 InvoiceFileHeadBytes = 64 * 1024;
// The invoice the file at `path` holds, read from its first InvoiceFileHeadBytes bytes; nothing
// when the file cannot be read or is no regular file.
std::optional<InvoiceInFile> InvoiceInXmlFile(const QString& path);
// The invoice as a question names it: " n. 00003 del 05/03/2021 di Bar Centrale srl, totale 61,00 €",
// each part only where the file holds it (a date only where it is a date, a total only where it is
// an amount).
QString InvoiceInFileText(const InvoiceInFile& invoice);

// Replaces the file at `path` with `bytes` in one step: on any failure the file that was there
// is left as it was and no partial file remains. Returns the message for the user on failure,
// empty on success; the system's reason goes to the log.
QString WriteXmlFile(const QString& path, const QByteArray& bytes);
