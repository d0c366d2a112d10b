#pragma once

#include "IncomeFigures.h"

#include <ui/ListWindow.h>

class ClickableLabel;
class QLabel;

// The income summary: the invoices issued in a period, optionally narrowed by the customer's
// fiscal code and the description of row 1, with the sum of their totals, built as soon as the
// window is shown; it prints with the period and the total. Created by the interval window for
// each "Visualizza riepilogo".
class TfrmRiepCosti : public ListWindow
{
public:
    TfrmRiepCosti(const IncomeSelection& selection, QWidget* parent = nullptr);

    QLabel* lblTipologia;
    QLabel* titTipologia;
    QLabel* lblIntervallo;
    QLabel* lblTotCosti;
    QLabel* lblEsclusi; // shown only when invoices were left out of the list and the total
    QLabel* lblConta;   // hidden: the number of filters that take part
    ClickableLabel* imgGuida;

    Report listReport() const override;
    void imgGuidaClick();

protected:
    void listStarting() override;
    void recordListed(const Record& invoice) override;
    void listBuilt(const ListResult& result) override;
    QStringList printLines() const override;

private:
    IncomeTotal m_total;
    int m_skipped = 0;
    QString m_period; // "Dal   01/03/2026   al   31/03/2026"
};
