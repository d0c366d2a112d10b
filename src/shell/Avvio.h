#pragma once

#include <QWidget>

class ClickableLabel;

// The main menu: ten tiles that pass the screen to the application windows, the information,
// help and credits icons, the exit icon and the maker's web strip. Closing it ends the program.
class TfrmAvvio : public QWidget
{
public:
    explicit TfrmAvvio(QWidget* parent = nullptr);

    ClickableLabel* imgInfo;
    ClickableLabel* imgGuida;
    ClickableLabel* imgCopyright;
    ClickableLabel* imgEsci;
    ClickableLabel* icoSito;

    void imgClientiClick();
    void imgFornitoriClick();
    void imgMagazzinoClick();
    void imgInventarioClick();
    void imgScadenzarioClick();
    void imgCaricoClick();
    void imgScaricoClick();
    void imgPreventiviClick();
    void imgDDTClick();
    void imgFattureClick();

    void imgInfoClick();
    void imgGuidaClick();
    void imgCopyrightClick();
    void imgEsciClick();
    void icoSitoClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTile(const QString& target);
};

TfrmAvvio* frmAvvio();
