/*
 * Validates an invoice in memory against a schema that is loaded once per process, using only
 * local files. SchemaErrors first obtains the shared schema, then parses the document, then
 * validates it, and a failure at any of these stages comes back as text. libxml reports its errors
 * through callbacks that append to a QString, one line per error. Loading the schema also replaces
 * the entity loader of the whole process.
 */
#include "SchemaCheck.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <QString>
#include <memory>

namespace {

QString schemaFolder()
{
    return QStringLiteral(BRINDEL_FATTURAPA_SCHEMA_DIR);
}

xmlExternalEntityLoader defaultLoader = nullptr;

// Only local files are read: a URL the catalog does not map is refused instead of fetched.
xmlParserInputPtr localOnlyLoader(const char* url, const char* id, xmlParserCtxtPtr context)
{
    // The catalog is asked first, as a URI and then as a system identifier, so a mapped web
    // address is read from its local copy before the refusal below can apply.
    if (url) {
        xmlChar* mapped = xmlCatalogResolveURI(reinterpret_cast<const xmlChar*>(url));
        if (!mapped) mapped = xmlCatalogResolveSystem(reinterpret_cast<const xmlChar*>(url));
        if (mapped) {
            xmlParserInputPtr input = defaultLoader(reinterpret_cast<const char*>(mapped), id, context);
            // The catalog hands over a newly allocated string, which must be freed once the loader
            // is done with it.
            xmlFree(mapped);
            return input;
        }
        const QString text = QString::fromUtf8(url);
        if (text.startsWith(QLatin1String("http:")) || text.startsWith(QLatin1String("https:")) ||
            text.startsWith(QLatin1String("ftp:")))
            return nullptr;
    }
    return defaultLoader(url, id, context);
}

void collect(void* sink, const xmlError* error)
{
    auto* errors = static_cast<QString*>(sink);
    errors->append(
        QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed()));
    errors->append(QLatin1Char('\n'));
}

void collectStructured(void* sink, xmlErrorPtr error)
{
    collect(sink, error);
}

struct Schema
{
    xmlSchemaPtr schema = nullptr;
    QString loadErrors;

    Schema()
    {
        xmlInitParser();
        const QByteArray catalog = (schemaFolder() + QStringLiteral("/catalog.xml")).toLocal8Bit();
        xmlLoadCatalog(catalog.constData());
        // The standard loader is saved before it is replaced, because localOnlyLoader passes on to
        // it whatever it accepts. The catalog and the loader must both be in place before the
        // schema is parsed, as its imports are resolved then.
        defaultLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(localOnlyLoader);
        const QByteArray path =
            (schemaFolder() + QStringLiteral("/Schema_del_file_xml_FatturaPA_v1.2.2.xsd")).toLocal8Bit();
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
        xmlSchemaSetParserStructuredErrors(parser, collectStructured, &loadErrors);
        schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
};

const Schema& loadedSchema()
{
    // Built on the first call and kept. A failed load is kept too, so later calls report the same
    // loadErrors.
    static const Schema schema;
    return schema;
}

} // namespace

QString SchemaErrors(const QByteArray& document)
{
    const Schema& schema = loadedSchema();
    if (!schema.schema) return QStringLiteral("schema not loaded: ") + schema.loadErrors;

    QString errors;
    xmlSetStructuredErrorFunc(&errors, collectStructured);
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(xmlReadMemory(document.constData(),
                                                                   static_cast<int>(document.size()),
                                                                   "invoice.xml", nullptr, XML_PARSE_NONET),
                                                     xmlFreeDoc);
    // The handler is global and points at a local string, so it is removed before that string can
    // go out of scope.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!doc) return errors.isEmpty() ? QStringLiteral("not well-formed") : errors;

    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema.schema);
    xmlSchemaSetValidStructuredErrors(validator, collectStructured, &errors);
    const int result = xmlSchemaValidateDoc(validator, doc.get());
    xmlSchemaFreeValidCtxt(validator);
    // An empty result means valid, so a failure that libxml reports only by its code still needs a
    // text.
    if (result != 0 && errors.isEmpty()) errors = QStringLiteral("invalid (code %1)").arg(result);
    return errors;
}
