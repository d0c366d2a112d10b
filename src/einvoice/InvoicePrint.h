#pragma once

#include "InvoiceModel.h"

#include <QHash>
#include <QString>

// The texts of the invoice print's 386 data boxes, by box name, from the invoice on screen.
// Each value is trimmed on its own; joined values keep their fixed pieces and are not trimmed
// again; amounts printed right-aligned end in one blank. Every box gets a text, also an empty
// one, so an empty field always prints an empty box.
QHash<QString, QString> InvoicePrintTexts(const InvoiceModel& invoice);

// The print's row columns, in filling order: the box stem (the row's field stem) and whether its
// value is printed right-aligned with its trailing blank.
struct InvoicePrintColumn
{
    RowColumn column;
    bool rightAligned;
};
const std::vector<InvoicePrintColumn>& InvoicePrintColumns();
