/*
 * Defines the record layout of quotes and DDT and the names derived from it. Two tables, the
 * header fields and the row families, drive the rest: DocumentFields walks them in order to lay
 * out the record, with the kind's transport texts in between, and the name functions build on the
 * same entries. Reordering a table therefore reorders the record.
 */
#include "DocumentRecord.h"

#include <stdexcept>

// Entries stand in stored order, because DocumentFields adds one block of 30 fields per entry.
// Only Prezzo and Importo set the last member; the others leave it at its default of false.
const std::vector<RowFamilyInfo>& DocumentRowFamilies()
{
    static const std::vector<RowFamilyInfo> families{
        {RowFamily::Quant, QStringLiteral("Quant"), 6, false, QStringLiteral("Quant."), true},
        {RowFamily::Codice, QStringLiteral("Codice"), 20, false, QStringLiteral("Codice articolo"), false},
        {RowFamily::Desc, QStringLiteral("Desc"), 55, false, QStringLiteral("Descrizione"), false},
        {RowFamily::Prezzo, QStringLiteral("Prezzo"), 10, false, QStringLiteral("Prezzo"), true, true},
        {RowFamily::PercSconto, QStringLiteral("PercSconto"), 6, false, QStringLiteral("% Sc."), true},
        {RowFamily::Importo, QStringLiteral("Importo"), 10, false, QStringLiteral("Importo tot."), true, true},
        {RowFamily::Es, QStringLiteral("Es"), 2, true, QStringLiteral("Es."), false},
    };
    return families;
}

const RowFamilyInfo& RowFamilyOf(RowFamily family)
{
    for (const RowFamilyInfo& info : DocumentRowFamilies())
        if (info.family == family) return info;
    // Reached only by a family without an entry in the table, so a new enumerator needs one there.
    throw std::logic_error("unknown row family");
}

QString RowField(RowFamily family, int row)
{
    return NumberedName(RowFamilyOf(family).stem, row);
}

QString RowComponent(RowFamily family, int row)
{
    const RowFamilyInfo& info = RowFamilyOf(family);
    return (info.flag ? QStringLiteral("chk") : QStringLiteral("txt")) + NumberedName(info.stem, row);
}

QStringList DocumentTotalFields()
{
    return {QStringLiteral("TotImponibile"), QStringLiteral("TotImposta"), QStringLiteral("TotIva"),
            QStringLiteral("TotEsente"), QStringLiteral("TotFattura")};
}

namespace {

struct HeaderField
{
    const char* name;
    int capacity;
};

constexpr HeaderField Header[] = {
    {"NumFatt", 30},      {"Data", 20},           {"Ditta", 50},        {"ViaDitta", 50},
    {"CapDitta", 12},     {"CittaDitta", 50},     {"ProvDitta", 2},     {"IvaDitta", 30},
    {"CodFiscDitta", 30}, {"Libero01", 50},       {"Libero02", 50},     {"Cliente", 50},
    {"ViaCliente", 50},   {"CapCliente", 12},     {"CittaCliente", 50}, {"ProvCliente", 2},
    {"IvaCliente", 30},   {"CodFiscCliente", 30}, {"Riferimenti", 50},  {"Pagamento", 50},
    {"Banca", 50},        {"Iban", 50},
};

} // namespace

QStringList DocumentHeaderFields()
{
    QStringList names;
    for (const HeaderField& field : Header)
        names << QString::fromLatin1(field.name);
    return names;
}

// The order of the calls is the order of the fields. With 22 header fields, 7 families of 30 rows
// and 8 closing fields, the record has 240 fields plus the transport texts.
std::vector<FieldSpec> DocumentFields(const std::vector<TransportField>& transport)
{
    LayoutFields fields;
    for (const HeaderField& field : Header)
        fields.text(QString::fromLatin1(field.name), field.capacity);
    for (const TransportField& field : transport)
        fields.text(field.field, field.capacity);
    for (const RowFamilyInfo& family : DocumentRowFamilies()) {
        // The flag is tested first: Es has number false as well and would otherwise become a text
        // field. For number families the caption keeps a %1 as the place of the row number, as in
        // "Quant. della riga %1".
        if (family.flag)
            for (int row = 1; row <= DocumentRowCount; ++row)
                fields.flag(NumberedName(family.stem, row));
        else if (family.number)
            fields.numberedNumbers(family.stem, DocumentRowCount, family.capacity,
                                   family.caption + QStringLiteral(" della riga %1"), family.amount);
        else
            fields.numbered(family.stem, DocumentRowCount, family.capacity);
    }
    // The VAT rate lies between the taxable total and the tax.
    fields.amount(QStringLiteral("TotImponibile"), 10, QStringLiteral("Tot. imponibile"))
        .number(QStringLiteral("PercIva"), 10, QStringLiteral("IVA"))
        .amount(QStringLiteral("TotImposta"), 10, QStringLiteral("Tot. imposta"))
        .amount(QStringLiteral("TotIva"), 10, QStringLiteral("Tot. IVA inclusa"))
        .amount(QStringLiteral("TotEsente"), 10, QStringLiteral("Tot. esente"))
        .amount(QStringLiteral("TotFattura"), 10, QStringLiteral("Totale"))
        .text(QStringLiteral("Note"), 250)
        .flag(QStringLiteral("Saldata"));
    return fields.take();
}

// The stored kind decides first, so Saldata gives chkSaldata; then a name found in transport gets
// "mem", and whatever is left gets "txt". Pass the transport list the layout was built from, or
// its texts fall through to "txt".
QString DocumentComponent(const RecordLayout& layout, int field, const std::vector<TransportField>& transport)
{
    const FieldSpec& stored = layout.field(field);
    if (stored.kind == FieldKind::Flag) return QStringLiteral("chk") + stored.name;
    for (const TransportField& text : transport)
        if (text.field == stored.name) return QStringLiteral("mem") + stored.name;
    return QStringLiteral("txt") + stored.name;
}
