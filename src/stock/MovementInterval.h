#pragma once

#include "StockMovementRecord.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The window where a summary's year, article code and interval are chosen; the year menu names
// the year's file in `lblFile` before showing it. "Visualizza riepilogo" checks the interval and opens the
// summary of the year's file modally; closing the window shows the main menu.
class MovementInterval : public QWidget
{
public:
    MovementInterval(MovementKind kind, QWidget* parent = nullptr);

    QLineEdit* txtAnno;
    QLineEdit* txtTipologia;
    QComboBox* txtGiornoInizio;
    QComboBox* txtMeseInizio;
    QComboBox* txtGiornoFine;
    QComboBox* txtMeseFine;
    QLabel* lblAnnoInizio;
    QLabel* lblAnnoFine;
    QLabel* lblDataInizio;
    QLabel* lblDataFine;
    QLabel* lblFile;
    QLabel* lblAttendere;
    QPushButton* btnVisualizza;
    QPushButton* btnEsci;

    void FormShow();
    void btnVisualizzaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void yearEdited();

    MovementKind m_kind;
};

class TfrmMenuRiepilogoCarico : public MovementInterval
{
public:
    explicit TfrmMenuRiepilogoCarico(QWidget* parent = nullptr) : MovementInterval(MovementKind::Load, parent)
    {
    }
};

class TfrmMenuRiepilogoScarico : public MovementInterval
{
public:
    explicit TfrmMenuRiepilogoScarico(QWidget* parent = nullptr)
        : MovementInterval(MovementKind::Unload, parent)
    {
    }
};
