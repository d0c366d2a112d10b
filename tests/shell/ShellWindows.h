/*
 * Provides the fixture for the tests of the shell's password windows, with helpers to write the
 * password file, to type and click, and to collect the boxes shown. SetUp() stores the password
 * before it creates and registers the windows, and TearDown() unregisters them while the folder
 * and the fake platform still exist, since members are destroyed only after it.
 */
#pragma once

#include <shell/Avvio.h>
#include <shell/CambiaPassword.h>
#include <shell/Crypt.h>
#include <shell/Password.h>
#include <shell/PasswordStore.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The three long-lived shell windows registered as at start-up, in a fresh program folder
// holding the password "PERGOLABRUMOSA", with the password window shown.
class ShellWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storePassword(QStringLiteral("PERGOLABRUMOSA"));
        Forms::add(QStringLiteral("frmPassword"), new TfrmPassword);
        Forms::add(QStringLiteral("frmAvvio"), new TfrmAvvio);
        Forms::add(QStringLiteral("frmCambiaPassword"), new TfrmCambiaPassword);
        frmPassword()->show();
    }
    void TearDown() override { Forms::clear(); }

    void storePassword(const QString& password) { storeValue(EncipherPassword(password)); }
    // Writes the value as given, without enciphering it, so a test can also store a damaged one.
    // The file is replaced whole, with the section and key that hold the password.
    void storeValue(const QString& value)
    {
        WriteBytes(PasswordStore::filePath(), "[Accesso]\r\nValore=" + value.toLatin1() + "\r\n");
    }

    template <class T = QWidget> static T* child(QWidget* window, const char* name)
    {
        return Child<T>(*window, name);
    }
    // Replaces the text of `edit` by typing, as the user does.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        Type(edit, text);
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Returns the texts of all boxes since fake.boxes was last cleared, oldest first, and leaves
    // them there. A box of another kind fails the test but is still listed, so the caller's
    // comparison shows what appeared.
    QStringList plainMessages() const
    {
        QStringList texts;
        for (const auto& box : fake.boxes) {
            EXPECT_EQ(box.kind, Platform::Box::Plain) << box.text.toStdString();
            texts << box.text;
        }
        return texts;
    }

    TestFolder folder;
    FakePlatform fake;
};
