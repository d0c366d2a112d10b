#pragma once

#include <QString>

// The section of the invoice editor that a failed check brings forward. None leaves the
// section shown (the header strip is visible in every section).
enum class InvoiceSection
{
    None = 0,
    Seller = 1,
    Buyer = 2,
    Rows = 3,
    Summary = 4,
    Other = 6
};

// What a failed check tells the editor: the warning, where the field lies and which component
// takes the focus. rowPage is 1 to 5 for the rows section and 0 otherwise.
struct CheckFailure
{
    QString message;
    InvoiceSection section = InvoiceSection::None;
    int rowPage = 0;
    QString component;

    friend bool operator==(const CheckFailure&, const CheckFailure&) = default;
};

// The warning for a number field whose text cannot be read.
QString UnreadableNumberMessage();
