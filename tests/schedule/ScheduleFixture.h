#pragma once

#include "DeadlineFixture.h"

#include <schedule/Scadenzario.h>

#include <ui/EditText.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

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
