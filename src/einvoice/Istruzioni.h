#pragma once

#include <QDialog>

// What the Codice Destinatario is and which value to give it: an information window with one
// "Chiudi" button, opened from the invoice editor's recipient code.
class TfrmIstruzioni : public QDialog
{
public:
    explicit TfrmIstruzioni(QWidget* parent = nullptr);

    int showModal();
    void btnChiudiClick() { reject(); }
};
