#include "DesktopWalks.h"
#include "Editors.h"

#include <einvoice/InvoiceModel.h>
#include <einvoice/XmlFixtures.h>

#include <common/IniFile.h>
#include <common/VatRates.h>

// A desktop user trusts the editing keys without looking: a click inside the quantity "3,00" of
// a stored invoice's row, End, four Backspaces and "5" make the quantity 5,00, shown and stored
// (not 500,00, as when End did nothing and the Backspaces took "3," before the caret).
namespace {

// The invoice editor on screen showing a stored invoice's rows, where the second row's quantity
// is "3,00".
TfrmFattureXML* ShowStoredInvoiceRows()
{
    IniFile::write(InvoiceSettingsFilePath(), VatRatesSection, VatRateKey(2), TestRates().at(2));
    InvoiceFile().append(CompleteInvoice().toRecord().bytes());
    auto* editor = Register<TfrmFattureXML>("frmFattureXML");
    ShowOnDesktop(*editor);
    editor->cmdPrimoClick();
    editor->btnSezioneBluClick(3);
    return editor;
}

} // namespace

TEST(EditingKeys, EndAndBackspacesRetypeAnInvoiceQuantity)
{
    RealDesk desk;
    KeyboardAnswers answers;
    auto* editor = ShowStoredInvoiceRows();
    auto* quantity = Child<QLineEdit>(*editor, QStringLiteral("txtQuant02"));
    ASSERT_EQ(quantity->text(), QStringLiteral("3,00"));
    ClickIntoText(quantity, 2);
    ASSERT_TRUE(quantity->hasFocus());
    ASSERT_EQ(quantity->cursorPosition(), 2);
    QTest::keyClick(quantity, Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(quantity, Qt::Key_Backspace);
    TypeAtFocus(QStringLiteral("5"));
    QTest::keyClick(quantity, Qt::Key_Tab);
    EXPECT_EQ(quantity->text(), QStringLiteral("5,00"));

    RealClick(Child<QWidget>(*editor, QStringLiteral("cmdSalva")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.texts.isEmpty(); }, 5000));
    EXPECT_EQ(answers.texts.last(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    const InvoiceModel stored = InvoiceModel::fromRecord(Record(InvoiceLayout(), InvoiceFile().read(1)));
    EXPECT_EQ(stored.row(2).text(RowColumn::Quant), QStringLiteral("5,00"));
    editor->hide();
}

// The quantity retyped as "5" shows "5,00" once left; back in it, Ctrl+Z gives "5" back, Ctrl+Z
// again the stored "3,00", and redo the same steps forward again.
TEST(EditingKeys, UndoInAQuantityLeftAndReachedAgainGoesBackThroughItsTidy)
{
    RealDesk desk;
    auto* editor = ShowStoredInvoiceRows();
    auto* quantity = Child<QLineEdit>(*editor, QStringLiteral("txtQuant02"));
    ClickIntoText(quantity, 2);
    ASSERT_TRUE(quantity->hasFocus());
    QTest::keyClick(quantity, Qt::Key_A, Qt::ControlModifier);
    TypeAtFocus(QStringLiteral("5"));
    QTest::keyClick(quantity, Qt::Key_Tab);
    ASSERT_EQ(quantity->text(), QStringLiteral("5,00"));
    ClickIntoText(quantity, 1);
    ASSERT_TRUE(quantity->hasFocus());
    const QKeyCombination undo(Qt::CTRL | Qt::Key_Z);
    const QKeyCombination redo = QKeySequence::keyBindings(QKeySequence::Redo).value(0)[0];
    QStringList texts;
    for (const QKeyCombination key : {undo, undo, redo, redo}) {
        QTest::keyClick(quantity, key.key(), key.keyboardModifiers());
        texts << quantity->text();
    }
    EXPECT_EQ(texts, QStringList({QStringLiteral("5"), QStringLiteral("3,00"), QStringLiteral("5"),
                                  QStringLiteral("5,00")}));
    editor->hide();
}
