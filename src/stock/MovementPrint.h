#pragma once

#include "StockMovementRecord.h"

#include <ui/ReportDialog.h>

#include <QString>
#include <QStringList>

class Report;

// The one A4 page of a movement card: the title strip, thirteen labelled rows (each value on
// one line, cut at its box) and the footer with the date and time of printing.
// `values`: the texts of the card's thirteen fields in row order, trimmed by the caller.
Report MovementCardReport(MovementKind kind, const QStringList& values);
// The card's components of the thirteen rows, in row order ("txtNumDoc" .. "txtNote").
const QStringList& MovementPrintComponents();

// The print window of a card: "Stampa" prints the card as it stands on screen, saved or not,
// and closes; "Annulla" closes.
class MovementPrint : public ReportDialog
{
public:
    MovementPrint(MovementKind kind, QWidget* parent = nullptr);

    void btnStampaClick() override;
    void btnAnnullaClick() { reject(); }

private:
    MovementKind m_kind;
};

class TfrmStampaCarico : public MovementPrint
{
public:
    explicit TfrmStampaCarico(QWidget* parent = nullptr) : MovementPrint(MovementKind::Load, parent) {}
};

class TfrmStampaScarico : public MovementPrint
{
public:
    explicit TfrmStampaScarico(QWidget* parent = nullptr) : MovementPrint(MovementKind::Unload, parent) {}
};

// The card's print button: shows the print window over `caller`, modally, and frees it.
void ShowMovementPrint(QWidget* caller, MovementKind kind);
