#pragma once

#include <QString>
#include <optional>

// Price, VAT, stock value and stock adjustment of the article card, on the texts of the card's
// number fields. The amounts are exact decimals; results are printed with the comma, rounded
// half away from zero to two decimals and padded to at least two ("12,20").
//
// Nothing here touches the card or the archive: the window hands over the texts of its edits
// and writes back what it gets. On a fault nothing is computed and the texts handed back are
// the ones handed in, so the user's input is never replaced by zeros.

// Why a calculation stopped.
enum class NumberFault
{
    Unreadable, // the field's text is not a number (or, for the rate, makes the divisor zero)
    TooLong,    // the result does not fit the field it is stored in, so Save would refuse it
};

struct FieldFault
{
    // The record field ("Prezzo", "PercIva", "Prezzo_con_Iva", "Costo", "Valore", "Giacenza",
    // "Sottoscorta"); the card's edit is "txt" + field. The stock dialog names its own edits
    // "Giacenza", "Aggiunta" and "Totale".
    QString field;
    NumberFault fault = NumberFault::Unreadable;
    // For a result too long: the typed field it comes from, which the refusal focuses and names,
    // so that the next calculation starts from the correction (RefusedValue.h). The amount
    // (price, cost, stock) when it alone already gives a result too long, else what multiplies or
    // adds to it (the stock, the quantity); never the rate, which is chosen from the configured
    // ones.
    QString source = {};
    friend bool operator==(const FieldFault&, const FieldFault&) = default;
};

// The texts of the card's number fields (txtCosto, txtValore, txtPrezzo, txtPercIva,
// txtPrezzo_con_Iva, txtGiacenza, txtSottoscorta).
struct ArticleNumbers
{
    QString costo{};
    QString valore{};
    QString prezzo{};
    QString percIva{};
    QString prezzoConIva{};
    QString giacenza{};
    QString sottoscorta{};
    friend bool operator==(const ArticleNumbers&, const ArticleNumbers&) = default;
};

struct ArticleCalculation
{
    // All seven texts to show: the inputs, empty ones replaced by their defaults, with the result
    // written in. On a fault, the texts handed in, unchanged.
    ArticleNumbers numbers;
    std::optional<FieldFault> fault;
    bool ok() const { return !fault; }
};

// "Calcola": Prezzo_con_Iva := Prezzo + Prezzo x PercIva / 100. Empty Prezzo becomes "0,00",
// empty PercIva "0".
ArticleCalculation CalculatePriceWithVat(const ArticleNumbers& card);
// "Scorpora": Prezzo := Prezzo_con_Iva x 100 / (PercIva + 100), and the rate is rewritten as a
// plain number ("22,00" reads 22). Empty PercIva becomes "0", empty Prezzo_con_Iva "0,00".
ArticleCalculation CalculateNetPrice(const ArticleNumbers& card);
// "Calcola valore": Valore := Costo x Giacenza. Empty Costo becomes "0,00", empty Giacenza "0".
// A negative stock gives a negative value.
ArticleCalculation CalculateStockValue(const ArticleNumbers& card);

// Costo x Giacenza rounded half away from zero to two decimals, however long; nothing when a
// text is not a number. "Calcola valore" and the article pickers' stock updates both value by it.
std::optional<QString> StockValueText(const QString& costo, const QString& giacenza);

// What Save stores: empty Giacenza, Sottoscorta and PercIva become "0", empty amounts "0,00";
// Giacenza and Sottoscorta must be numbers; the stock keeps its text (a stock of 2,5 left by a
// picker stays 2,5), the minimum becomes a whole number (2,5 -> 3); then "Calcola" and
// "Calcola valore". The window refuses to save on a fault.
ArticleCalculation PrepareArticleForSave(const ArticleNumbers& card);

// The stock adjustment dialog: add to or subtract from the current stock.
enum class StockOperation
{
    Add,
    Subtract,
};

// "Quantità da aggiungere:" or "Quantità da sottrarre:", the dialog's lblAggiunta.
QString StockOperationCaption(StockOperation operation);

struct StockTotal
{
    // The dialog's txtGiacenza, txtAggiunta (empty ones become "0") and txtTotale; on a fault
    // the first two as handed in and the total empty (the dialog keeps what it shows).
    QString giacenza;
    QString aggiunta;
    QString totale;
    std::optional<FieldFault> fault;
    bool ok() const { return !fault; }
};

// "Calcola totale": Totale := Giacenza +/- Aggiunta, decimals of the current stock kept
// (2,5 + 1 = 3,5), no lower bound (3 - 5 = -2). A total that does not fit the card's stock
// field faults as TooLong on "Totale".
StockTotal CalculateStockTotal(const QString& giacenza, const QString& aggiunta, StockOperation operation);
