#pragma once

#include "ValidatorDialog.h"

// Checks a codice fiscale by its check character. A satellite without token: the caller presets
// the edit with its field and shows the window modally, e.g.
//     ShowValidator<TfrmCodFisc>(this, txtCodFisc->text());
// The "codice fiscale" buttons of the cards use ShowCodiceFiscaleCheck() instead, which sends an
// all-digit field to the partita IVA check.
class TfrmCodFisc : public ValidatorDialog
{
public:
    explicit TfrmCodFisc(QWidget* parent = nullptr);

    QLineEdit* txtCodFisc() const { return edit(); }
};

// The "codice fiscale" button of a card: a field of digits only is a company's number and goes
// to the partita IVA check; anything else (an empty field too) to the codice fiscale check.
void ShowCodiceFiscaleCheck(QWidget* caller, const QString& fieldText);
