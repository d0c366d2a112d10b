#pragma once

#include "InvoiceRecord.h"

#include <common/Decimal.h>
#include <common/StoredFlag.h>

#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <span>

// One invoice as plain values: what the editor shows, what an archived record holds, and what
// the totals, checks, VAT summary and XML writer work on. Texts are kept as typed (untrimmed);
// the readers trim.

// The editor's "Inserisci in XML" choices and the paid box.
enum class InvoiceChoice
{
    SellerByCompanyName, // optDenominazioneDitta; one radio group with the next
    SellerBySurname,     // optCognomeDitta
    BuyerByCompanyName,  // chkDenominazioneCliente
    BuyerBySurname,      // chkCognomeCliente
    DeliverByCode,       // chkCodiceDest
    DeliverByPec,        // chkPecDest
    Paid,                // chkSaldata
};

// A row's texts, one per family, and its numbers where they can be read.
struct InvoiceRow
{
    std::array<QString, RowColumnCount> texts;

    QString& text(RowColumn column) { return texts[static_cast<size_t>(column)]; }
    const QString& text(RowColumn column) const { return texts[static_cast<size_t>(column)]; }
    // The trimmed text.
    QString trimmed(RowColumn column) const;

    // A row is in use when its quantity or its unit price is filled. Only rows in use have
    // amounts, count in the totals and the summary, are checked and reach the XML file.
    bool inUse() const;

    // The number a field holds; nothing when it is empty or cannot be read.
    std::optional<Decimal> number(RowColumn column) const;
    std::optional<Decimal> quantity() const { return number(RowColumn::Quant); }
    std::optional<Decimal> unitPrice() const { return number(RowColumn::PrezzoUni); }
    std::optional<Decimal> discount() const { return number(RowColumn::PercSconto); }
    std::optional<Decimal> rate() const { return number(RowColumn::PercIva); }
    std::optional<Decimal> taxable() const { return number(RowColumn::Imponibile); }
    std::optional<Decimal> gross() const { return number(RowColumn::PrezzoTot); }
};

// The transmitter fields of the XML section; shown, checked and written, never stored.
inline const QString CodFiscTraField = QStringLiteral("CodFiscTra");
inline const QString ProgressivoField = QStringLiteral("Progressivo");

class InvoiceModel
{
public:
    // A blank invoice: every text empty; the seller and the buyer by company name, delivery
    // by PEC, not paid (the choices of a new invoice).
    InvoiceModel();

    // Texts by record field name: "Numero", "Quant07", "AllImponibile", "RepRife0N21",
    // "File01", and the transmitter fields. An unknown name is a programming error and throws
    // std::logic_error.
    QString text(const QString& field) const;
    // The trimmed text.
    QString trimmed(const QString& field) const;
    void setText(const QString& field, const QString& value);
    bool isEmpty(const QString& field) const { return trimmed(field).isEmpty(); }

    // Rows 1 to 50.
    InvoiceRow& row(int number) { return m_rows.at(static_cast<size_t>(number - 1)); }
    const InvoiceRow& row(int number) const { return m_rows.at(static_cast<size_t>(number - 1)); }

    bool choice(InvoiceChoice choice) const { return flag(choice).isOn(); }
    // The seller's two choices are one radio group: setting one sets the other to the opposite.
    void setChoice(InvoiceChoice choice, bool on);
    // The stored flag of a choice; setFlag sets it alone, the seller's partner unchanged.
    const StoredFlag& flag(InvoiceChoice choice) const { return m_choices[static_cast<size_t>(choice)]; }
    void setFlag(InvoiceChoice choice, const StoredFlag& flag);

    // Loads a stored invoice over this one, as the editor does: every stored text and every
    // choice replaced. The seller's group follows its first flag, else its second, and shows
    // neither choice when neither flag is "Sì" or "No"; each other box follows its own flag. A
    // flag that is neither "Sì" nor "No" is off where it decides.
    void load(const Record& record);
    static InvoiceModel fromRecord(const Record& record);
    // The record of this invoice: every text trimmed and cut to its field, then storeFlags.
    void store(Record& record) const;
    // The seven flags. A pair (the paid flag alone) whose flags are both in the state they were
    // loaded in is written as it was read; any other is written from its first choice, "Sì" or
    // "No", the second flag the opposite.
    void storeFlags(Record& record) const;
    Record toRecord() const;

private:
    QString* find(const QString& field);
    const QString* find(const QString& field) const;

    QHash<QString, QString> m_texts;
    std::array<InvoiceRow, InvoiceRowCount> m_rows;
    std::array<StoredFlag, 7> m_choices{};
};

// The binding of the editor's components to the invoice: the editor reads and writes the model
// through these tables only.
struct InvoiceTextBinding
{
    QString component; // Qt object name in the editor: "txtNumero", "txtQuant07", "lblTotFattura"
    QString field;     // the model's (and, when stored, the record's) field name
    bool stored;       // false for the transmitter fields
};
// Every text of the model: the 480 stored texts in record order (so row rates come before the
// nature codes, amounts and totals), then the two transmitter fields.
std::span<const InvoiceTextBinding> InvoiceTextBindings();

struct InvoiceChoiceBinding
{
    QString component; // "optDenominazioneDitta", "chkSaldata", ...
    InvoiceChoice choice;
};
std::span<const InvoiceChoiceBinding> InvoiceChoiceBindings();
