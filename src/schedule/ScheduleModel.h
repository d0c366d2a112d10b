#pragma once

#include "DeadlineRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// What the deadline card and the alarm decide, without widgets.

// The card's texts that Save checks, each as the card holds it.
struct DeadlineCardTexts
{
    QString giorno;
    QString mese;
    QString anno; // lblAnno
    QString oreApp;
    QString minutiApp;
    QString avviso;
    QString pagatore;
    QString dettagli;
};

enum class DeadlineBox
{
    Warning,
    Plain,
};

struct DeadlineSaveCheck
{
    QString ora;  // lblOra, composed once the ten required checks pass
    QString data; // lblData, composed once the month is known
    // Refused: the message, its box and the component that takes the focus.
    QString message;
    DeadlineBox box = DeadlineBox::Warning;
    QString focus;
    bool ok() const { return message.isEmpty(); }
};

// The checks of Save, in their order: ten required fields (day, month, hour, minutes, notice,
// contact, reason; day, hour and minutes of two characters), then the month name, then the
// composed date, which must exist.
DeadlineSaveCheck CheckDeadlineForSave(const DeadlineCardTexts& card);

// Items of the hour and minute combos; the day and month combos take common/MonthNames.h.
QStringList HourItems();   // "00".."23"
QStringList MinuteItems(); // "00".."59"

// The alarm of the schedule window: how many deadlines of the file are imminent today, and how
// many records could not be read (left out, and told).
struct AlarmCount
{
    int imminent = 0;
    int skipped = 0;
};
// Reads the file once through ScanRecords, as the views read it, each record tested where its
// run holds it: a record that holds none, whose date or notice cannot be read, or that lies in a
// run that cannot be read, is counted in `skipped`, without a throw (a damaged file of many such
// records is counted about as fast as it is read).
// Throws ArchiveError when the file cannot be opened or counted at all.
AlarmCount CountImminentDeadlines(const QString& path, const QDate& today);
// The warning for records the alarm left out.
QString SkippedDeadlinesText(int skipped);

// The flag lists: a flag holding exactly "Sì" or "No" (anything else is in no list). Each is
// tested on the stored bytes, as are the views' periods below: a damaged file of records that are
// in no list or period is gone through about as fast as it is read.
const FieldsEqual& AwaitsConfirmation(); // DaConfermare "Sì"
const FieldsEqual& PaymentToMake();      // Effettuata "No"
const FieldsEqual& PaymentMade();        // Effettuata "Sì"

// The chronological views.
// MMDDhhmm: the month of `Data`, then `Giorno`, `OreApp` and `MinutiApp`, each trimmed.
QString DeadlineSortKey(const Record& deadline);
// The deadlines of one day: `Data` is exactly that day's "dd/mm/yyyy".
FieldsEqual DeadlinesOfDay(const QDate& day);
// The deadlines of the day's month: `Mese` names its month (a-z folded) and `Anno` is its year.
FieldsEqual DeadlinesOfMonth(const QDate& day);

// The printed card: the 24 rows of the "Scheda informativa" from the card's texts, each read
// trimmed through `text` by component name, and its two boxes.
std::vector<std::pair<QString, QString>> DeadlinePrintRows(const std::function<QString(const QString&)>& text,
                                                           bool daConfermare, bool effettuata);
