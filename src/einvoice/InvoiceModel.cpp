/*
 * Moves one invoice between its typed texts, its choices and an archive record. A text is found by
 * field name: row names resolve through rowPlaces to a cell of a row, the others to m_texts, whose
 * keys the constructor fixes. load and store both walk InvoiceTextBindings, so a text missing from
 * that table is neither read nor written. The choices travel apart from the texts, as StoredFlag
 * values that can be written back the way they were read.
 */
#include "InvoiceModel.h"

#include <common/TextHelpers.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

struct RowPlace
{
    int row;
    RowColumn column;
};

// Maps each row field name to its cell, so "Quant07" gives row 7, column Quant. The 8 families by
// 50 rows make 400 entries, built on the first call and shared by every model.
const QHash<QString, RowPlace>& rowPlaces()
{
    static const QHash<QString, RowPlace> places = [] {
        QHash<QString, RowPlace> result;
        for (const RowColumnInfo& family : InvoiceRowFamilies())
            for (int row = 1; row <= InvoiceRowCount; ++row)
                result.insert(RowFieldName(family.column, row), {row, family.column});
        return result;
    }();
    return places;
}

// The texts that are not row texts, each with its component.
std::vector<InvoiceTextBinding> singleTextBindings()
{
    std::vector<InvoiceTextBinding> bindings;
    for (const InvoiceField& field : InvoiceFields())
        bindings.push_back({QStringLiteral("txt") + field.name, field.name, true});
    return bindings;
}

// Joins the groups in the record's order: 44 single texts, 400 row texts, 3 totals, 27 summary
// texts and 6 attachment texts make the 480 stored ones. Callers may rely on that order, so a new
// text belongs in its group and not at the end.
std::vector<InvoiceTextBinding> makeTextBindings()
{
    std::vector<InvoiceTextBinding> bindings = singleTextBindings();
    for (const RowColumnInfo& family : InvoiceRowFamilies())
        for (int row = 1; row <= InvoiceRowCount; ++row)
            bindings.push_back(
                {RowComponentName(family.column, row), RowFieldName(family.column, row), true});
    for (const QString& total : {AllImponibileField, AllImpostaField, TotFatturaField})
        bindings.push_back({QStringLiteral("lbl") + total, total, true});
    for (const QString& field : SummaryTextFields())
        bindings.push_back({field, field, true});
    for (const QString& stem : {QStringLiteral("File"), QStringLiteral("Desc")})
        for (int n = 1; n <= 3; ++n) {
            const QString field = NumberedName(stem, n);
            bindings.push_back({QStringLiteral("lbl") + field, field, true});
        }
    // Marked as not stored, so load leaves the transmitter texts as they are and store never
    // passes them to the record, whose layout has no such fields.
    for (const QString& field : {CodFiscTraField, ProgressivoField})
        bindings.push_back({QStringLiteral("txt") + field, field, false});
    return bindings;
}

// The record flag of each choice, in the order of InvoiceChoice (the record's order).
const QString& flagOf(InvoiceChoice choice)
{
    // Indexed by the numeric value of the choice: a change to the order of InvoiceChoice must be
    // made here too, or flags are read and written under each other's names.
    static const std::array<QString, 7> flags = {XmlDenominazioneDittaFlag,
                                                 XmlCognomeDittaFlag,
                                                 XmlDenominazioneClienteFlag,
                                                 XmlCognomeClienteFlag,
                                                 XmlCodiceDestFlag,
                                                 XmlPecDestFlag,
                                                 SaldataFlag};
    return flags[static_cast<size_t>(choice)];
}

// The first choice of each pair, whose flag the second flag is written opposite to; the paid
// flag stands alone.
struct FlagPair
{
    InvoiceChoice first;
    std::optional<InvoiceChoice> second;
};
constexpr std::array<FlagPair, 4> FlagPairs = {{
    {InvoiceChoice::SellerByCompanyName, InvoiceChoice::SellerBySurname},
    {InvoiceChoice::BuyerByCompanyName, InvoiceChoice::BuyerBySurname},
    {InvoiceChoice::DeliverByCode, InvoiceChoice::DeliverByPec},
    {InvoiceChoice::Paid, std::nullopt},
}};

} // namespace

QString InvoiceRow::trimmed(RowColumn column) const
{
    return TrimText(text(column));
}

bool InvoiceRow::inUse() const
{
    // Only the presence of text counts, not its value: a quantity of "0" puts the row in use, one
    // made of blanks does not.
    return !trimmed(RowColumn::Quant).isEmpty() || !trimmed(RowColumn::PrezzoUni).isEmpty();
}

// Empty and unreadable text give the same empty result. A caller that must tell them apart tests
// the trimmed text first, as readOrZero in the totals does.
std::optional<Decimal> InvoiceRow::number(RowColumn column) const
{
    const QString value = trimmed(column);
    if (value.isEmpty()) return std::nullopt;
    return Decimal::fromText(value);
}

InvoiceModel::InvoiceModel()
{
    // Row names are left out because their texts live in m_rows. No other method adds a key, which
    // is why find can treat a missing one as an error.
    for (const InvoiceTextBinding& binding : InvoiceTextBindings())
        if (!rowPlaces().contains(binding.field)) m_texts.insert(binding.field, QString());
    setChoice(InvoiceChoice::SellerByCompanyName, true);
    setChoice(InvoiceChoice::BuyerByCompanyName, true);
    setChoice(InvoiceChoice::DeliverByPec, true);
}

// Returns a pointer into this model, to a row cell or a hash value, so writing through it changes
// the invoice. Row names are tried first; they have no entry in m_texts.
QString* InvoiceModel::find(const QString& field)
{
    const auto place = rowPlaces().constFind(field);
    if (place != rowPlaces().cend()) return &row(place->row).text(place->column);
    const auto text = m_texts.find(field);
    if (text == m_texts.end()) throw std::logic_error("no such invoice field: " + field.toStdString());
    return &text.value();
}

const QString* InvoiceModel::find(const QString& field) const
{
    return const_cast<InvoiceModel*>(this)->find(field);
}

QString InvoiceModel::text(const QString& field) const
{
    return *find(field);
}

QString InvoiceModel::trimmed(const QString& field) const
{
    return TrimText(*find(field));
}

void InvoiceModel::setText(const QString& field, const QString& value)
{
    *find(field) = value;
}

void InvoiceModel::setChoice(InvoiceChoice choice, bool on)
{
    m_choices[static_cast<size_t>(choice)].set(on);
    // Only the seller's choices are linked. The buyer and delivery boxes change one at a time, so
    // both boxes of a pair can be on, or both off, until storeFlags writes them.
    if (choice == InvoiceChoice::SellerByCompanyName)
        m_choices[static_cast<size_t>(InvoiceChoice::SellerBySurname)].set(!on);
    else if (choice == InvoiceChoice::SellerBySurname)
        m_choices[static_cast<size_t>(InvoiceChoice::SellerByCompanyName)].set(!on);
}

void InvoiceModel::setFlag(InvoiceChoice choice, const StoredFlag& flag)
{
    m_choices[static_cast<size_t>(choice)] = flag;
}

void InvoiceModel::load(const Record& record)
{
    for (const InvoiceTextBinding& binding : InvoiceTextBindings())
        if (binding.stored) setText(binding.field, record.text(binding.field));

    // The seller's radio group: its first flag decides, else the second; with neither "Sì" nor
    // "No" in either, neither choice is on.
    const auto sellerByName = record.flag(XmlDenominazioneDittaFlag);
    const auto sellerBySurname = record.flag(XmlCognomeDittaFlag);
    // An absent flag equals neither true nor false, so each comparison holds only for a readable
    // second flag. First "No" gives surname, whatever the second says; first unreadable with
    // second "No" gives company name; both unreadable give false twice.
    const bool byName = sellerByName.value_or(sellerBySurname == false);
    const bool bySurname = sellerByName ? !*sellerByName : sellerBySurname == true;
    // Set with setFlag because setChoice would also change the partner: turning the first off
    // would turn the second on, and the state with neither choice on could not be shown.
    setFlag(InvoiceChoice::SellerByCompanyName, StoredFlag::read(record, XmlDenominazioneDittaFlag, byName));
    setFlag(InvoiceChoice::SellerBySurname, StoredFlag::read(record, XmlCognomeDittaFlag, bySurname));

    // Each buyer box and the paid box follow their own flag: an invoice stored with both buyer
    // flags "No" shows both boxes off, one stored with both "Sì" both on.
    for (const InvoiceChoice choice :
         {InvoiceChoice::BuyerByCompanyName, InvoiceChoice::BuyerBySurname, InvoiceChoice::DeliverByCode,
          InvoiceChoice::DeliverByPec, InvoiceChoice::Paid})
        setFlag(choice, StoredFlag::read(record, flagOf(choice)));
}

InvoiceModel InvoiceModel::fromRecord(const Record& record)
{
    InvoiceModel model;
    model.load(record);
    return model;
}

void InvoiceModel::store(Record& record) const
{
    for (const InvoiceTextBinding& binding : InvoiceTextBindings())
        if (binding.stored) record.setText(binding.field, text(binding.field));
    storeFlags(record);
}

// Keeps an untouched pair as it was stored, even when its flags agree. Example: a buyer pair
// loaded as "No" and "No" is written back so; once the surname box is ticked, the pair is written
// from the first box, still off, as "No" and "Sì".
void InvoiceModel::storeFlags(Record& record) const
{
    for (const FlagPair& pair : FlagPairs) {
        const StoredFlag& first = flag(pair.first);
        // One changed flag is enough to rewrite both, since the second is derived from the first.
        if (first.isAsRead() && (!pair.second || flag(*pair.second).isAsRead())) {
            first.write(record, flagOf(pair.first));
            if (pair.second) flag(*pair.second).write(record, flagOf(*pair.second));
            continue;
        }
        record.setFlag(flagOf(pair.first), first.isOn());
        // The second box's own state is not consulted here: with both boxes on, "Sì" and "No" are
        // stored.
        if (pair.second) record.setFlag(flagOf(*pair.second), !first.isOn());
    }
}

Record InvoiceModel::toRecord() const
{
    Record record(InvoiceLayout());
    store(record);
    return record;
}

std::span<const InvoiceTextBinding> InvoiceTextBindings()
{
    // Built once and kept for the whole run, so the returned span stays valid.
    static const std::vector<InvoiceTextBinding> bindings = makeTextBindings();
    return bindings;
}

std::span<const InvoiceChoiceBinding> InvoiceChoiceBindings()
{
    // Each entry names its choice, so unlike the array in flagOf this table does not depend on the
    // order of InvoiceChoice.
    static const std::array<InvoiceChoiceBinding, 7> bindings = {{
        {"optDenominazioneDitta", InvoiceChoice::SellerByCompanyName},
        {"optCognomeDitta", InvoiceChoice::SellerBySurname},
        {"chkDenominazioneCliente", InvoiceChoice::BuyerByCompanyName},
        {"chkCognomeCliente", InvoiceChoice::BuyerBySurname},
        {"chkCodiceDest", InvoiceChoice::DeliverByCode},
        {"chkPecDest", InvoiceChoice::DeliverByPec},
        {"chkSaldata", InvoiceChoice::Paid},
    }};
    return bindings;
}
