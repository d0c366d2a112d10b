#include "DesktopWalks.h"
#include "Editors.h"

#include <ui/LineList.h>
#include <ui/ListWindow.h>

#include <support/PdfText.h>

namespace {

// The row amounts and totals of the invoice on screen.
QStringList InvoiceAmounts(const QWidget& editor)
{
    QStringList amounts;
    for (const char* name : {"txtImponibile01", "txtPrezzoTot01", "lblAllImponibile", "lblAllImposta", "lblTotFattura"})
        amounts << EditText(Child<QWidget>(editor, QString::fromLatin1(name)));
    return amounts;
}

} // namespace

// Neither the user moving into a rate nor the window getting its activation back after the print
// dialog or the search window makes the row's gross amount or the total stale.
TEST(FocusRules, ARateWithTheCaretKeepsTheAmountsThroughPrintAndReload)
{
    RealDesk desk;
    QWidget* window = EditorNamed("invoices").open(); // ready for Save
    auto* editor = static_cast<TfrmFattureXML*>(window);
    auto* rate = Child<QComboBox>(*editor, QStringLiteral("txtPercIva01"));
    rate->setCurrentIndex(0);
    {
        KeyboardAnswers answers;
        Click(*editor, QStringLiteral("cmdSalva"));
        WaitActive(*editor);
    }
    const QStringList stored = InvoiceAmounts(*editor);
    ASSERT_NE(stored.last(), QStringLiteral("---"));

    editor->ShowSection(3);
    rate->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(InvoiceAmounts(*editor), stored) << "the user moved into the rate";
    Click(*editor, QStringLiteral("btnCalcolaTotFattura"));
    ASSERT_EQ(InvoiceAmounts(*editor), stored);

    KeyboardAnswers answers; // the print dialog
    ModalAction print([](QWidget& dialog) { Click(dialog, QStringLiteral("btnStampa")); });
    Click(*editor, QStringLiteral("cmdStampa"));
    WaitActive(*editor);
    EXPECT_TRUE(print.done());
    EXPECT_EQ(QApplication::focusWidget(), rate);
    EXPECT_EQ(InvoiceAmounts(*editor), stored);
    if (const auto pdf = PdfText(desk.desktop.printFile)) {
        EXPECT_TRUE(pdf->contains(stored.last())) << pdf->toStdString();
        EXPECT_FALSE(pdf->contains(QStringLiteral("---"))) << pdf->toStdString();
    }
    QFile::remove(desk.desktop.printFile);

    ModalAction reload([](QWidget& dialog) {
        auto& search = static_cast<ListWindow&>(dialog);
        search.btnCercaClick();
        search.lstRecords()->setCurrentRow(0);
        search.lstRecordsDblClick();
    });
    Click(*editor, QStringLiteral("cmdTrova"));
    WaitActive(*editor);
    EXPECT_TRUE(reload.done());
    EXPECT_EQ(QApplication::focusWidget(), rate);
    EXPECT_EQ(InvoiceAmounts(*editor), stored);
}

// A number being typed keeps its text while a picker is open; leaving it applies the number
// rule, and so does the program moving the focus elsewhere while the window was away.
TEST(FocusRules, ANumberBeingTypedIsTidiedOnlyWhenLeft)
{
    RealDesk desk;
    QWidget* quote = EditorNamed("quotes").open();
    auto* quantity = Child<QLineEdit>(*quote, QStringLiteral("txtQuant01"));
    const auto typeQuantity = [&] {
        quantity->setFocus(Qt::MouseFocusReason);
        quantity->selectAll();
        TypeAtFocus(QStringLiteral("2,50"));
    };
    typeQuantity();

    ModalAction closePicker([](QWidget& picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
    Click(*quote, QStringLiteral("impMag01"));
    WaitActive(*quote);
    EXPECT_TRUE(closePicker.done());
    EXPECT_EQ(QApplication::focusWidget(), quantity);
    EXPECT_EQ(quantity->text(), QStringLiteral("2,50"));

    QTest::keyClick(quantity, Qt::Key_Tab);
    EXPECT_EQ(quantity->text(), QStringLiteral("2,5"));

    typeQuantity();
    QWidget* customer = Child<QWidget>(*quote, QStringLiteral("txtCliente"));
    ModalAction moveAndClose([&](QWidget& picker) {
        customer->setFocus(Qt::OtherFocusReason); // the program moves the focus while the picker is up
        QTest::keyClick(&picker, Qt::Key_Escape);
    });
    Click(*quote, QStringLiteral("impMag01"));
    WaitActive(*quote);
    EXPECT_TRUE(moveAndClose.done());
    EXPECT_EQ(QApplication::focusWidget(), customer);
    EXPECT_EQ(quantity->text(), QStringLiteral("2,5"));
}

// The DDT's "Dati trasporto" ends the customer's fields: Tab from the reference reaches it and
// Space opens its dialog, with the focus in the dialog's first field; Esc leaves it.
TEST(FocusRules, TabReachesTheDdtTransportButtonAndSpaceOpensItsDialog)
{
    RealDesk desk;
    QWidget* ddt = EditorNamed("ddt").open();
    auto* reference = Child<QLineEdit>(*ddt, QStringLiteral("txtRiferimenti"));
    ClickIntoEdit(reference, TextEnd::After);
    ASSERT_EQ(QApplication::focusWidget(), reference);
    QTest::keyClick(reference, Qt::Key_Tab);
    QWidget* transport = Child<QWidget>(*ddt, QStringLiteral("cmdDatiTrasporto"));
    ASSERT_EQ(QApplication::focusWidget(), transport);

    QString opened, focused;
    ModalAction leave([&](QWidget& dialog) {
        opened = dialog.windowTitle();
        if (const QWidget* focus = QApplication::focusWidget()) focused = focus->objectName();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::keyClick(transport, Qt::Key_Space);
    WaitActive(*ddt);
    EXPECT_TRUE(leave.done());
    EXPECT_EQ(opened, QStringLiteral(" Dati trasporto"));
    EXPECT_EQ(focused, QStringLiteral("txtVettore"));
    EXPECT_EQ(QApplication::focusWidget(), transport);
}
