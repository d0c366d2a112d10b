#pragma once

#include "DocumentKinds.h"

#include <warehouse/ArticlePicker.h>

// The article picker of the quote and DDT rows: opened by row NN's button with the token
// "pre_art_NN" or "ddt_art_NN", it writes the chosen article's code, description and price into
// that row of `frmPreventivi` or `frmDDT`; its stock update lowers the stock, never below zero.
// The row's quantity, amount and the totals stay as they are.
class TfrmImportaMagazzinoDoc : public ArticlePicker
{
public:
    explicit TfrmImportaMagazzinoDoc(QWidget* parent = nullptr);
};

// The routes of both editors' 30 rows.
const RoutingTable<PickedArticle>& DocumentRowRoutes();

// Row `row` (1..30) of the kind's editor opens the picker over `caller`, with the row's quantity
// when it has one, modally, and frees it.
void ShowDocumentArticlePicker(QWidget* caller, DocumentKind kind, int row, const QString& quantity);
