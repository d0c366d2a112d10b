#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// Replaces the stored password after checking the old one and the confirmation. It stands in
// for the password window while shown and gives it back, emptied, when it closes.
class TfrmCambiaPassword : public QWidget
{
public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLineEdit* txtPasswordOld;
    QLineEdit* txtPasswordNew;
    QLineEdit* txtConferma;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;

    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

TfrmCambiaPassword* frmCambiaPassword();
