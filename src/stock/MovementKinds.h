#pragma once

#include "StockMovementRecord.h"

#include <ui/Pictures.h>

#include <QString>
#include <QStringList>

// What tells a load from an unload, in one place: every window of the stock books is built
// once and reads its texts, targets and rules from the table of its kind. Texts that differ
// only by the word "carico" / "scarico" are made from `word`; the others are listed here.
struct MovementKindTable
{
    MovementKind kind;
    QString word; // "carico", "scarico"
    QString Word; // "Carico", "Scarico"

    // Long-lived windows and the routing tokens that lead to them.
    QString editorForm;   // "frmCarichi"
    QString menuForm;     // "frmMenuCarico"
    QString intervalForm; // "frmMenuRiepilogoCarico"
    QString token;        // "carichi": the card's own token (search, attachments, picker)
    QString summaryToken; // "riepcarichi"

    // The title pictures of the year menu and of the summary's interval window: the title in large
    // letters of `titleInk` (blue for loads, red for unloads), the area's picture at the ends.
    QRgb titleInk;
    Glyph picture;

    // The card's captions.
    QString counterpartyLabel; // "Fornitore:"
    QString contactLabel;      // "Recapito preferenziale:"
    QString dateLabel;         // "Data carico:"
    QString unitLabel;         // "Costo unitario:"
    QString quantityLabel;     // "Quantità caricata:"
    QString totalLabel;        // "Costo totale:"
    bool euroSigns;            // a euro sign after the unit and the total
    QString counterpartyNoun;  // "fornitore": the Save warning
    QString unitName;          // "il costo unitario": the calculation's warning
    QString calculateHint;
    QString helpTitle;
    QStringList help;

    // The article picker.
    QString pickerQuantityCaption; // "Quantità da caricare:"
    bool raisesStock;              // loads add the quantity, unloads take it away
    QString articleUnitField;      // "Costo" (the cost) or "Prezzo" (the selling price)
    bool takesSupplier;            // the load card receives the article's supplier

    // The search's criterion of the unit cost.
    QString searchUnitLabel; // "Costo unitario: €"

    // "<yyyy>.odc" and the like.
    QString extension() const { return MovementExtension(kind); }
    // pattern with "%1" for the word ("operazioni di %1").
    QString say(const QString& pattern) const { return pattern.arg(word); }
    QString Say(const QString& pattern) const { return pattern.arg(Word); }
};

const MovementKindTable& MovementKindOf(MovementKind kind);
