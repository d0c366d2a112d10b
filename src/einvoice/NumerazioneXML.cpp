/*
 * Supplies the shared first-number dialog with the texts, size and storage place for invoice
 * numbering, and leaves reading and storing to that base class. The token decides whether the
 * dialog touches the settings, so it has to be set between construction and showing.
 */
#include "NumerazioneXML.h"

#include "FattureXMLModel.h"

#include <common/AppContext.h>

// The settings path is wrapped in a lambda, so it is worked out when the dialog asks for it and
// not while the configuration is being built.
TfrmNumerazioneXML::TfrmNumerazioneXML(QWidget* parent)
    : FirstNumberDialog(
          {QStringLiteral(" Impostazione inizio numerazione fatture"),
           Glyph::Invoice,
           QStringLiteral("imgIstruzioni"),
           {QStringLiteral("Utilizzare questa finestra per far partire la numerazione automatica delle "
                           "fatture da un numero maggiore di 1. Per utilizzare la numerazione automatica "
                           "premere il pulsante Nuovo prima di compilare il documento.")},
           false,
           {{NumberingToken, [] { return AppContext::filePath(InvoiceSettingsFileName); }, NumberingSection,
             NumberingStartKey}},
           QStringLiteral("Attenzione: non è stato possibile salvare il numero iniziale delle fatture.") +
               MessageBreak +
               QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di "
                              "installazione del programma."),
           {420, 307}},
          parent)
{
}

void TfrmNumerazioneXML::ShowFor(QWidget* caller, const QString& token)
{
    // The window lives on the stack: showModal blocks until it closes, and it is destroyed on
    // return.
    TfrmNumerazioneXML window(caller);
    window.setRoutingToken(token);
    window.showModal();
}
