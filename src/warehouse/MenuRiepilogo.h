#pragma once

#include <QWidget>

class ClickableLabel;
class QLabel;
class QLineEdit;
class QPushButton;

// The inventory menu, shown by the main menu's inventory tile: the user types a category (or
// none for every article) and asks for the inventory. Closing it shows the main menu again.
class TfrmMenuRiepilogo : public QWidget
{
public:
    explicit TfrmMenuRiepilogo(QWidget* parent = nullptr);

    QLineEdit* txtTipologia;
    QPushButton* btnVisualizza;
    QLabel* lblAttendere;
    ClickableLabel* imgEsci;
    ClickableLabel* imgGuida;

    void setVisible(bool visible) override;

    void FormShow();
    void btnVisualizzaClick();
    void imgEsciClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

TfrmMenuRiepilogo* frmMenuRiepilogo();
