#pragma once

#include <schedule/DeadlineRecord.h>
#include <schedule/Scadenzario.h>

#include <common/RecordFile.h>
#include <ui/EditText.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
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

// A fresh program folder, a scripted platform on 10 March 2026, the main menu and the schedule
// window registered as at start-up.
class ScheduleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake.fixedToday = QDate(2026, 3, 10);
        menu = new QWidget;
        Forms::add(QStringLiteral("frmAvvio"), menu);
        window = new TfrmScadenzario;
        Forms::add(QStringLiteral("frmScadenzario"), window);
    }
    void TearDown() override { Forms::clear(); }

    QWidget* component(const char* name) const
    {
        return window->editor().component(QString::fromLatin1(name));
    }
    QString text(const char* name) const { return EditText(component(name)); }
    void set(const char* name, const QString& value) { SetEditText(component(name), value); }
    // Shows the window and opens `year` on the card.
    void open(const char* year = "2026")
    {
        ShowActive(*window);
        Child<QLineEdit>(*window, "txtAnno")->setText(QString::fromLatin1(year));
        Click(*window, "btnApri");
    }

    TestFolder folder;
    FakePlatform fake;
    QWidget* menu = nullptr;
    TfrmScadenzario* window = nullptr;
};
