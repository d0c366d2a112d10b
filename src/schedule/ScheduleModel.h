#pragma once

#include "DeadlineRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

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

// Items of the card's pick-only combos.
QStringList DayItems();          // "01".."31"
QStringList HourItems();         // "00".."23"
QStringList MinuteItems();       // "00".."59"
const QStringList& MonthItems(); // "Gennaio".."Dicembre"

// The alarm of the schedule window: how many deadlines of the file are imminent today, and how
// many records could not be read (left out, and told).
struct AlarmCount
{
    int imminent = 0;
    int skipped = 0;
};
// Throws ArchiveError when the file cannot be opened or read at all.
AlarmCount CountImminentDeadlines(const QString& path, const QDate& today);
// The warning for records the alarm or a view left out.
QString SkippedDeadlinesText(int skipped);
