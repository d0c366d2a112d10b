#pragma once

#include <ui/CardReport.h>
#include <ui/CardWindow.h>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The supplier card over "Fornitori.pro": one card per supplier with company, contacts, tax and
// bank data, purchasing terms, open questions with the call-back flag, notes and three
// attachments. New, Duplicate, Save and the arrows are the shared card editor's; this window
// adds its launchers (checks, e-mail, attachments, search, help) and the printed card.
class TfrmFornitori : public CardWindow
{
public:
    explicit TfrmFornitori(QWidget* parent = nullptr);

    // The components the handlers read; every other one is found by its object name.
    QLineEdit* txtDitta;
    QComboBox* txtProvRes;
    QLineEdit* txtEmail;
    QLineEdit* txtCodFisc;
    QLineEdit* txtCarta;
    QLineEdit* txtPartitaIva;
    QLineEdit* txtIban;
    QCheckBox* chkRicontatta;

    // Launchers.
    void btnEmailClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnCartaClick();
    void btnIbanClick();
    void cmdFileClick();
    void cmdTrovaClick();
    void cmdRicontattaClick(); // the call-back list of suppliers
    void cmdEsportaClick();    // the spreadsheet export of the archive
    void cmdGuidaClick();

    // The printed card, from what the card shows now (saved or not).
    CardPrint cardPrint() const;
    void cmdStampaClick();
    void cmdAnteprimaClick();
    void cmdPDFClick();
};

TfrmFornitori* frmFornitori();

// The help page of the supplier card: its paragraphs joined by CR LF CR LF.
QStringList SupplierHelpParagraphs();
inline const QString SupplierHelpTitle = QStringLiteral("App Archivio Fornitori.");
