#pragma once

#include "MovementKinds.h"
#include "MovementModel.h"

#include <ui/CardWindow.h>

class QLabel;
class QLineEdit;

// The card of one stock movement, a load or an unload, over the year file the year menu names
// in `lblFile`. The card's texts, targets and pickers come from its kind's table; the number
// fields tidy their text on leaving, and "Calcola" (also the first step of Save) multiplies the
// unit cost by the quantity exactly. Picking an article may move its stock at once; saving a
// card never touches the article file.
class MovementCard : public CardWindow
{
public:
    MovementCard(MovementKind kind, QWidget* parent = nullptr);

    const MovementKindTable& kind() const { return m_kind; }
    QLabel* lblFile() const { return m_file; }
    QLineEdit* edit(const QString& name) const;

    // The calculation: true when the total was computed; otherwise a warning names the field
    // that could not be read (or the total that does not fit) and the card keeps its texts.
    // Save runs it first.
    bool btnCalcolaClick();
    void btnImpEsameClick();
    void impClienteClick();
    void cmdTrovaClick();
    void cmdListinoClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdFileClick();
    void cmdGuidaClick();

private:
    void buildCard();
    void setupInput();
    MovementNumbers numbers() const;

    const MovementKindTable& m_kind;
    QLabel* m_file = nullptr;
};

class TfrmCarichi : public MovementCard
{
public:
    explicit TfrmCarichi(QWidget* parent = nullptr) : MovementCard(MovementKind::Load, parent) {}
};

class TfrmScarichi : public MovementCard
{
public:
    explicit TfrmScarichi(QWidget* parent = nullptr) : MovementCard(MovementKind::Unload, parent) {}
};

// What the load and unload cards look like.
const CardLook& MovementCardLook();

// The registered card of a kind (nullptr before it is created).
MovementCard* MovementEditor(MovementKind kind);
// The year file its satellites read: the card's `lblFile`, trimmed.
QString MovementArchivePath(MovementKind kind);
