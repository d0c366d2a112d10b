#pragma once

#include "DocumentKinds.h"
#include "DocumentModel.h"

#include <ui/Satellite.h>
#include <ui/WindowLook.h>

#include <QStringList>
#include <vector>

class QWidget;

// Where one transport text stands in its dialog, in the coordinates of the dialog's panel: the
// caption above it ("lblCampo" + `label`, numbered by place), the edit, and for a time the clock
// button "imp" + field beside it, which writes the current time and date.
struct TransportPlace
{
    QString field;
    int label;
    QPoint caption;
    QRect edit;
    QRect clock = {}; // none when empty
};

// A transport dialog: one edit "txt" + field for each transport text of a document kind, edited
// as a copy of the editor's hidden labels "mem" + field. "Applica e chiudi" writes the trimmed
// texts back into the kind's editor when the dialog has the kind's token; "Annulla" (and Esc) write nothing.
struct TransportDialogSetup
{
    DocumentKind kind; // its transport fields, and the editor and token it writes for
    QString caption;
    QString comboField; // a field with a list to pick from (its text stays free); none when empty
    QStringList comboItems;
    std::vector<TransportPlace> places; // in the order of the kind's transport fields
};

// The transport data of a quote (" Altre informazioni"), token "preventivi".
class TfrmDatiVeicolo : public SatelliteDialog
{
public:
    explicit TfrmDatiVeicolo(QWidget* parent = nullptr);

    // What the editor's transport button does: the dialog preset from the editor's hidden labels
    // and its token, shown modally and freed.
    static void ShowFor(QWidget* editor);

    QWidget* edit(const QString& field) const;
    // What the window draws: size, fill, panel, fonts, places and bands.
    const WindowLook& look() const { return m_look; }
    void btnApplicaClick();
    void btnAnnullaClick() { reject(); }
    // "Ore 09:05 del 07/03/2023" into the field, from the platform's clock.
    void clockClick(const QString& field);

protected:
    TfrmDatiVeicolo(TransportDialogSetup setup, QWidget* parent);
    // Presets the token and every edit from the editor's labels, then shows the dialog.
    void showOver(QWidget* editor);
    void showEvent(QShowEvent* event) override;

private:
    const std::vector<TransportField>& fields() const { return KindSetup(m_setup.kind).transport(); }

    TransportDialogSetup m_setup;
    WindowLook m_look;
    std::vector<QWidget*> m_edits; // in the order of the kind's transport fields
};
