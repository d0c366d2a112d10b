#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The window the program opens at: the typed password opens the main menu.
class TfrmPassword : public QWidget
{
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* lblIstruzioni;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;
    QPushButton* btnCambiaPassword;

    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

TfrmPassword* frmPassword();
