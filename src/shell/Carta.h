#pragma once

#include "ValidatorDialog.h"

// Checks a payment-card number with the Luhn check digit and names the card type. A satellite
// without token: the caller presets the edit with its field and shows the window modally, e.g.
//     ShowValidator<TfrmCarta>(this, txtCarta->text());
class TfrmCarta : public ValidatorDialog
{
public:
    explicit TfrmCarta(QWidget* parent = nullptr);

    QLineEdit* txtNumero() const { return edit(); }
};
