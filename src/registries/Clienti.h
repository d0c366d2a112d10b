#pragma once

#include <ui/CardReport.h>
#include <ui/CardWindow.h>

// The customer registry: one card per customer over "Clienti.pro", with the shared card editor
// for New, Duplicate, Save and the arrows, and its own launchers for the checks, the e-mail,
// the attachments, the search, the call-back list, the export, the help and the printed card.
class TfrmClienti : public CardWindow
{
public:
    explicit TfrmClienti(QWidget* parent = nullptr);

    // Launchers.
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnCartaClick();
    void btnIbanClick();
    void btnEmailClick();
    void cmdFileClick();
    void cmdTrovaClick();
    void cmdRicontattaClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdStampaClick();
    void cmdAnteprimaClick();
    void cmdPDFClick();

    // The printed card as the card shows it now, saved or not.
    CardPrint cardPrint() const;

private:
    QString text(const QString& component) const;
};

TfrmClienti* frmClienti();
// What the customer card looks like; the supplier card is laid out as it is, with a
// decorative picture of its own.
CardLook RegistryCardLook(Glyph decoration);
