#pragma once

#include "ArticleLists.h"

#include <ui/ListWindow.h>

class ClickableLabel;
class QLabel;
class QWidget;

// The inventory: the articles of one category (all of them for a blank filter) with their
// values and the total, built as soon as the window is shown, and its print. Created by the
// inventory menu for each "Visualizza".
class TfrmRiepilogo : public ListWindow
{
public:
    // `filter`: the category as typed in the menu.
    explicit TfrmRiepilogo(const QString& filter, QWidget* parent = nullptr);

    QLabel* lblTipologia;
    QLabel* titTipologia;
    QLabel* lblTotale;
    QLabel* lblEsclusi; // shown only when articles were left out of the total
    QLabel* panInfo;
    ClickableLabel* imgGuida;

    void imgGuidaClick();

protected:
    void listStarting() override;
    void recordListed(const Record& article) override;
    void listBuilt(const ListResult& result) override;
    QString printTitle() const override;
    QStringList printLines() const override;

private:
    InventoryTotal m_total;
    int m_skipped = 0;
};
