#pragma once

// Deadlines for the benchmarks of the schedule's readers: varied, as a card stores them.

#include <common/DateText.h>
#include <common/MonthNames.h>
#include <common/RecordLayout.h>
#include <schedule/DeadlineRecord.h>

#include <QByteArray>
#include <QDate>
#include <QString>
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
