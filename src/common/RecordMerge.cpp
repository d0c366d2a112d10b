/*
 * Merges a card edited by the user into a stored record that may have changed since the card was
 * loaded. CompareWithStored takes three versions (as loaded, as now stored, as on the card) and
 * sorts the differences into fields to take from the card, conflicts, and row lines to move to
 * another row. MergeEdits then applies that result to the stored bytes, and MergesWithoutAsking
 * tells whether it needs no question to the user. Fields in rows are judged a whole line at a
 * time, so a line is not mixed from two versions. All the records compared must share one layout.
 */
#include "RecordMerge.h"

#include "StoredFlag.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A misspelled name in a rule throws here; otherwise the index -1 would travel on into the
// comparison.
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

// The fields of each row of `rows`, row 1 first, column by column; and which columns are computed.
struct RowFields
{
    std::vector<std::vector<int>> fields; // [row - 1][column]
    std::vector<bool> computed;           // [column]
};

RowFields rowFields(const RecordLayout& layout, const RecordRows& rows)
{
    RowFields found;
    for (const RecordRows::Column& column : rows.columns)
        found.computed.push_back(column.computed);
    // Rows are numbered from 1 but kept from index 0, hence the row - 1 wherever these lists are
    // read.
    for (int row = 1; row <= rows.count; ++row) {
        std::vector<int> fields;
        for (const RecordRows::Column& column : rows.columns)
            fields.push_back(requireField(layout, rows.field(column, row)));
        found.fields.push_back(std::move(fields));
    }
    return found;
}

// Compares the trimmed texts, so bytes left behind a shorter text do not count as a change.
bool sameText(const Record& one, const Record& other, int field)
{
    const RecordLayout& layout = one.layout();
    return StoredText(layout, field, one.bytes().constData()) ==
           StoredText(layout, field, other.bytes().constData());
}

// Two records hold one line in a row: the same texts in every column that is not computed.
bool sameLine(const Record& one, const Record& other, const RowFields& rows, int row)
{
    const std::vector<int>& fields = rows.fields[size_t(row - 1)];
    for (size_t c = 0; c < fields.size(); ++c)
        if (!rows.computed[c] && !sameText(one, other, fields[c])) return false;
    return true;
}

// A row holds no line: no text in a column that is not computed, no flag on.
bool emptyLine(const Record& record, const RowFields& rows, int row)
{
    const RecordLayout& layout = record.layout();
    const std::vector<int>& fields = rows.fields[size_t(row - 1)];
    for (size_t c = 0; c < fields.size(); ++c) {
        if (rows.computed[c]) continue;
        const FieldSpec& column = layout.field(fields[c]);
        // A flag that is off still stores a text, so testing for an empty text would make an
        // unused row look filled.
        const bool holds = column.kind == FieldKind::Flag
                               ? StoredFlag::read(record, column.name).isOn()
                               : !StoredText(layout, fields[c], record.bytes().constData()).isEmpty();
        if (holds) return false;
    }
    return true;
}

} // namespace

QString RecordRows::field(const Column& column, int row) const
{
    return NumberedName(column.stem, row);
}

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
                               const std::vector<ComputedField>& computed, const RecordRows& rows)
{
    const RecordLayout& layout = loaded.layout();
    const RowFields lines = rowFields(layout, rows);
    // These fields are taken out of the single-field comparison and decided line by line further
    // down.
    QSet<int> inRows;
    for (const std::vector<int>& fields : lines.fields)
        for (const int field : fields)
            inRows.insert(field);
    StaleChanges changes;
    // A field the card holds as it is now stored is agreed, whoever changed it.
    changes.edited = ChangedFields(loaded, card).intersect(ChangedFields(stored, card));
    changes.edited.subtract(computedFields(layout, computed));
    changes.edited.subtract(inRows);
    const QSet<int> storedChanged = ChangedFields(loaded, stored);
    // Going through the layout by index lists the fields in record order, which a QSet does not
    // keep. Computed and row fields stay in stored, though they are not in both.
    for (int i = 0; i < layout.fieldCount(); ++i) {
        if (!storedChanged.contains(i)) continue;
        changes.stored << i;
        if (changes.edited.contains(i)) changes.both << i;
    }

    // A line the card holds as it is now stored is agreed; one the user changed where the archive
    // did not goes in whole; where both changed it, both lines are kept.
    std::vector<bool> takenFromCard(size_t(rows.count), false);
    for (int row = 1; row <= rows.count; ++row) {
        const bool storedLine = !sameLine(loaded, stored, lines, row);
        if (storedLine) changes.storedRows << row;
        // Either the user left the line alone or both sides arrived at the same one; the stored
        // line stands in both cases.
        if (sameLine(loaded, card, lines, row) || sameLine(stored, card, lines, row)) continue;
        if (!storedLine) {
            takenFromCard[size_t(row - 1)] = true;
            // The computed columns come along with the line, although they were taken out of
            // edited above, so the row's results match its texts.
            for (const int field : lines.fields[size_t(row - 1)])
                changes.edited.insert(field);
            continue;
        }
        // Row 0 means no place found yet. A line the user emptied needs none, and the stored line
        // stays.
        changes.meetings.push_back({row, 0, emptyLine(card, lines, row)});
    }
    // The user's lines go to the rows that the stored card, with the user's own lines in place,
    // leaves free: the first free row to the first line.
    std::vector<bool> free(size_t(rows.count));
    // A row the user emptied, and the archive left alone, counts as free because the card's
    // version of it is the one tested.
    for (int row = 1; row <= rows.count; ++row)
        free[size_t(row - 1)] = emptyLine(takenFromCard[size_t(row - 1)] ? card : stored, lines, row);
    for (RowMeeting& meeting : changes.meetings) {
        if (meeting.emptied) continue;
        // The free row may be the line's own, when the stored card has emptied it.
        const auto to = std::find(free.begin(), free.end(), true);
        if (to == free.end()) {
            // The line keeps 0 as its destination and adds nothing to moved, so applying these
            // changes would leave it out.
            changes.rowsFit = false;
            continue;
        }
        *to = false;
        // Back from an index to a row number: index 0 is row 1.
        meeting.to = int(to - free.begin()) + 1;
        const std::vector<int>& from = lines.fields[size_t(meeting.row - 1)];
        const std::vector<int>& into = lines.fields[size_t(meeting.to - 1)];
        for (size_t c = 0; c < from.size(); ++c)
            changes.moved << std::pair{from[c], into[c]};
    }
    return changes;
}

Record MergeEdits(const Record& stored, const Record& card, const QSet<int>& edited)
{
    const RecordLayout& layout = stored.layout();
    QByteArray bytes = stored.bytes();
    for (const int field : edited) {
        const int offset = layout.offset(field);
        // The length byte and the full capacity are copied together, and the equal size keeps the
        // later fields at their offsets.
        bytes.replace(offset, layout.field(field).capacity + 1,
                      card.bytes().mid(offset, layout.field(field).capacity + 1));
    }
    Record merged(layout, bytes);
    // Both sources may carry remains of older texts behind the current ones; they are cleared
    // before the record is written.
    merged.clearUnusedBytes();
    return merged;
}

Record MergeEdits(const Record& stored, const Record& card, const StaleChanges& changes)
{
    const Record inPlace = MergeEdits(stored, card, changes.edited);
    const RecordLayout& layout = stored.layout();
    QByteArray bytes = inPlace.bytes();
    for (const auto& [from, to] : changes.moved) {
        // Copying between fields of different capacity would shift the rest of the record.
        if (layout.field(from).capacity != layout.field(to).capacity)
            throw std::logic_error("a row's fields of different sizes: " +
                                   layout.field(to).name.toStdString());
        // Reads from the card and not from the bytes being built, so one move cannot pick up what
        // an earlier one wrote.
        bytes.replace(layout.offset(to), layout.field(to).capacity + 1,
                      card.bytes().mid(layout.offset(from), layout.field(from).capacity + 1));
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
    // One stored change outside the rule's list is enough to require asking; with no stored change
    // this loop lets everything through.
    for (const int field : changes.stored)
        if (!elsewhere.contains(field)) return false;
    return changes.both.isEmpty() && changes.meetings.empty();
}

QString FieldDisplayName(const RecordLayout& layout, int field)
{
    const FieldSpec& described = layout.field(field);
    // Number fields always have a caption, as the layout's constructor requires it; the name
    // serves for the others, "Data_inizio" being shown as "Data inizio".
    if (!described.caption.isEmpty()) return described.caption;
    QString name = described.name;
    return name.replace(QLatin1Char('_'), QLatin1Char(' '));
}
