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

// The invoice a file holds, as written in it: the number and the date (yyyy-mm-dd) of its first
// document.
struct InvoiceInFile
{
    QString number;
    QString date;
    bool operator==(const InvoiceInFile&) const = default;
};
// Nothing when `bytes` hold no invoice, or a document type declaration or an entity. The number
// and date are read as a question shows them on one line, their control and format characters
// and runs of blanks as one blank, and cut to the longest an invoice file holds (20 and 10
// characters). Bytes that end
// within the general data, as the head of a longer file does, give what was read of them.
std::optional<InvoiceInFile> InvoiceInXml(const QByteArray& bytes);
// The send number ("ProgressivoInvio") of the file whose invoice InvoiceInXml reads, as it reads the
// number; empty when it reads none.
QString SendNumberInXml(const QByteArray& bytes);
// How much of a file is read for the invoice it holds: its general data lie near its start.
inline constexpr qint64 InvoiceFileHeadBytes = 64 * 1024;
// The invoice the file at `path` holds, read from its first InvoiceFileHeadBytes bytes; nothing
// when the file cannot be read or is no regular file.
std::optional<InvoiceInFile> InvoiceInXmlFile(const QString& path);

// Replaces the file at `path` with `bytes` in one step: on any failure the file that was there
// is left as it was and no partial file remains. Returns the message for the user on failure,
// empty on success; the system's reason goes to the log.
QString WriteXmlFile(const QString& path, const QByteArray& bytes);
