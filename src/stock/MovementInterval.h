#pragma once

#include "StockMovementRecord.h"

#include <ui/IntervalWindow.h>

class QLabel;
class QLineEdit;

// The window where a summary's year, article code and interval are chosen; the year menu names
// the year's file in `lblFile` before showing it. "Visualizza riepilogo" checks the interval and opens the
// summary of the year's file modally; closing it shows the main menu.
class MovementInterval : public IntervalWindow
{
public:
    MovementInterval(MovementKind kind, QWidget* parent = nullptr);

    QLineEdit* txtTipologia;
    QLabel* lblFile;

    void FormShow() override;
    void btnVisualizzaClick() override;

private:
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
