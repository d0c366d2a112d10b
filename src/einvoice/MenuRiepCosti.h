#pragma once

#include <ui/IntervalWindow.h>

class QLineEdit;

// The interval window of the income summary: a calendar year, a start and an end day and month
// picked from lists, and two optional filters; "Visualizza riepilogo" checks them and opens the
// summary of that period. A long-lived window shown by the electronic-invoice menu; closing it
// shows the main menu.
class TfrmMenuRiepCosti : public IntervalWindow
{
public:
    explicit TfrmMenuRiepCosti(QWidget* parent = nullptr);

    QLineEdit* txtCodFiscCliente;
    QLineEdit* txtDescBene01;

    void FormShow() override;
    void btnVisualizzaClick() override;

protected:
    bool noticeOutlastsBox(const IntervalCheck& check) const override;
};
