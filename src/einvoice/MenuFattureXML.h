#pragma once

#include <ui/AreaMenu.h>

class QPushButton;

// The entry of the electronic-invoice area: the invoice editor, the income summary and the
// statistics chart are each reached by closing the menu with their destination; the VAT rates
// window opens over the menu, which stays as it was.
class TfrmMenuFattureXML : public AreaMenu
{
public:
    explicit TfrmMenuFattureXML(QWidget* parent = nullptr);

    QPushButton* btnFatture() const { return m_invoices; }
    QPushButton* btnRiepilogo() const { return m_summary; }
    QLabel* lnkStatistiche() const { return m_statistics; }
    QLabel* lnkWeb() const { return m_rates; }

    void lnkWebClick();

private:
    QPushButton* m_invoices;
    QPushButton* m_summary;
    QLabel* m_statistics;
    QLabel* m_rates;
};

TfrmMenuFattureXML* frmMenuFattureXML();
