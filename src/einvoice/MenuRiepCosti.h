#pragma once

#include <common/DateInterval.h>

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The interval window of the income summary: a calendar year, a start and an end day and month
// picked from lists, and two optional filters; "Visualizza riepilogo" checks them and opens the
// summary of that period. A long-lived window shown by the electronic-invoice menu; closing it
// shows the main menu.
class TfrmMenuRiepCosti : public QWidget
{
public:
    explicit TfrmMenuRiepCosti(QWidget* parent = nullptr);

    QLineEdit* txtAnno;
    QLineEdit* txtCodFiscCliente;
    QLineEdit* txtDescBene01;
    QComboBox* txtGiornoInizio;
    QComboBox* txtMeseInizio;
    QComboBox* txtGiornoFine;
    QComboBox* txtMeseFine;
    QLabel* lblAnnoInizio;
    QLabel* lblAnnoFine;
    QLabel* lblDataInizio; // hidden: the period's ends as "dd/mm/yyyy", built by the checks
    QLabel* lblDataFine;
    QLabel* lblAttendere;
    QPushButton* btnVisualizza;
    QPushButton* btnEsci;

    void FormShow();
    void btnVisualizzaClick();

private:
    QWidget* focusFor(IntervalField field) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
