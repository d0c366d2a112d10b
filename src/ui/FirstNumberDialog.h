#pragma once

#include "CardEditor.h"
#include "Pictures.h"
#include "Satellite.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class DecimalField;
class QLineEdit;
class QPushButton;
class UserEdits;

// A numbering window: its caption, its logo `imgLogo`, the picture that instructs the user (its
// name and its notes, each after a bullet) and whether the hand `icoMano` points at the number.
struct FirstNumberSetup
{
    QString caption;
    Glyph glyph;
    QString notesPicture;
    QStringList notes;
    bool pointingHand;
    std::vector<FirstNumberRoute> routes;
    QString failureText;   // when the number cannot be stored
    QSize clientSize = {}; // the window's fixed client size; none: what its content needs
};

// The first number of an automatic numbering (invoices, quotes, DDT). Under a token of its routes
// it shows the stored number ("1" when none is stored) and "Applica e chiudi" stores the number
// typed, tidied to a whole number, when the user changed it; under any other token it reads and
// writes nothing. A failed write is told and the window stays open.
class FirstNumberDialog : public SatelliteDialog
{
public:
    explicit FirstNumberDialog(FirstNumberSetup setup, QWidget* parent = nullptr);

    QLineEdit* txtInizio() const { return m_start; }

    void FormShow();
    void btnApplicaClick();
    void btnAnnullaClick() { reject(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const FirstNumberRoute* route() const;

    FirstNumberSetup m_setup;
    QLineEdit* m_start;
    QPushButton* m_apply;
    DecimalField* m_rule;
    UserEdits* m_edits;
};

// The number New proposes and the first number it was computed from ("1" when none is stored).
struct ProposedNumber
{
    QString first;
    QString number;
};

// Reads the first number of the editor's numbering (UniqueNumber) as the settings hold it now and
// the numbers stored in its archive, before New changes anything on screen, and proposes the
// number the numbering gives, or the first free one after it among those taken in `year` (empty:
// the whole archive is one year). On any failure the user is told (the unreadable settings file,
// the archive, the numbering, or a number longer than the record field holds) and nothing is
// returned, so the document on screen stays as it was.
std::optional<ProposedNumber> ProposeNumber(CardEditor& editor, const QString& year = {});
