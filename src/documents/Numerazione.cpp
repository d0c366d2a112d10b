/*
 * Configures the shared first-number dialog for two numberings, quotes and DDT, and opens it
 * modally for a caller.
 */
#include "Numerazione.h"

#include "DocumentSettings.h"

// The two entries share the file and the key and differ only in their section, so the sections
// must stay distinct or both numberings would use one value.
TfrmNumerazione::TfrmNumerazione(QWidget* parent)
    : FirstNumberDialog(
          {QStringLiteral(" Impostazione inizio numerazione"),
           Glyph::Quote,
           QStringLiteral("imgBullet01"),
           {QStringLiteral("Utilizzare questa finestra per far partire la numerazione automatica dei "
                           "documenti da un numero maggiore di 1."),
            QStringLiteral("Il numero automatico viene proposto soltanto premendo il pulsante Nuovo prima "
                           "di compilare il documento.")},
           true,
           {{QStringLiteral("preventivi"), NumberingFilePath, QuoteNumberingSection, FirstNumberKey},
            {QStringLiteral("ddt"), NumberingFilePath, DdtNumberingSection, FirstNumberKey}},
           QStringLiteral(
               "Attenzione: non è stato possibile salvare il numero iniziale della numerazione.\n\r\n\r"
               "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
               "programma.")},
          parent)
{
}

void TfrmNumerazione::ShowFor(QWidget* caller, const QString& token, const QString& caption)
{
    // The window lives on the stack, so it is destroyed when this function returns.
    TfrmNumerazione window(caller);
    window.setRoutingToken(token);
    // Replaces the general title set by the constructor. Token and title go in before showModal(),
    // which holds control until the window closes.
    window.setWindowTitle(caption);
    window.showModal();
}
