#pragma once

#include "DocumentKinds.h"

#include <common/Decimal.h>
#include <common/StoredFlag.h>

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// One quote or DDT as plain values: what the editor shows, what a stored record holds, and what
// the calculation, Save's checks, the print and the invoice import work on. Texts are kept as
// typed (untrimmed); the readers trim.

// The name and address block of the issuer or of the customer.
struct DocumentParty
{
    QString name;
    QString street;
    QString postcode;
    QString city;
    QString province;
    QString vatNumber;
    QString taxCode;

    bool operator==(const DocumentParty& other) const = default;
};

// One of the 30 rows.
struct DocumentRow
{
    QString quantity;
    QString code;
    QString description;
    QString price;
    QString discount;
    QString amount;
    StoredFlag exempt;

    // The text of a row family (every family but the exemption flag).
    QString& text(RowFamily family);
    const QString& text(RowFamily family) const;

    // A row is in use when it has a quantity or a price. Only rows in use are calculated and
    // count in the totals; any other row has no amount.
    bool isUsed() const;

    bool operator==(const DocumentRow& other) const = default;
};

// The five totals as shown; empty until calculated and after any change that makes them stale.
struct DocumentTotals
{
    QString taxable;
    QString tax;
    QString withVat;
    QString exempt;
    QString total;

    QString& text(int index); // in the order of DocumentTotalFields()
    const QString& text(int index) const;

    bool operator==(const DocumentTotals& other) const = default;
};

struct DocumentModel
{
    // A blank document of the kind: every text empty, the flag off.
    explicit DocumentModel(DocumentKind kind = DocumentKind::Quote);
    // The stored document (see read).
    DocumentModel(DocumentKind kind, const Record& record);

    DocumentKind kind;
    QString number; // NumFatt
    QString date;
    DocumentParty issuer;
    QString freeLine1;
    QString freeLine2;
    DocumentParty customer;
    QString references;
    QString payment;
    QString bank;
    QString iban;
    QStringList transport; // the kind's transport texts, in the order of its TransportField table
    std::array<DocumentRow, DocumentRowCount> rows;
    QString vatRate;
    DocumentTotals totals;
    QString notes;
    StoredFlag flag; // "Saldata": a pending quote, a delivered DDT

    DocumentRow& row(int number) { return rows.at(static_cast<size_t>(number - 1)); }
    const DocumentRow& row(int number) const { return rows.at(static_cast<size_t>(number - 1)); }

    // The text of a record field ("Cliente", "Quant07", "Vettore", "TotFattura"), or of the
    // editor component that shows it ("txtCliente", "txtQuant07", "memVettore"); nullptr for a
    // flag or an unknown name.
    QString* text(const QString& fieldOrComponent);

    // Takes the stored document: every text and every flag as stored (a flag that is neither "Sì"
    // nor "No" is off).
    void read(const Record& record);
    // The record of this document: every text as it is; each flag as it was read while it is in
    // that state, else "Sì" or "No".
    void store(Record& record) const;
    Record toRecord() const;

    bool operator==(const DocumentModel& other) const = default;
};

// The binding of a document's fields, in record order, to the model and to the editor's
// components: the editor, the record and the tools read and write the model through it only.
struct DocumentField
{
    QString field;     // the record field: "Cliente", "Quant07", "Es07", "Saldata"
    QString component; // the editor's component: "txtCliente", "memVettore", "chkEs07"
    // What the calculation writes (row amounts, totals): shown after every other text, so a
    // text written before it cannot make it stale again.
    bool computed = false;
    QString* (*text)(DocumentModel&, int index) = nullptr; // texts
    StoredFlag* (*flag)(DocumentModel&, int index) = nullptr; // yes/no flags
    int index = 0;                                          // the row or the transport text

    QString& textOf(DocumentModel& model) const { return *text(model, index); }
    const QString& textOf(const DocumentModel& model) const
    {
        return *text(const_cast<DocumentModel&>(model), index);
    }
    StoredFlag& flagOf(DocumentModel& model) const { return *flag(model, index); }
    const StoredFlag& flagOf(const DocumentModel& model) const
    {
        return *flag(const_cast<DocumentModel&>(model), index);
    }
};
std::span<const DocumentField> DocumentBindings(DocumentKind kind);

// A number field the calculation could not read: row 1..30, or 0 for the VAT rate.
struct UnreadableNumber
{
    int row;
    RowFamily family; // Quant, Prezzo or PercSconto; ignored for the VAT rate
    QString component() const;
    QString warning() const;
};

// The amount of one row: price times quantity less the discount percent of it, rounded half away
// from zero to 4 decimals. Rows keep this rounded amount; the totals round again to 2 decimals.
Decimal RowAmount(const Decimal& quantity, const Decimal& price, const Decimal& discountPercent);

// The calculation of a document. Each row in use gets "1" for an empty quantity and "0,00" for
// an empty price, then its amount (at least two decimals shown); a row not in use has its amount
// emptied, so no amount stands that no total includes. An empty VAT rate becomes "0". The totals
// reconcile: the taxable and exempt totals are the row amounts summed and rounded to 2 decimals,
// the tax is the rounded taxable total times the rate, rounded to 2 decimals, and the totals with
// VAT and of the document are sums of those rounded parts.
//
// A number that cannot be read stops the calculation there: the rows before it keep their new
// amounts, the failing row the defaults already written, and the totals stay empty.
std::optional<UnreadableNumber> CalculateDocument(DocumentModel& document);

// The typed number a computed amount refused as too long (`fits` takes its text) comes from,
// where the refusal sends the user, the amounts taking no typing, by the rule of RefusedValue.h:
// for a row's amount ("Importo07") that row's numbers, for a total those of every row in use and
// the VAT rate ("txtPercIva", named only when it is none of `configuredRates`). Empty for any
// other field or a document that cannot be calculated.
QString RefusedAmountSource(const DocumentModel& document, const QString& field,
                            const std::function<bool(const QString& amountText)>& fits,
                            const QStringList& configuredRates);

// The amounts a change of `field` makes stale until the next calculation: a row's quantity,
// price or discount makes its amount and the five totals stale, the VAT rate the totals; any
// other field none. Record field names.
QStringList StaleAmounts(const QString& field);
// Empties the amounts a change of `field` makes stale.
void MakeStale(DocumentModel& document, const QString& field);

// The document editor as its tools see it (the print, the transport dialog, the lists and the
// export): the document it shows, read through its bound components, the transport texts it is
// given, and the year file it works on.
class DocumentOnScreen
{
public:
    virtual ~DocumentOnScreen() = default;
    virtual DocumentModel documentShown() const = 0;
    virtual void showTransport(const QStringList& texts) = 0;
    // The full path of the year file, trimmed; empty before the year menu gave one.
    virtual QString yearFile() const = 0;
};
