#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class UserEdits;

// The three VAT rates the invoice rows offer, kept in the invoice settings. "Applica e chiudi"
// stores the rates the user changed when the three are different rates (each taken with its
// default when it is empty or zero); otherwise it warns and the window stays open. "Annulla"
// stores nothing.
class TfrmAliquoteIva : public QDialog
{
public:
    explicit TfrmAliquoteIva(QWidget* parent = nullptr);

    QLineEdit* txtIva(int number) const; // 1 to 3
    QPushButton* btnApplica() const { return m_apply; }
    QPushButton* btnAnnulla() const { return m_cancel; }

    // Handlers, also called by the tests.
    void FormShow();
    void btnApplicaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_rates[3] = {};
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
    UserEdits* m_edits = nullptr;
};

// Opens the window over `caller`, modally, and frees it.
void ShowVatRatesWindow(QWidget* caller);
