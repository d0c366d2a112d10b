/*
 * Converts documents between stored records and a typed model, and calculates their amounts. A
 * table of bindings per kind links each record field and its screen component to a model member;
 * `read`, `store` and lookup by name all go through it, so a new field is added in one place.
 * `CalculateDocument` fills row amounts and totals from the typed numbers or reports the first one
 * it cannot read. `RefusedAmountSource` reruns that calculation on copies to find the input to
 * correct, and `MakeStale` blanks results that a change has made outdated.
 */
#include "DocumentModel.h"

#include <common/DecimalText.h>
#include <common/RefusedValue.h>
#include <common/TextHelpers.h>

#include <QHash>
#include <stdexcept>
#include <utility>

namespace {

QString familyCaption(RowFamily family)
{
    return RowFamilyOf(family).caption;
}

// Gives no value when the text is not a number. Callers deal with blank texts beforehand, because
// a blank has its own meaning in each field.
std::optional<Decimal> read(const QString& text)
{
    return Decimal::fromText(TrimText(text));
}

using TextAccess = QString* (*)(DocumentModel&, int);

// The single texts in record order, with the member each one is.
struct SingleText
{
    const char* field;
    // The int is the row or transport index. Single texts ignore it, but sharing the signature
    // lets all text bindings use one pointer type.
    TextAccess access;
};

// The entries must follow the record layout, because `buildBindings` appends them in this order
// and throws when a name is out of place.
const SingleText HeaderTexts[] = {
    {"NumFatt", [](DocumentModel& d, int) { return &d.number; }},
    {"Data", [](DocumentModel& d, int) { return &d.date; }},
    {"Ditta", [](DocumentModel& d, int) { return &d.issuer.name; }},
    {"ViaDitta", [](DocumentModel& d, int) { return &d.issuer.street; }},
    {"CapDitta", [](DocumentModel& d, int) { return &d.issuer.postcode; }},
    {"CittaDitta", [](DocumentModel& d, int) { return &d.issuer.city; }},
    {"ProvDitta", [](DocumentModel& d, int) { return &d.issuer.province; }},
    {"IvaDitta", [](DocumentModel& d, int) { return &d.issuer.vatNumber; }},
    {"CodFiscDitta", [](DocumentModel& d, int) { return &d.issuer.taxCode; }},
    {"Libero01", [](DocumentModel& d, int) { return &d.freeLine1; }},
    {"Libero02", [](DocumentModel& d, int) { return &d.freeLine2; }},
    {"Cliente", [](DocumentModel& d, int) { return &d.customer.name; }},
    {"ViaCliente", [](DocumentModel& d, int) { return &d.customer.street; }},
    {"CapCliente", [](DocumentModel& d, int) { return &d.customer.postcode; }},
    {"CittaCliente", [](DocumentModel& d, int) { return &d.customer.city; }},
    {"ProvCliente", [](DocumentModel& d, int) { return &d.customer.province; }},
    {"IvaCliente", [](DocumentModel& d, int) { return &d.customer.vatNumber; }},
    {"CodFiscCliente", [](DocumentModel& d, int) { return &d.customer.taxCode; }},
    {"Riferimenti", [](DocumentModel& d, int) { return &d.references; }},
    {"Pagamento", [](DocumentModel& d, int) { return &d.payment; }},
    {"Banca", [](DocumentModel& d, int) { return &d.bank; }},
    {"Iban", [](DocumentModel& d, int) { return &d.iban; }},
};

// The texts after the rows: the totals with the VAT rate among them, and the notes.
const SingleText FootTexts[] = {
    {"TotImponibile", [](DocumentModel& d, int) { return &d.totals.taxable; }},
    {"PercIva", [](DocumentModel& d, int) { return &d.vatRate; }},
    {"TotImposta", [](DocumentModel& d, int) { return &d.totals.tax; }},
    {"TotIva", [](DocumentModel& d, int) { return &d.totals.withVat; }},
    {"TotEsente", [](DocumentModel& d, int) { return &d.totals.exempt; }},
    {"TotFattura", [](DocumentModel& d, int) { return &d.totals.total; }},
    {"Note", [](DocumentModel& d, int) { return &d.notes; }},
};

TextAccess rowAccess(RowFamily family)
{
    switch (family) {
    case RowFamily::Quant:
        return [](DocumentModel& d, int row) { return &d.row(row).quantity; };
    case RowFamily::Codice:
        return [](DocumentModel& d, int row) { return &d.row(row).code; };
    case RowFamily::Desc:
        return [](DocumentModel& d, int row) { return &d.row(row).description; };
    case RowFamily::Prezzo:
        return [](DocumentModel& d, int row) { return &d.row(row).price; };
    case RowFamily::PercSconto:
        return [](DocumentModel& d, int row) { return &d.row(row).discount; };
    case RowFamily::Importo:
        return [](DocumentModel& d, int row) { return &d.row(row).amount; };
    case RowFamily::Es:
        break;
    }
    // `buildBindings` takes its flag branch for the exemption, so this is reached only if the
    // family table and this switch disagree.
    throw std::logic_error("the exemption is a flag");
}

struct KindBindings
{
    std::vector<DocumentField> fields; // in record order
    // The pointers lead into the storage of `fields`. Moving the struct keeps them valid, but
    // growing the vector afterwards or copying the struct would leave them pointing at the wrong
    // storage.
    QHash<QString, const DocumentField*> byName; // field and component names
};

// Appends the bindings in record order: header texts, transport fields, the rows family by family,
// foot texts and last the flag "Saldata". The result is then compared with the layout, so a layout
// change without a matching change here stops with an exception instead of shifting values into
// the wrong members.
KindBindings buildBindings(DocumentKind kind)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    const RecordLayout& layout = setup.layout();
    const std::vector<TransportField>& transport = setup.transport();
    KindBindings bindings;
    const auto add = [&](const QString& field, DocumentField binding) {
        binding.field = field;
        binding.component = DocumentComponent(layout, layout.indexOf(field), transport);
        bindings.fields.push_back(binding);
    };
    for (const SingleText& text : HeaderTexts)
        add(QString::fromLatin1(text.field), {{}, {}, false, text.access});
    // The index stored here counts from 0, as it goes straight into `transport`. Row bindings
    // count from 1.
    for (int i = 0; i < static_cast<int>(transport.size()); ++i)
        add(transport[static_cast<size_t>(i)].field,
            {{}, {}, false, [](DocumentModel& d, int index) { return &d.transport[index]; }, nullptr, i});
    // The family is the outer loop: one family's fields for rows 1 to 30 come before the next
    // family starts. Swapping the loops would break the record order.
    for (const RowFamilyInfo& family : DocumentRowFamilies())
        for (int row = 1; row <= DocumentRowCount; ++row) {
            DocumentField binding;
            binding.index = row;
            if (family.flag)
                binding.flag = [](DocumentModel& d, int r) { return &d.row(r).exempt; };
            else
                binding.text = rowAccess(family.family);
            binding.computed = family.family == RowFamily::Importo;
            add(RowField(family.family, row), binding);
        }
    for (const SingleText& text : FootTexts) {
        // The prefix marks the five totals as computed; "PercIva" and "Note" are typed by the user
        // and stay unmarked.
        const QString field = QString::fromLatin1(text.field);
        add(field, {{}, {}, field.startsWith(QStringLiteral("Tot")), text.access});
    }
    DocumentField paid;
    paid.flag = [](DocumentModel& d, int) { return &d.flag; };
    add(QStringLiteral("Saldata"), paid);

    // The count is compared first, because the loop below indexes `fields` up to the layout's
    // field count.
    if (static_cast<int>(bindings.fields.size()) != layout.fieldCount())
        throw std::logic_error("the document bindings do not cover the record");
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const DocumentField& field = bindings.fields[static_cast<size_t>(i)];
        if (field.field != layout.field(i).name) throw std::logic_error("document binding out of record order");
        // Filled only now that `fields` has its final size, since a later `push_back` could move
        // the elements. Field name and component name lead to the same binding.
        bindings.byName.insert(field.field, &field);
        bindings.byName.insert(field.component, &field);
    }
    return bindings;
}

const KindBindings& bindingsOf(DocumentKind kind)
{
    // Both tables are built on the first call for either kind, so a mismatch in one layout also
    // shows when only the other kind is used.
    static const KindBindings quote = buildBindings(DocumentKind::Quote);
    static const KindBindings ddt = buildBindings(DocumentKind::Ddt);
    return kind == DocumentKind::Quote ? quote : ddt;
}

} // namespace

QString& DocumentRow::text(RowFamily family)
{
    // Reuses the const overload so that the family switch exists once. Casting the const away is
    // valid because this object is not const.
    return const_cast<QString&>(std::as_const(*this).text(family));
}

const QString& DocumentRow::text(RowFamily family) const
{
    switch (family) {
    case RowFamily::Quant:
        return quantity;
    case RowFamily::Codice:
        return code;
    case RowFamily::Desc:
        return description;
    case RowFamily::Prezzo:
        return price;
    case RowFamily::PercSconto:
        return discount;
    case RowFamily::Importo:
        return amount;
    case RowFamily::Es:
        break;
    }
    throw std::logic_error("the exemption is a flag");
}

QString& DocumentTotals::text(int index)
{
    return const_cast<QString&>(std::as_const(*this).text(index));
}

const QString& DocumentTotals::text(int index) const
{
    // The order fixes the meaning of the index: 0 taxable, 1 tax, 2 with VAT, 3 exempt, 4 total.
    // Callers must stay within 0 to 4.
    const QString* texts[] = {&taxable, &tax, &withVat, &exempt, &total};
    return *texts[static_cast<size_t>(index)];
}

DocumentModel::DocumentModel(DocumentKind kind)
    : kind(kind), transport(static_cast<qsizetype>(KindSetup(kind).transport().size()), QString())
{
}

// Delegates first so that the transport list has its length before `read` writes into it.
DocumentModel::DocumentModel(DocumentKind kind, const Record& record) : DocumentModel(kind)
{
    read(record);
}

// Texts are taken by position, which works because `buildBindings` has proved that binding i is
// record field i. Flags are read by field name.
void DocumentModel::read(const Record& record)
{
    const std::span<const DocumentField> fields = DocumentBindings(kind);
    for (size_t i = 0; i < fields.size(); ++i) {
        const DocumentField& field = fields[i];
        if (field.flag) {
            field.flagOf(*this) = StoredFlag::read(record, field.field);
        } else {
            field.textOf(*this) = record.text(static_cast<int>(i));
        }
    }
}

// Returns null for an unknown name and also for a flag, which has no text. The pointer leads into
// this model and lasts no longer than it does.
QString* DocumentModel::text(const QString& fieldOrComponent)
{
    const DocumentField* field = bindingsOf(kind).byName.value(fieldOrComponent);
    return field && field->text ? &field->textOf(*this) : nullptr;
}

// The record must have the layout of this model's kind, since texts are written by position.
void DocumentModel::store(Record& record) const
{
    const std::span<const DocumentField> fields = DocumentBindings(kind);
    for (size_t i = 0; i < fields.size(); ++i) {
        const DocumentField& field = fields[i];
        if (field.flag)
            field.flagOf(*this).write(record, field.field);
        else
            record.setText(static_cast<int>(i), field.textOf(*this));
    }
}

Record DocumentModel::toRecord() const
{
    Record record(KindSetup(kind).layout());
    store(record);
    return record;
}

std::span<const DocumentField> DocumentBindings(DocumentKind kind)
{
    return bindingsOf(kind).fields;
}

bool DocumentRow::isUsed() const
{
    // Only quantity and price decide. A row with just a description, such as a remark, is unused
    // and gets no amount.
    return !TrimText(quantity).isEmpty() || !TrimText(price).isEmpty();
}

QString UnreadableNumber::component() const
{
    // Row 0 stands for the VAT rate, which belongs to no row; `family` has no meaning then.
    return row == 0 ? QStringLiteral("txtPercIva") : RowComponent(family, row);
}

QString UnreadableNumber::warning() const
{
    const QString where = row == 0 ? QStringLiteral("IVA")
                                   : QStringLiteral("%1 della riga %2").arg(familyCaption(family)).arg(row);
    return QStringLiteral("Attenzione: il campo %1 non contiene un numero valido.\n\r\n\r"
                          "Correggere il valore per poter calcolare i totali del documento.")
        .arg(where);
}

Decimal RowAmount(const Decimal& quantity, const Decimal& price, const Decimal& discountPercent)
{
    const Decimal gross = price * quantity;
    return (gross - gross * discountPercent / Decimal(100)).rounded(4);
}

// Works on the document in place and returns nothing on success. Totals are blanked first, so a
// failure leaves no old total behind; rows before the unreadable one already have their new
// amounts, and later rows are not reached.
std::optional<UnreadableNumber> CalculateDocument(DocumentModel& document)
{
    document.totals = {};
    Decimal taxableSum;
    Decimal exemptSum;
    for (int index = 0; index < DocumentRowCount; ++index) {
        DocumentRow& row = document.rows[static_cast<size_t>(index)];
        if (!row.isUsed()) {
            row.amount.clear();
            continue;
        }
        // A used row has at least one of the two numbers, and the missing one is written into the
        // document. A price of "12,50" alone counts as quantity 1, and a quantity alone gets the
        // price "0,00".
        if (TrimText(row.quantity).isEmpty()) row.quantity = QStringLiteral("1");
        if (TrimText(row.price).isEmpty()) row.price = QStringLiteral("0,00");
        Decimal discount;
        if (!TrimText(row.discount).isEmpty()) {
            // Discount, price and quantity are read in this order, so if several are unreadable
            // the discount is the one reported.
            const auto value = read(row.discount);
            if (!value) return UnreadableNumber{index + 1, RowFamily::PercSconto};
            discount = *value;
        }
        const auto price = read(row.price);
        if (!price) return UnreadableNumber{index + 1, RowFamily::Prezzo};
        const auto quantity = read(row.quantity);
        if (!quantity) return UnreadableNumber{index + 1, RowFamily::Quant};
        const Decimal amount = RowAmount(*quantity, *price, discount);
        row.amount = NormalizeDecimalValue(amount, 4);
        (row.exempt.isOn() ? exemptSum : taxableSum) += amount;
    }
    if (TrimText(document.vatRate).isEmpty()) document.vatRate = QStringLiteral("0");
    const auto rate = read(document.vatRate);
    if (!rate) return UnreadableNumber{0, RowFamily::Quant};

    const Decimal taxable = taxableSum.rounded(2);
    // The tax is calculated on the rounded taxable total, so the printed figures agree with each
    // other. With 100.01 taxable at 22 percent the tax is 22.0022, rounded to 22.00; with VAT that
    // makes 122.01, and 50.00 exempt brings the total to 172.01.
    const Decimal tax = (taxable * *rate / Decimal(100)).rounded(2);
    const Decimal withVat = taxable + tax;
    const Decimal exempt = exemptSum.rounded(2);
    document.totals = DocumentTotals{NormalizeDecimalValue(taxable, 2), NormalizeDecimalValue(tax, 2),
                                     NormalizeDecimalValue(withVat, 2), NormalizeDecimalValue(exempt, 2),
                                     NormalizeDecimalValue(withVat + exempt, 2)};
    return std::nullopt;
}

// Finds the typed value behind a calculated amount that `fits` refuses. It gathers the inputs the
// amount may depend on, together with a function that recalculates it for changed inputs, and
// leaves the choice to `TypedValueToCorrect`. The result is empty when the field is not a
// calculated one, when no row is used or when no value is singled out.
QString RefusedAmountSource(const DocumentModel& document, const QString& field,
                            const std::function<bool(const QString& amountText)>& fits,
                            const QStringList& configuredRates)
{
    const QString& amountStem = RowFamilyOf(RowFamily::Importo).stem;
    QList<int> rows;
    // A total depends on all used rows, a row amount only on its own row. The name of a row amount
    // is the stem plus two digits.
    if (DocumentTotalFields().contains(field)) {
        for (int number = 1; number <= DocumentRowCount; ++number)
            if (document.row(number).isUsed()) rows << number;
    } else if (field.size() == amountStem.size() + 2 && field.startsWith(amountStem)) {
        // Text that is not a number converts to 0, which the range check below turns away.
        rows << field.mid(amountStem.size()).toInt();
    }
    if (rows.isEmpty() || rows.front() < 1 || rows.front() > DocumentRowCount) return {};

    constexpr std::pair<RowFamily, InputRole> Typed[] = {
        {RowFamily::Quant, InputRole::Quantity},
        {RowFamily::Prezzo, InputRole::Amount},
        {RowFamily::PercSconto, InputRole::Discount},
    };
    ComputedValue amount;
    for (int row : rows)
        for (const auto& [family, role] : Typed)
            amount.inputs.push_back({RowComponent(family, row), role, document.row(row).text(family), row});
    amount.inputs.push_back({QStringLiteral("txtPercIva"), InputRole::Rate, document.vatRate});
    amount.compute = [&document, &field](const std::vector<ComputedInput>& inputs) -> std::optional<QString> {
        // Tries the inputs on a copy, so the document being edited keeps its values. The lambda
        // refers to `document` and `field`, so it must not be used after this function returns.
        DocumentModel changed = document;
        for (const ComputedInput& input : inputs) {
            QString* text = changed.text(input.component);
            if (!text) return std::nullopt;
            *text = input.text;
        }
        // A returned value means an unreadable number, so this trial has no amount to offer.
        if (CalculateDocument(changed)) return std::nullopt;
        return *changed.text(field);
    };
    amount.fits = fits;
    amount.configuredRates = configuredRates;
    return TypedValueToCorrect(amount).value_or(QString());
}

namespace {

// The row families whose change makes the row's amount stale.
constexpr RowFamily RowNumbers[] = {RowFamily::Quant, RowFamily::Prezzo, RowFamily::PercSconto};

// The row of a row number field ("Prezzo07" gives 7), 0 for any other field.
int rowOfNumber(const QString& field)
{
    for (RowFamily family : RowNumbers) {
        const QString& stem = RowFamilyOf(family).stem;
        // The exact length keeps out longer names that merely begin with a stem. "Prezzo31" passes
        // this test but fails the range check below, and the function then returns 0.
        if (field.size() == stem.size() + 2 && field.startsWith(stem)) {
            bool ok = false;
            const int row = field.mid(stem.size()).toInt(&ok);
            if (ok && row >= 1 && row <= DocumentRowCount) return row;
        }
    }
    return 0;
}

} // namespace

// A change to "Prezzo07" makes the amount of row 7 and the totals stale, a change to "PercIva"
// only the totals. Other names, such as a description, give an empty list.
QStringList StaleAmounts(const QString& field)
{
    QStringList stale;
    // Rows start at 1, so the 0 for any other field also serves as false here.
    if (const int row = rowOfNumber(field))
        stale << RowField(RowFamily::Importo, row);
    else if (field != QStringLiteral("PercIva"))
        return stale;
    return stale + DocumentTotalFields();
}

void MakeStale(DocumentModel& document, const QString& field)
{
    // The pointer is used without a test because `StaleAmounts` returns names of calculated texts,
    // which the bindings contain. A flag or unknown name added to that list would give null here.
    for (const QString& amount : StaleAmounts(field))
        document.text(amount)->clear();
}
