#pragma once

#include "RecordLayout.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A yes/no flag of a record as the program holds it. "Sì" is on; "No" and any other text (an
// empty field, another program's "SI") are off, and count as off wherever the program works with
// the flag. A flag the program sets is written "Sì" or "No". A flag read from a record and still
// in the state it was shown in is written back as it was read, byte for byte: a record nobody
// changed keeps what another program stored in it, and no flag ever takes the state of a record
// shown before.
class StoredFlag
{
public:
    // A flag of the program's own (a blank card, a default), written "Sì" or "No".
    StoredFlag(bool on = false) : m_on(on) {}

    // The flag `field` of `record`: on for "Sì", off for any other text.
    static StoredFlag read(const Record& record, const QString& field);
    // The same flag shown as `on`, whatever its text: one of a pair whose other flag decides.
    static StoredFlag read(const Record& record, const QString& field, bool on);

    bool isOn() const { return m_on; }
    void set(bool on) { m_on = on; }
    // Read from a record and in the state it was read in.
    bool isAsRead() const { return m_readAs == m_on; }
    // Writes the flag into `field`: as it was read while it is as read, else "Sì" or "No".
    void write(Record& record, const QString& field) const;
    // The flag as the record it has just been written into holds it.
    StoredFlag written() const;

    // The same state, written the same way now; the state each was read in is not compared.
    bool operator==(const StoredFlag& other) const
    {
        return m_on == other.m_on && keptText() == other.keptText();
    }

private:
    // The bytes written while the flag is as read; empty where those are "Sì" or "No".
    QByteArray keptText() const { return isAsRead() ? m_kept : QByteArray(); }

    bool m_on = false;
    std::optional<bool> m_readAs; // the state it was read in; none for the program's own flag
    // The field as read (its length byte and text) where that is not "Sì" or "No" as its state
    // would write it.
    QByteArray m_kept;
};
