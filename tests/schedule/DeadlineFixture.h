#pragma once

// Deadlines stored as the schedule window stores them, for the tests that need them in the
// program folder before a window opens.

#include <schedule/DeadlineRecord.h>

#include <common/RecordFile.h>

#include <initializer_list>
#include <utility>

// A deadline as Save stores it: date "dd/mm/yyyy" and time "hh:mm" also split into the card's
// parts; every other field from `fields`, flags "No" unless given.
inline Record Deadline(const char* date, const char* time, const char* notice, const char* reason,
                       std::initializer_list<std::pair<const char*, const char*>> fields = {})
{
    static const char* const months[] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                         "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                         "Settembre", "Ottobre",  "Novembre", "Dicembre"};
    const QString data = QString::fromLatin1(date);
    const QString ora = QString::fromLatin1(time);
    Record record(DeadlineLayout());
    record.setText(QStringLiteral("Giorno"), data.left(2));
    const int month = data.mid(3, 2).toInt();
    record.setText(QStringLiteral("Mese"),
                   month >= 1 && month <= 12 ? QString::fromLatin1(months[month - 1]) : QString());
    record.setText(QStringLiteral("Anno"), data.mid(6));
    record.setText(QStringLiteral("Data"), data);
    record.setText(QStringLiteral("OreApp"), ora.left(2));
    record.setText(QStringLiteral("MinutiApp"), ora.mid(3));
    record.setText(QStringLiteral("Ora"), ora);
    record.setText(QStringLiteral("Avviso"), QString::fromLatin1(notice));
    record.setText(QStringLiteral("Dettagli"), QString::fromUtf8(reason));
    record.setText(QStringLiteral("Pagatore"), QStringLiteral("Rossi Anna"));
    record.setText(QStringLiteral("Costo"), QStringLiteral("0,00"));
    record.setFlag(QStringLiteral("DaConfermare"), false);
    record.setFlag(QStringLiteral("Effettuata"), false);
    for (const auto& [field, text] : fields)
        record.setText(QString::fromLatin1(field), QString::fromUtf8(text));
    return record;
}

inline void AppendDeadlines(const QString& year, std::initializer_list<Record> records)
{
    const RecordFile file(ScheduleFilePath(year), DeadlineRecordSize);
    for (const Record& record : records)
        file.append(record.bytes());
}
