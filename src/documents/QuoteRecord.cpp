/*
 * Describes the record of a quote: QuoteTransportFields() names its six transport texts and
 * QuoteLayout() builds the whole layout from them.
 */
#include "QuoteRecord.h"

const std::vector<TransportField>& QuoteTransportFields()
{
    static const std::vector<TransportField> fields{
        {QStringLiteral("Veicolo"), 50, QStringLiteral("Destinazione merce:")},
        {QStringLiteral("Marca"), 50, QStringLiteral("Vettore:")},
        {QStringLiteral("Colore"), 50, QStringLiteral("Aspetto esteriore dei beni:")},
        {QStringLiteral("Immatricolazione"), 30, QStringLiteral("Porto:")},
        {QStringLiteral("Alimentazione"), 50, QStringLiteral("Causale del trasporto:")},
        {QStringLiteral("Targa"), 30, QStringLiteral("Numero colli:")},
    };
    return fields;
}

const RecordLayout& QuoteLayout()
{
    // Built once, on the first call, and shared for the whole run. The field names identify the
    // data; the captions are only wording.
    static const RecordLayout layout(DocumentFields(QuoteTransportFields()), QuoteRecordSize);
    return layout;
}
