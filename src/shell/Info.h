#pragma once

#include <ui/Satellite.h>

class QPushButton;

// About the program, with the maker's e-mail link.
class TfrmInfo : public SatelliteDialog
{
public:
    explicit TfrmInfo(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* lblDescrizione;
    QLabel* lnkWeb;
    QLabel* imgEmail;
    QPushButton* btnChiudi;

    void lnkWebClick();
};

// The mail link to the maker with subject and body, percent-encoded.
QString MakerMailLink();
