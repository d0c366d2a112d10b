/*
 * Defines the DDT's transport texts and builds the record layout that includes them.
 */
#include "DdtRecord.h"

const std::vector<TransportField>& DdtTransportFields()
{
    // Each entry gives name, capacity and caption; the dialog's places must keep this order.
    static const std::vector<TransportField> fields{
        {QStringLiteral("Vettore"), 50, QStringLiteral("Vettore:")},
        {QStringLiteral("Destinazione"), 50, QStringLiteral("Destinazione merce:")},
        {QStringLiteral("Causale"), 50, QStringLiteral("Causale del trasporto:")},
        {QStringLiteral("Aspetto"), 50, QStringLiteral("Aspetto esteriore dei beni:")},
        {QStringLiteral("OraPartenza"), 50, QStringLiteral("Ora e data inizio trasporto:")},
        {QStringLiteral("OraConsegna"), 50, QStringLiteral("Ora e data consegna:")},
        {QStringLiteral("Porto"), 30, QStringLiteral("Porto:")},
    };
    return fields;
}

const RecordLayout& DdtLayout()
{
    // Built on the first call and kept, since the editor's configuration stores a pointer to the
    // layout.
    static const RecordLayout layout(DocumentFields(DdtTransportFields()), DdtRecordSize);
    return layout;
}
