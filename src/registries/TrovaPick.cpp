#include "TrovaPick.h"

#include <ui/CardWindow.h>
#include <ui/ComponentIndex.h>
#include <ui/EditText.h>
#include <ui/Forms.h>

std::function<QString(const Record&)> FieldValue(const QString& field)
{
    return [field](const Record& record) { return record.text(field); };
}

bool WritePickTarget(const PickTarget& target, const Record& record)
{
    QWidget* window = Forms::find(target.form);
    if (!window) return false;
    for (const PickField& field : target.fields)
        if (auto* component = FindComponent(window, field.component); component && HoldsText(component))
            ShowText(component, field.value(record));
    return true;
}

bool LoadIntoCard(const QString& form, const PickedRecord& pick)
{
    auto* card = Forms::get<CardWindow>(form);
    if (!card) return false;
    card->editor().showRecord(pick.position, pick.record);
    return true;
}
