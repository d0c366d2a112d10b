#pragma once

#include <QByteArray>
#include <QString>

// Validates a document against the FatturaPA schema kept beside the tests. The schema's import of
// the signature schema is resolved through the local catalog, and no URL is ever fetched: the
// tests run the same on a machine without network.
// Returns the schema's complaints, one per line; empty when the document is valid.
QString SchemaErrors(const QByteArray& document);
