#include "RecordMerge.h"

#include <stdexcept>

namespace {

int requireField(const RecordLayout& layout, const QString& name)
{
    const int index = layout.indexOf(name);
    if (index < 0) throw std::logic_error("no record field named " + name.toStdString());
    return index;
}

QSet<int> computedFields(const RecordLayout& layout, const std::vector<ComputedField>& computed)
{
    QSet<int> fields;
    for (const ComputedField& rule : computed)
        fields.insert(requireField(layout, rule.field));
    return fields;
}

} // namespace

QSet<int> ChangedFields(const Record& before, const Record& after)
{
    const RecordLayout& layout = before.layout();
    QSet<int> changed;
    for (int i = 0; i < layout.fieldCount(); ++i)
        if (StoredText(layout, i, before.bytes().constData()) !=
            StoredText(layout, i, after.bytes().constData()))
            changed.insert(i);
    return changed;
}

StaleChanges CompareWithStored(const Record& loaded, const Record& stored, const Record& card,
                               const std::vector<ComputedField>& computed)
{
    const RecordLayout& layout = loaded.layout();
    StaleChanges changes;
    // A field the card holds as it is now stored is agreed, whoever changed it.
    changes.edited = ChangedFields(loaded, card).intersect(ChangedFields(stored, card));
    changes.edited.subtract(computedFields(layout, computed));
    const QSet<int> storedChanged = ChangedFields(loaded, stored);
    for (int i = 0; i < layout.fieldCount(); ++i) {
        if (!storedChanged.contains(i)) continue;
        changes.stored << i;
        if (changes.edited.contains(i)) changes.both << i;
    }
    return changes;
}

Record MergeEdits(const Record& stored, const Record& card, const QSet<int>& edited)
{
    const RecordLayout& layout = stored.layout();
    QByteArray bytes = stored.bytes();
    for (const int field : edited) {
        const int offset = layout.offset(field);
        bytes.replace(offset, layout.field(field).capacity + 1,
                      card.bytes().mid(offset, layout.field(field).capacity + 1));
    }
    Record merged(layout, bytes);
    merged.clearUnusedBytes();
    return merged;
}

bool MergesWithoutAsking(const RecordLayout& layout, const StaleChanges& changes, const StaleMerge& rule)
{
    QSet<int> elsewhere;
    for (const QString& name : rule.changedElsewhere)
        elsewhere.insert(requireField(layout, name));
    for (const int field : changes.stored)
        if (!elsewhere.contains(field)) return false;
    return changes.both.isEmpty();
}

QString FieldDisplayName(const RecordLayout& layout, int field)
{
    const FieldSpec& described = layout.field(field);
    if (!described.caption.isEmpty()) return described.caption;
    QString name = described.name;
    return name.replace(QLatin1Char('_'), QLatin1Char(' '));
}
