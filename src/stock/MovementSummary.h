#pragma once

#include "MovementModel.h"

#include <ui/ListWindow.h>

class ClickableLabel;
class QLabel;

// The summary of a year's movements: the cards of one interval (and, with a filter, of the
// codes that contain it), one line each in file order, with their number and the exact sum of
// their totals. Built as soon as the window shows; a card that cannot be read is left out of
// the list, the count and the total, and the window says so.
class MovementSummary : public ListWindow
{
public:
    MovementSummary(MovementKind kind, const QString& archivePath, SummarySelection selection,
                    QWidget* parent = nullptr);

    QLabel* titTipologia;
    QLabel* lblIntervallo;
    QLabel* txtTotMov;
    QLabel* lblTotCosti;
    QLabel* lblEsclusi; // shown only when cards were left out
    ClickableLabel* imgGuida;

    void imgGuidaClick();

protected:
    void listStarting() override;
    void recordListed(const Record& card) override;
    void listBuilt(const ListResult& result) override;
    QString printTitle() const override;
    QStringList printLines() const override;

private:
    MovementKind m_kind;
    SummarySelection m_selection;
    MovementTotal m_total;
    int m_skipped = 0;
    bool m_codeSeen = false; // titTipologia shows the filter once a card with a code was read
};

class TfrmRiepilogoCarico : public MovementSummary
{
public:
    TfrmRiepilogoCarico(const QString& archivePath, SummarySelection selection, QWidget* parent = nullptr)
        : MovementSummary(MovementKind::Load, archivePath, std::move(selection), parent)
    {
    }
};

class TfrmRiepilogoScarico : public MovementSummary
{
public:
    TfrmRiepilogoScarico(const QString& archivePath, SummarySelection selection, QWidget* parent = nullptr)
        : MovementSummary(MovementKind::Unload, archivePath, std::move(selection), parent)
    {
    }
};
