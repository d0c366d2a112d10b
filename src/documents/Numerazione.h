#pragma once

#include <ui/FirstNumberDialog.h>

// The first number of the quote ("preventivi") or DDT ("ddt") numbering in "Numerazione.ini".
// The caller gives the caption.
class TfrmNumerazione : public FirstNumberDialog
{
public:
    explicit TfrmNumerazione(QWidget* parent = nullptr);

    // What the editors' numbering button does: shows the window routed by `token` and frees it.
    static void ShowFor(QWidget* caller, const QString& token, const QString& caption);
};
