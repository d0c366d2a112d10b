#pragma once

#include <shell/Avvio.h>
#include <shell/CambiaPassword.h>
#include <shell/Crypt.h>
#include <shell/Password.h>
#include <shell/PasswordStore.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>

#include <QFile>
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
    void storeValue(const QString& value)
    {
        QFile file(PasswordStore::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Accesso]\r\nValore=" + value.toLatin1() + "\r\n");
    }

    template <class T = QWidget> static T* child(QWidget* window, const char* name)
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(edit, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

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
