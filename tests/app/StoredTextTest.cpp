#include <app/Startup.h>
#include <common/Windows1252.h>
#include <ui/EditText.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct StoredField
{
    const char* form;
    const char* field;
};

} // namespace

// A free text field of every kind of window that stores what is typed: nothing the code page
// lacks gets in, by typing or by pasting, whatever the field's own filter lets through.
TEST(StoredText, NoFieldTakesACharacterTheCodePageLacks)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    const StoredField fields[] = {
        {"frmClienti", "txtCognome"},        // registry card, free text
        {"frmFattureXML", "txtCausale"},     // invoice, free text
        {"frmPreventivi", "txtDesc01"},      // quote row, row text
        {"frmCarichi", "txtFornitore"},      // movement card, no filter of its own
        {"frmScadenzario", "txtPagatore"},   // deadline card, no filter of its own
    };
    const QString foreign = QStringLiteral("Łukasz ő ≥");
    for (const StoredField& stored : fields) {
        SCOPED_TRACE(std::string(stored.form) + "." + stored.field);
        QWidget* form = Forms::find(QString::fromLatin1(stored.form));
        ASSERT_NE(form, nullptr);
        QWidget* edit = Child(*form, QString::fromLatin1(stored.field));
        ASSERT_NE(edit, nullptr);

        SetEditText(edit, QString());
        Type(edit, foreign);
        EXPECT_EQ(EditText(edit), QStringLiteral("ukasz  "));

        // A paste holding such a character is refused whole; one without is taken.
        SetEditText(edit, QString());
        QGuiApplication::clipboard()->setText(foreign);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(EditText(edit), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("Lukasz"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(EditText(edit), QStringLiteral("Lukasz"));
    }
    DestroyForms();
}
