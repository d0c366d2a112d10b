#pragma once

// Year files for the benchmarks of the schedule's readers: varied deadlines, as a card stores them,
// and damaged files.

#include <common/DateText.h>
#include <common/MonthNames.h>
#include <common/RecordLayout.h>

#include "BenchSupport.h"
#include <schedule/DeadlineRecord.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <random>

// A deadline as the card stores it, most fields filled.
inline QByteArray VariedDeadline(const QDate& date, int notice, int number, std::mt19937& random)
{
    const QString hour = QStringLiteral("%1").arg(8 + int(random() % 10), 2, 10, QLatin1Char('0'));
    const QString minutes = QStringLiteral("%1").arg(int(random() % 4) * 15, 2, 10, QLatin1Char('0'));
    Record record(DeadlineLayout());
    record.setText("Giorno", QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')));
    record.setText("Mese", MonthName(date.month()));
    record.setText("Anno", QString::number(date.year()));
    record.setText("Data", DateToText(date));
    record.setText("OreApp", hour);
    record.setText("MinutiApp", minutes);
    record.setText("Ora", hour + u':' + minutes);
    record.setText("Avviso", QString::number(notice));
    record.setText("Pagatore", QStringLiteral("Rossi Anna ") + QString::number(number % 997));
    record.setText("TelCel", QStringLiteral("333 ") + QString::number(1000000 + random() % 9000000));
    record.setText("Complessivo", QStringLiteral("Via Roma ") + QString::number(random() % 200) +
                                      QStringLiteral(", Ravenna"));
    record.setText("Beneficiario", QStringLiteral("Agente ") + QString::number(random() % 12));
    record.setText("Dettagli",
                   QStringLiteral("Rata del contratto di manutenzione n. ") + QString::number(number));
    record.setText("Officina", QStringLiteral("Bonifico bancario"));
    record.setText("Costo", QString::number(random() % 5000) + QStringLiteral(",00"));
    record.setText("Note", QStringLiteral("Telefonare il giorno prima per la conferma dell'appuntamento."));
    record.setFlag("DaConfermare", random() % 3 == 0);
    record.setFlag("Effettuata", random() % 2 == 0);
    return record.bytes();
}

// The day the readers run: the file is this day's year file.
inline const QDate Today(2026, 6, 15);

// The sizes a schedule bench runs with, from its command line: `[deadlines] [damaged MB]`
// (default: 80000 1024).
struct ScheduleBenchSizes
{
    int deadlines = 80000;
    int damagedMegabytes = 1024;
};

inline ScheduleBenchSizes ReadScheduleBenchSizes()
{
    const QStringList arguments = QCoreApplication::arguments();
    ScheduleBenchSizes sizes;
    if (arguments.size() > 1) sizes.deadlines = arguments[1].toInt();
    if (arguments.size() > 2) sizes.damagedMegabytes = arguments[2].toInt();
    return sizes;
}

// What a year file holds and what each reader must find in it.
struct Expected
{
    int records = 0;
    int imminent = 0;
    int ofDay = 0;
    int ofMonth = 0;
    int toConfirm = 0;
    int toPay = 0;
    int paid = 0;
    int empty = 0;     // records of zeros, which every reader leaves out and tells
    int scrambled = 0; // records of 0xFF, whose date no reader can read: left out and told
    int unreadableDates() const { return empty + scrambled; }
    // A deadline of `date` in the day's view, the month's view and the flag lists.
    void count(const QDate& date, const QByteArray& bytes)
    {
        const Record deadline(DeadlineLayout(), bytes);
        ofDay += date == Today;
        ofMonth += date.month() == Today.month();
        toConfirm += deadline.flag("DaConfermare") == true;
        toPay += deadline.flag("Effettuata") == false;
        paid += deadline.flag("Effettuata") == true;
    }
};

inline Expected WriteYearFile(const QString& path, int deadlines)
{
    std::mt19937 random(20260615);
    const QDate first(Today.year(), 1, 1);
    const int days = first.daysTo(QDate(Today.year(), 12, 31)) + 1;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    Expected expected;
    expected.records = deadlines;
    for (int number = 1; number <= deadlines; ++number) {
        const QDate date = first.addDays(random() % days);
        const int notice = int(random() % 31);
        const QByteArray bytes = VariedDeadline(date, notice, number, random);
        expected.imminent += date.addDays(-notice) <= Today && Today <= date;
        expected.count(date, bytes);
        file.write(bytes);
    }
    return expected;
}

// A damaged year file of about `megabytes` MB: four deadlines, then records of `filler` bytes (zeros, as
// a copy cut short or a disk's fault leaves them, or 0xFF).
inline Expected WriteDamagedYearFile(const QString& path, int megabytes, char filler)
{
    std::mt19937 random(20261215);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    const QDate dates[] = {Today, Today.addDays(3), Today.addDays(-1), Today.addDays(40)};
    Expected expected;
    for (int number = 1; number <= 4; ++number) {
        const QByteArray bytes = VariedDeadline(dates[number - 1], 10, number, random);
        expected.imminent += dates[number - 1].addDays(-10) <= Today && Today <= dates[number - 1];
        expected.count(dates[number - 1], bytes);
        file.write(bytes);
    }
    // Written out, as on the disk, not a hole the file system reads without a disk.
    const QByteArray block(1 << 20, filler);
    for (int written = 0; written < megabytes; ++written)
        if (file.write(block) != block.size()) qFatal("cannot write %s", qPrintable(path));
    file.close();
    expected.records = int(QFile(path).size() / DeadlineRecordSize);
    (filler == '\0' ? expected.empty : expected.scrambled) = expected.records - 4;
    return expected;
}
