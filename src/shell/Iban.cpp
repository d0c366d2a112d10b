/*
 * Configures ValidatorDialog for IBANs: the texts, the edit's name, no key filter and the function
 * that gives the verdict.
 */
#include "Iban.h"

TfrmIban::TfrmIban(QWidget* parent)
    : ValidatorDialog({QStringLiteral(" Controllo IBAN"),
                       QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
                       QStringLiteral("txtIban"), 27, Tidy::TrimUpper, KeyFilterKind::None, &IbanVerdict},
                      parent)
{
    setObjectName(QStringLiteral("frmIban"));
}
