// A yes/no flag stored as something other than "Sì" or "No" (by an import, another program, an
// upper-case answer) is the record's own: its box shows empty, whatever the record shown before
// held, and the record goes back to the archive as it was as long as nobody changes the box.
#include "../einvoice/XmlFixtures.h"
#include "CardRecords.h"

#include <app/Startup.h>
#include <einvoice/FattureXML.h>
#include <ui/CardEditor.h>
#include <ui/CardWindow.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QAbstractButton>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

Record withFlags(Record record, const QString& text)
{
    for (int i = 0; i < record.layout().fieldCount(); ++i)
        if (record.layout().field(i).kind == FieldKind::Flag) record.setText(i, text);
    return record;
}

// The controls of the window's flags: its bound check boxes, and the invoice's pairs.
std::vector<QAbstractButton*> flagControls(QWidget* window, const CardEditor& editor)
{
    std::vector<QAbstractButton*> controls;
    for (const CardField& field : editor.config().fields)
        if (editor.config().layout->field(editor.config().layout->indexOf(field.field)).kind == FieldKind::Flag)
            controls.push_back(Child<QAbstractButton>(*window, field.component));
    if (dynamic_cast<TfrmFattureXML*>(window))
        for (const InvoiceChoiceBinding& binding : InvoiceChoiceBindings())
            controls.push_back(Child<QAbstractButton>(*window, binding.component));
    return controls;
}

struct FlagKind
{
    const char* form;
    std::function<Record(const RecordLayout&)> record; // a record the window saves
    const char* total = nullptr;                       // the document's total as saved
};

} // namespace

TEST(StoredFlags, ARecordShownAfterAFlaggedOneIsStoredBackAsItWasWhenNothingIsTouched)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    const FlagKind kinds[] = {
        {"frmClienti", RecordWith({{"Cognome", "Rossi"}, {"Nome", "Mario"}})},
        {"frmFornitori", RecordWith({{"Ditta", "Rossi srl"}})},
        {"frmCarichi", RecordWith(SavedMovement())},
        {"frmScarichi", RecordWith(SavedMovement())},
        {"frmScadenzario", RecordWith(SavedDeadline())},
        {"frmPreventivi", RecordWith(SavedDocument()), "122,00"},
        {"frmDDT", RecordWith(SavedDocument()), "122,00"},
        {"frmFattureXML", [](const RecordLayout&) { return CompleteInvoice().toRecord(); }},
    };
    const QString path = folder.file(QStringLiteral("Flags.arc"));
    for (const FlagKind& kind : kinds) {
        SCOPED_TRACE(kind.form);
        QWidget* window = ShownForm(kind.form);
        ASSERT_NE(window, nullptr);
        CardEditor& editor = CardEditorOf(window);
        const RecordLayout& layout = *editor.config().layout;

        // The record as the window itself stores it: its computed values computed.
        WriteBytes(path, kind.record(layout).bytes());
        editor.switchArchive(path);
        ASSERT_TRUE(editor.loadRecord(1));
        ASSERT_TRUE(editor.save()) << fake.lastBoxText().toStdString();
        const Record saved(layout, ReadBytes(path));
        if (kind.total) {
            EXPECT_EQ(saved.text(QStringLiteral("TotFattura")), kind.total);
        }

        for (const char* text : {"", "SI", "si", "X"}) {
            SCOPED_TRACE(std::string("flags \"") + text + '"');
            const Record flagged = withFlags(saved, QStringLiteral("Sì"));
            const Record odd = withFlags(saved, QString::fromUtf8(text));
            WriteBytes(path, flagged.bytes() + odd.bytes());
            ASSERT_TRUE(editor.loadRecord(1));
            ASSERT_TRUE(editor.loadRecord(2));
            for (const QAbstractButton* control : flagControls(window, editor))
                EXPECT_FALSE(control->isChecked()) << control->objectName().toStdString();
            ASSERT_TRUE(editor.save()) << fake.lastBoxText().toStdString();
            EXPECT_EQ(ReadBytes(path).mid(layout.size()), odd.bytes());
        }
        window->hide();
    }
    DestroyForms();
}
