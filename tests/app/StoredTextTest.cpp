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

// The euro sign is typed and pasted into the registries' free text and the document rows, never
// into the electronic invoice's text fields: its free text keeps "€" out with "&" and "/".
TEST(StoredText, TheEuroSignStaysOutOfTheInvoiceOnly)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    struct Case
    {
        StoredField stored;
        bool taken;
    };
    const Case cases[] = {
        {{"frmClienti", "txtCognome"}, true},                   // registry, free text
        {{"frmClienti", "txtDitta"}, true},                     // registry, company name
        {{"frmPreventivi", "txtDesc01"}, true},                 // quote row
        {{"frmDDT", "txtDesc01"}, true},                        // DDT row
        {{"frmFattureXML", "txtCausale"}, false},               // invoice, free text
        {{"frmFattureXML", "txtDenominazioneCliente"}, false},  // invoice, company name
        {{"frmFattureXML", "txtDescBene01"}, false},            // invoice row description
        {{"frmFattureXML", "RepRife01"}, false},                // VAT summary, legal reference
    };
    const QString euro = QStringLiteral("5 €");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored.form) + "." + c.stored.field);
        QWidget* form = Forms::find(QString::fromLatin1(c.stored.form));
        ASSERT_NE(form, nullptr);
        QWidget* edit = Child(*form, QString::fromLatin1(c.stored.field));
        ASSERT_NE(edit, nullptr);
        const QString expected = c.taken ? euro : QStringLiteral("5 ");

        SetEditText(edit, QString());
        Type(edit, euro);
        EXPECT_EQ(EditText(edit), expected) << "typed";

        SetEditText(edit, QString());
        QGuiApplication::clipboard()->setText(euro);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(EditText(edit), expected) << "pasted";
    }
    DestroyForms();
}
