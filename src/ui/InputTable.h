#pragma once

#include "KeyFilters.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;

// One edit of a window: its key filter, where Enter sends the focus, and how its text is tidied.
// Rows are written as tables: {"txtCap", KeyFilterKind::Digit, "txtDataNasc", Tidy::TrimUpper}.
struct InputRow
{
    InputRow(QString component, KeyFilterKind filter = KeyFilterKind::None, QString enterTarget = {},
             Tidy whileTyping = Tidy::None, Tidy onLeaving = Tidy::None, std::function<void()> picker = {},
             bool pickerOnArrows = false)
        : component(std::move(component)), filter(filter), enterTarget(std::move(enterTarget)),
          whileTyping(whileTyping), onLeaving(onLeaving), picker(std::move(picker)), pickerOnArrows(pickerOnArrows)
    {
    }

    QString component;
    KeyFilterKind filter;
    QString enterTarget; // empty: Enter has no target (free text lets it through, strict kinds drop it)
    Tidy whileTyping;
    Tidy onLeaving;
    std::function<void()> picker; // kind Picker: opens the field's picker
    bool pickerOnArrows;          // kind Picker: Left and Right open it too (date fields)
};

using InputTable = std::vector<InputRow>;

// Installs every row on the window's components, found by object name; the Enter chain is the
// rows' targets. A name that does not exist is a programming error (std::logic_error).
void InstallInputTable(QWidget* window, const InputTable& rows);

// The rows of a plain chain: each component's Enter leads to the next, the last to the first.
InputTable ChainRows(const QStringList& components, KeyFilterKind filter = KeyFilterKind::None);

// The component of `window` called `name`; throws std::logic_error when there is none.
QWidget* RequireComponent(const QWidget* window, const QString& name);
