#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A value the program computes into a field (a row amount, a total, a price with VAT, a stock
// value, a new stock) and refuses as too long for what its record keeps is never corrected where
// it shows: the next calculation would write it again. The user corrects one of the typed values
// it comes from, and every window picks that value by the one rule here.

// What a typed value is to the computed value.
enum class InputRole
{
    Amount,   // a price, a cost, a stock: what the value counts
    Quantity, // multiplies the amount; 1 leaves it as it is
    Change,   // is added to or taken from the amount; 0 leaves it as it is
    Discount, // per cent off the amount; a discount over 100 is wrong whatever else holds
    Rate,     // per cent of VAT on the amount; one of the configured rates is never wrong
};

// The least and the largest number a window takes for a quantity or a change.
struct AcceptedRange
{
    QString least;
    QString most;
};

struct ComputedInput
{
    // The name the window knows the value's edit by; empty when the user cannot type it in this
    // window (a value stored on another card, a rate chosen from a pick list).
    QString component;
    InputRole role = InputRole::Amount;
    QString text;
    // The row the value belongs to; 0 for a value every row shares (a document's VAT rate).
    int row = 0;
    // For a quantity or a change, what the window takes, where it bounds it: whether some value
    // it takes mends the computed value is then decided over that range, else at the neutral value
    // alone (1 for a quantity, 0 for a change).
    std::optional<AcceptedRange> accepted = std::nullopt;
};

struct ComputedValue
{
    std::vector<ComputedInput> inputs;
    // The value's text worked out from the inputs as given, or with some of them replaced;
    // nothing when a number cannot be read.
    std::function<std::optional<QString>(const std::vector<ComputedInput>&)> compute;
    // Whether a text of the value fits its field.
    std::function<bool(const QString&)> fits;
    // The configured VAT rates; a rate among them (compared as numbers) is never the one to correct.
    QStringList configuredRates = {};
};

// The component of the typed value to correct, in this order: a discount over 100 %; a rate
// outside the configured ones that makes the value too long (it fits with that rate at 0); the
// amount of a row that is too long on its own (one unit, no other row); else the row that carries
// the value (its part weighs most): its quantity, or its amount when the quantity is already 1.
// Nothing when no value typed in the window can bring the value within its field (the amount too
// long on its own is a stored one, and no quantity or change the window takes mends it) or a
// number cannot be read.
std::optional<QString> TypedValueToCorrect(const ComputedValue& value);
