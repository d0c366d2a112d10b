#pragma once

#include "ValidatorChecks.h"

#include <ui/KeyFilters.h>
#include <ui/Satellite.h>

#include <common/TextHelpers.h>

#include <QLineEdit>
#include <QPushButton>

// The common frame of the four validator windows: a picture and a prompt, one edit, and the
// buttons "Controlla" and "Chiudi". The caller presets the edit, shows the window with
// showModal() and deletes it; nothing comes back. After a completed check the window closes by
// itself; when the text cannot be checked at all the focus returns to the edit.
// Enter in the edit only moves the focus to "Controlla"; Enter there runs the check.
class ValidatorDialog : public SatelliteDialog
{
public:
    struct Design
    {
        QString caption;
        QString prompt;
        QString editName;
        int maxLength;
        Tidy typing;
        KeyFilterKind keys;
        ValidatorVerdict (*verdict)(const QString& editText);
    };

    ValidatorDialog(const Design& design, QWidget* parent);

    QLineEdit* edit() const { return m_edit; }
    void setValue(const QString& text) { m_edit->setText(text); }

    void btnControllaClick();
    void btnChiudiClick() { reject(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    ValidatorVerdict (*m_verdict)(const QString&);
    QLineEdit* m_edit;
    QPushButton* m_check;
};

// How a caller checks one of its fields: a window of the given kind is created over the caller,
// preset with the trimmed field, shown modally and freed.
template <class Window> void ShowValidator(QWidget* caller, const QString& fieldText)
{
    Window window(caller);
    window.setValue(TrimText(fieldText));
    window.showModal();
}
