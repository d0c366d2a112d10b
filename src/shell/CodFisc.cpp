/*
 * Configures ValidatorDialog for the codice fiscale and chooses between that check and the partita
 * IVA one.
 */
#include "CodFisc.h"

#include "PartitaIVA.h"

TfrmCodFisc::TfrmCodFisc(QWidget* parent)
    : ValidatorDialog({QStringLiteral(" Controllo codice fiscale"),
                       QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                       QStringLiteral("txtCodFisc"), 16, Tidy::TrimUpper, KeyFilterKind::None,
                       &CodiceFiscaleVerdict},
                      parent)
{
    setObjectName(QStringLiteral("frmCodFisc"));
}

void ShowCodiceFiscaleCheck(QWidget* caller, const QString& fieldText)
{
    const QString field = TrimText(fieldText);
    // The trimmed field decides and is passed on: " 123 " opens the partita IVA check with "123",
    // "12A" the other.
    if (!field.isEmpty() && IsAllDigits(field))
        ShowValidator<TfrmPartitaIva>(caller, field);
    else
        ShowValidator<TfrmCodFisc>(caller, field);
}
