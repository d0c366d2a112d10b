#pragma once

#include "ValidatorDialog.h"

// Checks a partita IVA by its check digit and names the VAT office that issued it. A satellite
// without token: the caller presets the edit with its field and shows the window modally, e.g.
//     ShowValidator<TfrmPartitaIva>(this, txtPartitaIva->text());
class TfrmPartitaIva : public ValidatorDialog
{
public:
    explicit TfrmPartitaIva(QWidget* parent = nullptr);

    QLineEdit* txtPartitaIva() const { return edit(); }
};
