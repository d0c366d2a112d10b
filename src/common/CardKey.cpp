/*
 * Finds which stored record already holds a given key text. The constructor turns the field name
 * into a byte span once; the scan then decodes only that span of each record and compares it,
 * trimmed, with the wanted key.
 */
#include "CardKey.h"

#include "TextHelpers.h"
#include "Windows1252.h"

#include <cstring>
#include <stdexcept>

CardKey::CardKey(const RecordLayout& layout, const QString& field)
    : m_layout(&layout), m_field(layout.indexOf(field))
{
    if (m_field < 0) throw std::logic_error("no record field named " + field.toStdString());
    // The field takes its length byte and its capacity.
    m_span = {layout.offset(m_field), 1 + layout.field(m_field).capacity};
}

QString CardKey::of(const Record& record) const
{
    return TrimText(record.text(m_field));
}

int CardKey::holder(const RecordSpans& stored, const QString& key, int except) const
{
    const QString wanted = TrimText(key);
    if (wanted.isEmpty()) return 0;
    // Each span is read in its place in an otherwise empty record.
    QByteArray record(m_layout->size(), '\0');
    // Positions count from 1, which leaves 0 free to mean that no record matched.
    for (int position = 1; position <= stored.count; ++position) {
        if (position == except) continue;
        // The spans must have been read with span(), since m_span.length bytes are taken from
        // each.
        std::memcpy(record.data() + m_span.offset, stored.at(position).data(), size_t(m_span.length));
        if (TrimText(FromWindows1252(StoredText(*m_layout, m_field, record.constData()))) == wanted)
            return position;
    }
    return 0;
}
