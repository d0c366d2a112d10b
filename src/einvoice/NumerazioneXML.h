#pragma once

#include <ui/FirstNumberDialog.h>

// The first number of the automatic invoice numbering, kept in the invoice settings. Under the
// token "fatture" it shows the stored number ("1" when none is stored) and "Applica e chiudi"
// stores the number typed; under any other token it reads and writes nothing.
class TfrmNumerazioneXML : public FirstNumberDialog
{
public:
    explicit TfrmNumerazioneXML(QWidget* parent = nullptr);

    // What the editor's numbering button does: shows the window routed by `token` and frees it.
    static void ShowFor(QWidget* caller, const QString& token);
};
