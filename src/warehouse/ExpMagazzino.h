#pragma once

#include <ui/Satellite.h>

class QLabel;
class QTableWidget;
class QToolButton;

// The article file exported as "Magazzino.xls": the grid shows what will be written (row
// number, then the 23 exported values); "Esporta" writes exactly that grid.
class TfrmExpMagazzino : public SatelliteDialog
{
public:
    explicit TfrmExpMagazzino(QWidget* parent = nullptr);

    QTableWidget* grdRecords;
    QToolButton* cmdEsporta;
    QToolButton* cmdGuida;
    QToolButton* cmdEsci;
    QLabel* panInfo;

    void FormShow();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

    // The data cells of the grid, row by row (column 0, the row number, left out).
    std::vector<QStringList> gridRows() const;

protected:
    void showEvent(QShowEvent* event) override;
};

// For the article card's "Esporta" button.
void ShowArticleExport(QWidget* caller);
