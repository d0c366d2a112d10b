#pragma once

#include "RecordFile.h"
#include "RecordLayout.h"

#include <QString>

// The field whose text names one card of an archive that keeps one card of each text (an article's
// code), and how a check of every record reads it from the span of a stored record alone, without
// the rest of it. Texts are compared trimmed; an empty text names no card.
class CardKey
{
public:
    CardKey(const RecordLayout& layout, const QString& field);

    int field() const { return m_field; }
    // The bytes of a record that hold the key.
    RecordSpan span() const { return m_span; }
    QString of(const Record& record) const;
    // The first stored record but `except` whose key is `key`; 0 when none holds it.
    int holder(const RecordSpans& stored, const QString& key, int except = 0) const;

private:
    const RecordLayout* m_layout;
    int m_field;
    RecordSpan m_span;
};
