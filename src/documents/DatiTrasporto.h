#pragma once

#include "DatiVeicolo.h"

// The transport data of a DDT (" Dati trasporto"), token "ddt": the quote's dialog with the DDT's
// seven fields, a clock button beside the two times and a free "Porto:" with its two usual terms.
class TfrmDatiTrasporto : public TfrmDatiVeicolo
{
public:
    explicit TfrmDatiTrasporto(QWidget* parent = nullptr);

    static void ShowFor(QWidget* editor);
};
