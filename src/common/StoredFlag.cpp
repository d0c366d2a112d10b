/*
 * Turns a yes/no field of a record into a StoredFlag and back. Reading compares the field's length
 * byte and text with what setFlag would write for that state, and keeps the bytes where they
 * differ. Writing puts kept bytes back while the state is the one read, and otherwise goes through
 * setFlag.
 */
#include "StoredFlag.h"

#include <algorithm>

namespace {

// The field's length byte and text, zeros after them: what the record keeps of the field once
// the bytes after its text are cleared.
QByteArray fieldText(const Record& record, int index)
{
    const RecordLayout& layout = record.layout();
    const int capacity = layout.field(index).capacity;
    QByteArray bytes = record.bytes().mid(layout.offset(index), capacity + 1);
    // A length byte above the capacity is cut to it, so the fill below stays inside the field:
    // capacity 2 with length byte 200 gives 2, and nothing is cleared.
    const int length = std::min<int>(static_cast<unsigned char>(bytes.at(0)), capacity);
    std::fill(bytes.begin() + 1 + length, bytes.end(), '\0');
    return bytes;
}

// What setFlag writes.
QByteArray flagText(const RecordLayout& layout, int index, bool on)
{
    const QByteArray text = ToWindows1252(on ? FlagYes : FlagNo);
    QByteArray bytes(layout.field(index).capacity + 1, '\0');
    bytes[0] = static_cast<char>(text.size());
    bytes.replace(1, text.size(), text);
    return bytes;
}

int fieldIndex(const RecordLayout& layout, const QString& field)
{
    const int index = layout.indexOf(field);
    if (index < 0) throw std::logic_error("no such record field: " + field.toStdString());
    return index;
}

} // namespace

StoredFlag StoredFlag::read(const Record& record, const QString& field)
{
    return read(record, field, record.flag(field) == true);
}

StoredFlag StoredFlag::read(const Record& record, const QString& field, bool on)
{
    const int index = fieldIndex(record.layout(), field);
    StoredFlag flag(on);
    flag.m_readAs = on;
    const QByteArray text = fieldText(record, index);
    if (text != flagText(record.layout(), index, on)) flag.m_kept = text;
    return flag;
}

void StoredFlag::write(Record& record, const QString& field) const
{
    if (keptText().isEmpty()) {
        record.setFlag(field, m_on);
        return;
    }
    const int index = fieldIndex(record.layout(), field);
    record.setFieldBytes(index, m_kept);
}

StoredFlag StoredFlag::written() const
{
    // The present state becomes the one read, so bytes kept before a change of state are dropped
    // for good.
    StoredFlag flag(m_on);
    flag.m_readAs = m_on;
    flag.m_kept = keptText();
    return flag;
}
