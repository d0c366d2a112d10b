#pragma once

#include <ui/Satellite.h>

class DecimalField;
class QLineEdit;
class QPushButton;

// The first number of the automatic invoice numbering, kept in the invoice settings. Under the
// token "fatture" it shows the stored number ("1" when none is stored) and "Applica e chiudi"
// stores the number typed; under any other token it reads and writes nothing.
class TfrmNumerazioneXML : public SatelliteDialog
{
public:
    explicit TfrmNumerazioneXML(QWidget* parent = nullptr);

    // What the editor's numbering button does: shows the window routed by `token` and frees it.
    static void ShowFor(QWidget* caller, const QString& token);

    QLineEdit* txtInizio() const { return m_start; }

    void FormShow();
    void btnApplicaClick();
    void btnAnnullaClick() { reject(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_start;
    QPushButton* m_apply;
    DecimalField* m_rule;
};
