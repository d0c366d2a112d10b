/*
 * Configures ValidatorDialog for card numbers: the texts, the edit's name, a digit key filter and
 * the function that gives the verdict.
 */
#include "Carta.h"

TfrmCarta::TfrmCarta(QWidget* parent)
    : ValidatorDialog(
          {QStringLiteral(" Controllo carta di credito"),
           QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
           QStringLiteral("txtNumero"), 30, Tidy::TrimUpper, KeyFilterKind::Digit, &CardNumberVerdict},
          parent)
{
    setObjectName(QStringLiteral("frmCarta"));
}
