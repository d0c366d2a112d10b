#pragma once

#include <warehouse/ArticlePicker.h>

class QWidget;

// The article picker of the invoice rows: opened by row NN's button with the token "lineaNN",
// it writes the chosen article's description, price and VAT rate into that row of the invoice
// editor `frmFattureXML`, and its stock update lowers the stock, never below zero.
class TfrmImportaMagazzinoXML : public ArticlePicker
{
public:
    explicit TfrmImportaMagazzinoXML(QWidget* parent = nullptr);
};

// The rate written into an invoice row: the configured rate equal to the article's as a number
// ("22" gives "22,00"), or the article's own text when it matches none of them.
QString InvoiceRowRate(const QString& articleRate, const QStringList& configuredRates);

// Row `row` (1..50) of the invoice editor opens its picker over `caller`, modally, and frees it.
void ShowInvoiceArticlePicker(QWidget* caller, int row);
