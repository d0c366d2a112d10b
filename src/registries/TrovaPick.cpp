/*
 * Carries a record chosen in a picker into another window, either component by component or as a
 * whole card. Both routes look the window up by its registered name and answer false when it is
 * not found. The component route computes and measures its values first and shows them afterwards,
 * so a refusal halfway through leaves the target as it was.
 */
#include "TrovaPick.h"

#include <ui/CardWindow.h>
#include <ui/ComponentIndex.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/Platform.h>

#include <common/TextHelpers.h>

std::function<QString(const Record&)> FieldValue(const QString& field)
{
    // The field name is captured by value, so the returned function outlives the caller's string.
    return [field](const Record& record) { return record.text(field); };
}

QString PickTooLongText(const QString& text, const QString& caption, int capacity)
{
    return QStringLiteral("Attenzione: il valore %1 del campo %2 supera i %3 caratteri che l'archivio può "
                          "contenere.\n\r\n\rNessun dato è stato importato.")
        .arg(text, caption)
        .arg(capacity);
}

bool WritePickTarget(const PickTarget& target, const Record& record)
{
    QWidget* window = Forms::find(target.form);
    if (!window) return false;
    std::vector<std::pair<QWidget*, QString>> writes;
    for (const PickField& field : target.fields) {
        auto* component = FindComponent(window, field.component);
        if (!component || !HoldsText(component)) continue;
        QString value = field.value(record);
        const int stored = StoredLength(component);
        // A `stored` of 0 or less sets no limit here.
        if (!field.refusedAs.isEmpty() && stored > 0 && TrimText(value).length() > stored) {
            ShowWarningBox(PickTooLongText(TrimText(value), field.refusedAs, stored));
            return false;
        }
        writes.emplace_back(component, std::move(value));
    }
    for (const auto& [component, value] : writes)
        ShowText(component, value);
    return true;
}

bool LoadIntoCard(const QString& form, const PickedRecord& pick)
{
    auto* card = Forms::get<CardWindow>(form);
    if (!card) return false;
    card->editor().showRecord(pick.position, pick.record);
    return true;
}
