#include "RecordMerge.h"

#include <stdexcept>

namespace {

int requireField(const RecordLayout& layout, const QString& name)
{
    const int index = layout.indexOf(name);
    if (index < 0) throw std::logic_error("no record field named " + name.toStdString());
    return index;
}

// The changed fields and every field computed from one of them.
QSet<int> widened(const QSet<int>& changed, const RecordLayout& layout,
                  const std::vector<ComputedField>& computed)
{
    QSet<int> fields = changed;
    for (const ComputedField& rule : computed)
        for (const QString& source : rule.from)
            if (changed.contains(requireField(layout, source)))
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

bool ShownToBeLoadedCard(const Record& loaded, const Record& stored, const QStringList& changedElsewhere)
{
    const RecordLayout& layout = loaded.layout();
    QSet<int> changed = ChangedFields(loaded, stored);
    for (const QString& name : changedElsewhere)
        changed.remove(requireField(layout, name));
    return changed.isEmpty();
}

std::optional<Record> MergeStaleEdits(const Record& loaded, const Record& stored, const Record& card,
                                      const StaleMerge& rule)
{
    const RecordLayout& layout = loaded.layout();
    if (!ShownToBeLoadedCard(loaded, stored, rule.changedElsewhere)) return std::nullopt;
    const QSet<int> changed = ChangedFields(loaded, stored);
    // A field the card holds as it is now stored is agreed, whoever changed it.
    const QSet<int> edited = ChangedFields(loaded, card).intersect(ChangedFields(stored, card));
    if (widened(edited, layout, rule.computed).intersects(widened(changed, layout, rule.computed)))
        return std::nullopt;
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
