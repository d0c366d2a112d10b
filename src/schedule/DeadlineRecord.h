#pragma once

#include <common/ListLines.h>
#include <common/RecordFile.h>
#include <common/RecordLayout.h>

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

// One deadline or appointment. The cards of a year live in "<yyyy>.sca" in the program folder.
// Fields are named after the card components that feed them, not after their content
// (`Officina` holds the payment method, `NumTessera` the town of residence):
// Giorno (2), Mese (10), Anno (4), Data (10), OreApp (2), MinutiApp (2), Ora (5), Avviso (3),
// Pagatore (50), CodFisc (16), NumTessera (50), Carica (50), TelCel (30), Recapito (50),
// Anticipi (120), Complessivo (50), Rateazione (120), Beneficiario (50), Dettagli (250),
// Officina (150), Costo (15), Contatto (50), Note (250), DaConfermare and Effettuata (flags).
inline constexpr int DeadlineRecordSize = 1368;
inline const QString ScheduleExtension = QStringLiteral(".sca");

const RecordLayout& DeadlineLayout();

// The three files a schedule operation may open: the year opened in the schedule window (its
// text, four digits), the current year, and the year of the calendar's date.
QString ScheduleFilePath(const QString& year);
QString CurrentYearSchedulePath(const QDate& today);
QString CalendarYearSchedulePath(const QDate& calendarDate);

// A deadline is imminent on `day` from its notice's first day to its date, both included;
// the flags play no part. Nothing when the date or the notice of the deadline's stored bytes
// cannot be read: the alarm and the imminent view test every record of a year file, a file of
// many unreadable ones among them, and leave those out and count them (RecordTest) without a
// throw each.
std::optional<bool> ImminentOn(QByteArrayView deadline, const QDate& day);

// Deadline (35), date, time, contact (24), agent (24) and the amount: the line of the deadline
// search and the flag lists.
const ListLineRule& DeadlineListLine();
