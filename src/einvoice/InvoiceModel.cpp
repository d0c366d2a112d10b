#include "InvoiceModel.h"

#include <common/TextHelpers.h>

#include <stdexcept>
#include <vector>

namespace {

struct RowPlace
{
    int row;
    RowColumn column;
};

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
    for (const QString& field : {CodFiscTraField, ProgressivoField})
        bindings.push_back({QStringLiteral("txt") + field, field, false});
    return bindings;
}

// The first flag of each pair and the choice it is written from.
struct FlagPair
{
    QString flag;
    QString opposite; // empty for the paid flag
    InvoiceChoice choice;
};
const std::array<FlagPair, 4>& flagPairs()
{
    static const std::array<FlagPair, 4> pairs = {{
        {XmlDenominazioneDittaFlag, XmlCognomeDittaFlag, InvoiceChoice::SellerByCompanyName},
        {XmlDenominazioneClienteFlag, XmlCognomeClienteFlag, InvoiceChoice::BuyerByCompanyName},
        {XmlCodiceDestFlag, XmlPecDestFlag, InvoiceChoice::DeliverByCode},
        {SaldataFlag, QString(), InvoiceChoice::Paid},
    }};
    return pairs;
}

} // namespace

QString InvoiceRow::trimmed(RowColumn column) const
{
    return TrimText(text(column));
}

bool InvoiceRow::inUse() const
{
    return !trimmed(RowColumn::Quant).isEmpty() || !trimmed(RowColumn::PrezzoUni).isEmpty();
}

std::optional<Decimal> InvoiceRow::number(RowColumn column) const
{
    const QString value = trimmed(column);
    if (value.isEmpty()) return std::nullopt;
    return Decimal::fromText(value);
}

InvoiceModel::InvoiceModel()
{
    for (const InvoiceTextBinding& binding : InvoiceTextBindings())
        if (!rowPlaces().contains(binding.field)) m_texts.insert(binding.field, QString());
    setChoice(InvoiceChoice::SellerByCompanyName, true);
    setChoice(InvoiceChoice::BuyerByCompanyName, true);
    setChoice(InvoiceChoice::DeliverByPec, true);
}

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
    m_choices[static_cast<size_t>(choice)] = on;
    if (choice == InvoiceChoice::SellerByCompanyName)
        m_choices[static_cast<size_t>(InvoiceChoice::SellerBySurname)] = !on;
    else if (choice == InvoiceChoice::SellerBySurname)
        m_choices[static_cast<size_t>(InvoiceChoice::SellerByCompanyName)] = !on;
}

void InvoiceModel::load(const Record& record)
{
    for (const InvoiceTextBinding& binding : InvoiceTextBindings())
        if (binding.stored) setText(binding.field, record.text(binding.field));

    // The seller's radio group: its first flag decides, else the second; otherwise unchanged.
    if (const auto byName = record.flag(XmlDenominazioneDittaFlag))
        setChoice(InvoiceChoice::SellerByCompanyName, *byName);
    else if (const auto bySurname = record.flag(XmlCognomeDittaFlag))
        setChoice(InvoiceChoice::SellerBySurname, *bySurname);

    // Each buyer box follows its own flag and is off for any text but "Sì": an invoice stored
    // with both flags "No" shows both boxes off, one stored with both "Sì" both on.
    for (const auto& [flag, box] : {std::pair{XmlDenominazioneClienteFlag, InvoiceChoice::BuyerByCompanyName},
                                    std::pair{XmlCognomeClienteFlag, InvoiceChoice::BuyerBySurname},
                                    std::pair{XmlCodiceDestFlag, InvoiceChoice::DeliverByCode},
                                    std::pair{XmlPecDestFlag, InvoiceChoice::DeliverByPec}})
        setChoice(box, record.flag(flag).value_or(false));

    if (const auto paid = record.flag(SaldataFlag)) setChoice(InvoiceChoice::Paid, *paid);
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
    for (const FlagPair& pair : flagPairs()) {
        const bool on = choice(pair.choice);
        record.setFlag(pair.flag, on);
        if (!pair.opposite.isEmpty()) record.setFlag(pair.opposite, !on);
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
    static const std::vector<InvoiceTextBinding> bindings = makeTextBindings();
    return bindings;
}

std::span<const InvoiceChoiceBinding> InvoiceChoiceBindings()
{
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
