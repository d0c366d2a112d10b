#pragma once

#include "ValidatorDialog.h"

// Checks an IBAN with the MOD 97-10 rule. A satellite without token: the caller presets the
// edit with its field and shows the window modally, e.g.
//     ShowValidator<TfrmIban>(this, txtIban->text());
class TfrmIban : public ValidatorDialog
{
public:
    explicit TfrmIban(QWidget* parent = nullptr);

    QLineEdit* txtIban() const { return edit(); }
};
