#pragma once

#include <documents/DocumentEditor.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/YearMenu.h>

#include <common/AppContext.h>
#include <common/IniFile.h>

#include "FakePlatform.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A main menu, a year menu and its document editor, registered as the program registers them,
// with today fixed to 7 March 2024.
template <class Menu, class Editor> struct DocumentDesk
{
    TestFolder folder;
    FakePlatform fake;
    QWidget* mainMenu = new QWidget;
    Menu* menu = new Menu;
    Editor* editor = new Editor;

    DocumentDesk(const char* menuName, const char* editorName)
    {
        fake.fixedToday = QDate(2024, 3, 7);
        Forms::add(QStringLiteral("frmAvvio"), mainMenu);
        Forms::add(QString::fromLatin1(menuName), menu);
        Forms::add(QString::fromLatin1(editorName), editor);
    }
    ~DocumentDesk() { Forms::clear(); }

    // The year menu shown and "Apri" pressed on `year`.
    void open(const char* year = "2024")
    {
        ShowActive(*menu);
        menu->yearEdit(0)->setText(QString::fromLatin1(year));
        menu->openButton(0)->click();
        ShowActive(*editor);
        // The client area of the maximised editor on a 1366 x 768 screen: on the smaller screen
        // of the tests the window would show its panel scrolled.
        editor->resize(1366, 740);
    }

    QWidget* widget(const QString& name) const { return Child<QWidget>(*editor, name); }
    QString text(const QString& name) const { return EditText(widget(name)); }
    void set(const QString& name, const QString& value) const { LoadEditText(widget(name), value); }
    // `value` typed over what the field shows, as the user does (nothing: the field cleared).
    void typeOver(const QString& name, const QString& value) const
    {
        QWidget* field = widget(name);
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (auto* combo = qobject_cast<QComboBox*>(field)) edit = combo->lineEdit();
        ASSERT_NE(edit, nullptr) << name.toStdString();
        field->setFocus();
        edit->selectAll();
        if (value.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
        Type(field, value);
    }
    void tick(const QString& name, bool on = true) const { Child<QCheckBox>(*editor, name)->setChecked(on); }
    QString position() const { return editor->lblPosizione()->text(); }
    QString yearFile(const char* extension) const
    {
        return AppContext::filePath(QStringLiteral("2024") + extension);
    }
    QString issuer(const char* key) const
    {
        return IniFile::read(AppContext::filePath(QStringLiteral("Numerazione.ini")),
                             QStringLiteral("Ditta Emittente"), QString::fromLatin1(key));
    }
};
