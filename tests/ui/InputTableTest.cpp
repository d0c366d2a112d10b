/*
 * Builds small windows of line edits, installs an input table on them and drives them with
 * simulated keys, checking where Enter sends the focus and what text the fields keep. Both tests
 * name the fields first, since the table's rows refer to them by those names.
 */
#include <ui/InputTable.h>

#include "UiTest.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct ChainForm
{
    QWidget window;
    ChainForm(const QStringList& names)
    {
        auto* layout = new QVBoxLayout(&window);
        for (const QString& name : names) {
            auto* edit = new QLineEdit(&window);
            // The object name is what edit() searches by; the window owns the edit and deletes it.
            edit->setObjectName(name);
            layout->addWidget(edit);
        }
        // Key clicks go to the focused widget, so the window must be active before a test sets
        // focus.
        ShowActive(window);
    }
    QLineEdit* edit(const char* name) const { return window.findChild<QLineEdit*>(name); }
};

} // namespace

TEST(InputTable, EnterFollowsTheTableAndTheRowsFilterAndTidy)
{
    ChainForm form({"txtCognome", "txtCap", "txtProv", "txtNote"});
    InstallInputTable(&form.window, {
                                        {"txtCognome", KeyFilterKind::FreeText, "txtCap"},
                                        {"txtCap", KeyFilterKind::Digit, "txtProv"},
                                        {"txtProv", KeyFilterKind::FreeText, "txtCognome", Tidy::TrimUpper, Tidy::TrimUpper},
                                        {"txtNote", KeyFilterKind::Digit}, // no target: Enter is dropped
                                    });
    form.edit("txtCognome")->setFocus();
    const char* visited[] = {"txtCap", "txtProv", "txtCognome"};
    // Starting in txtCognome, three Returns visit txtCap, txtProv and txtCognome again; each key
    // goes to wherever the previous one led.
    for (const char* name : visited) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), form.edit(name)) << name;
    }
    form.edit("txtNote")->setFocus();
    QTest::keyClick(form.edit("txtNote"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.edit("txtNote"));

    // The digit filter drops the letter, so "2a0" leaves "20".
    Type(form.edit("txtCap"), "2a0");
    EXPECT_EQ(form.edit("txtCap")->text(), "20");
    Type(form.edit("txtProv"), "mi");
    EXPECT_EQ(form.edit("txtProv")->text(), "MI");
}

TEST(InputTable, ChainRowsCloseTheRingAndUnknownNamesFailLoudly)
{
    ChainForm form({"txtA", "txtB", "txtC"});
    InstallInputTable(&form.window, ChainRows({"txtA", "txtB", "txtC"}));
    // Starting at the last name, one Enter shows the wrap to the first; this is the keypad key,
    // unlike Key_Return above.
    form.edit("txtC")->setFocus();
    QTest::keyClick(form.edit("txtC"), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), form.edit("txtA"));

    // First a known field with an unknown target, then an unknown field.
    EXPECT_THROW(InstallInputTable(&form.window, {{"txtA", KeyFilterKind::None, "txtMissing"}}), std::logic_error);
    EXPECT_THROW(InstallInputTable(&form.window, {{"txtMissing"}}), std::logic_error);
}
