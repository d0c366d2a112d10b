#pragma once

#include <common/RecordLayout.h>

#include <QString>
#include <functional>
#include <vector>

// A record chosen in a search or list window, with its 1-based position in the archive.
struct PickedRecord
{
    int position = 0;
    const Record& record;
};

// A component of a picker's target window and the value a chosen record gives it.
struct PickField
{
    QString component;
    std::function<QString(const Record&)> value;
    // Empty: a text longer than the field stores is cut where it enters (the field shows what
    // Save stores). Otherwise such a text is refused, with the field named by this caption, and
    // nothing of the pick is written: a cut text would name another document.
    QString refusedAs = {};
};

// The warning of a picked text longer than the field `caption` stores.
QString PickTooLongText(const QString& text, const QString& caption, int capacity);

// The trimmed text of one record field, as a pick value.
std::function<QString(const Record&)> FieldValue(const QString& field);

// Where a picker token sends a chosen record: the target window, by its registered name, and
// the components written there.
struct PickTarget
{
    QString token;
    QString form;
    std::vector<PickField> fields;
};

// Writes the record into the target window's components, found by object name. Nothing is
// written, and false returned, when the window is not registered (its editor is not part of
// this installation yet) or a field refuses its text (the user is told); a component the window
// lacks is left out.
bool WritePickTarget(const PickTarget& target, const Record& record);

// Shows a list's pick whole in the card editor registered as `form`, with its position label,
// as an arrow would; the record is the one the list read, not read again. false when there is
// no such editor.
bool LoadIntoCard(const QString& form, const PickedRecord& pick);
