/*
 * Turns the general validator dialog into the partita IVA window by handing it the texts, a digit
 * key filter and PartitaIvaVerdict.
 */
#include "PartitaIVA.h"

TfrmPartitaIva::TfrmPartitaIva(QWidget* parent)
    : ValidatorDialog(
          {QStringLiteral(" Controllo partita IVA"),
           QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
           QStringLiteral("txtPartitaIva"), 11, Tidy::None, KeyFilterKind::Digit, &PartitaIvaVerdict},
          parent)
{
    setObjectName(QStringLiteral("frmPartitaIva"));
}
