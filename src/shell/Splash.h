#pragma once

#include <ui/Satellite.h>

class QPushButton;

// The credits: the product, its maker and the maker's web link.
class TfrmSplash : public SatelliteDialog
{
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    QLabel* lblTitolo;
    QLabel* imgLogo;
    QLabel* lnkWeb;
    QLabel* imgWeb;
    QPushButton* btnChiudi;

    void lnkWebClick();
};
