#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The file an invoice is written to.

// "IT", the transmitter's code, "_", the send number and ".xml": the name the receiving system
// expects of a file sent by an Italian transmitter.
QString ProposedXmlFileName(const QString& transmitterCode, const QString& sendNumber);

// The invoice a file holds, as written in it: the number and the date (yyyy-mm-dd) of its first
// document.
struct InvoiceInFile
{
    QString number;
    QString date;
    bool operator==(const InvoiceInFile&) const = default;
};
// Nothing when `bytes` hold no invoice.
std::optional<InvoiceInFile> InvoiceInXml(const QByteArray& bytes);

// Replaces the file at `path` with `bytes` in one step: on any failure the file that was there
// is left as it was and no partial file remains. Returns the message for the user on failure,
// empty on success; the system's reason goes to the log.
QString WriteXmlFile(const QString& path, const QByteArray& bytes);
