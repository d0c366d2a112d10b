#include "DesktopWalks.h"
#include "Editors.h"

#include <einvoice/InvoiceRecord.h>
#include <einvoice/XmlFixtures.h>

#include <common/IniFile.h>
#include <common/VatRates.h>

#include <functional>
#include <vector>

// The values a card or a row starts with, and the value a refusal points at, under a fast typist
// on the desktop: a real click into the field, left or right of the value, and the number typed
// at once replaces it.

namespace {

struct Typed
{
    const char* field;
    const char* starting; // what the program writes there
    const char* typed;
    const char* left; // the field once the user has left it
};

struct StartingCase
{
    const char* name;
    std::function<QWidget*()> open;
    std::function<void(QWidget&)> start; // writes the starting values again
    std::vector<Typed> fields;
};

void New(QWidget& window)
{
    Click(window, QStringLiteral("cmdNuovo"));
}

QWidget* OpenSchedule()
{
    auto* card = Register<TfrmScadenzario>("frmScadenzario");
    ShowOnDesktop(*card);
    Child<QLineEdit>(*card, QStringLiteral("txtAnno"))->setText(QStringLiteral("2026"));
    Click(*card, QStringLiteral("btnApri"));
    return card;
}

// A new invoice with a row of a price alone and a row of a quantity alone, whose total the user
// has the program compute: the quantity 1,00 and the price 0,00 it writes are starting values.
QWidget* OpenInvoiceRows()
{
    auto* editor = Register<TfrmFattureXML>("frmFattureXML");
    ShowOnDesktop(*editor);
    New(*editor);
    editor->btnSezioneBluClick(3);
    return editor;
}

void ComputeRowPresets(QWidget& editor)
{
    Fill(editor, {{"txtQuant01", ""},
                  {"txtDescBene01", "Revisione"},
                  {"txtPrezzoUni01", "50,00"},
                  {"txtQuant02", "2"},
                  {"txtDescBene02", "Olio"},
                  {"txtPrezzoUni02", ""}});
    Click(editor, QStringLiteral("btnCalcolaTotFattura"));
}

const std::vector<StartingCase>& StartingCases()
{
    static const std::vector<StartingCase> cases{
        {"article", [] { return OpenCard<TfrmMagazzino>("frmMagazzino", {}); }, New,
         {{"txtPrezzo", "0,00", "15", "15,00"}, {"txtGiacenza", "0", "2", "2"}}},
        {"load", [] { return OpenMovementCard(MovementKind::Load); }, New,
         {{"txtQuant", "0", "11", "11"}, {"txtCostoUni", "0,00", "12,5", "12,50"}}},
        {"unload", [] { return OpenMovementCard(MovementKind::Unload); }, New,
         {{"txtQuant", "0", "11", "11"}, {"txtCostoUni", "0,00", "12,5", "12,50"}}},
        {"deadline", OpenSchedule, New, {{"txtCosto", "0,00", "150", "150,00"}}},
        {"invoice rows", OpenInvoiceRows, ComputeRowPresets,
         {{"txtQuant01", "1,00", "4", "4,00"}, {"txtPrezzoUni02", "0,00", "7,5", "7,50"}}},
    };
    return cases;
}

} // namespace

// Each starting value is clicked left of it and, written afresh, right of it; the number typed
// at once is the number the field keeps ("15" over "0,00" is 15,00, not 150,00 or 0,0015).
TEST(TypedOver, ANumberTypedAfterAClickReplacesTheStartingValue)
{
    for (const StartingCase& c : StartingCases()) {
        SCOPED_TRACE(c.name);
        RealDesk desk;
        QWidget* window = c.open();
        for (const TextEnd end : {TextEnd::Before, TextEnd::After}) {
            c.start(*window);
            for (const Typed& t : c.fields) {
                SCOPED_TRACE(std::string(t.field) + (end == TextEnd::Before ? " clicked before" : " clicked after"));
                auto* edit = Child<QLineEdit>(*window, QString::fromLatin1(t.field));
                ASSERT_EQ(edit->text(), QString::fromUtf8(t.starting));
                ClickIntoEdit(edit, end);
                ASSERT_TRUE(edit->hasFocus());
                TypeAtFocus(QString::fromUtf8(t.typed));
                QTest::keyClick(edit, Qt::Key_Tab);
                EXPECT_EQ(edit->text(), QString::fromUtf8(t.left));
            }
        }
        window->hide();
    }
}

// A refusal that gives a field the focus selects its value: the correction typed at once, or
// after a click into the field, replaces it. The quantity of a load whose total is too long for
// the archive, and the send number of an invoice, refused by the data check after the user
// shortened it.
TEST(TypedOver, TheCorrectionOfAValueRefusedReplacesIt)
{
    RealDesk desk;
    KeyboardAnswers answers;
    QWidget* card = OpenMovementCard(MovementKind::Load);
    Fill(*card, {{"txtCostoUni", "99999999999999"}, {"txtQuant", "100"}});
    RealClick(Child<QWidget>(*card, QStringLiteral("cmdSalva")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.texts.size() == 1; }, 5000));
    WaitActive(*card);
    // The total is worked out: the refusal leads to the quantity it comes from.
    auto* quantity = Child<QLineEdit>(*card, QStringLiteral("txtQuant"));
    ASSERT_EQ(QApplication::focusWidget(), quantity);
    TypeAtFocus(QStringLiteral("5"));
    EXPECT_EQ(quantity->text(), QStringLiteral("5"));
    card->hide();

    // The invoice as stored, its send number preset from its number and shortened by the user.
    IniFile::write(InvoiceSettingsFilePath(), VatRatesSection, VatRateKey(2), TestRates().at(2));
    InvoiceFile().append(CompleteInvoice().toRecord().bytes());
    auto* editor = Register<TfrmFattureXML>("frmFattureXML");
    ShowOnDesktop(*editor);
    editor->cmdPrimoClick();
    editor->btnSezioneBluClick(5);
    auto* sendNumber = Child<QLineEdit>(*editor, QStringLiteral("txtProgressivo"));
    ClickIntoEdit(sendNumber, TextEnd::After);
    TypeAtFocus(QStringLiteral("0000"));
    EXPECT_EQ(sendNumber->text(), QStringLiteral("0000"));
    answers.texts.clear();
    RealClick(Child<QWidget>(*editor, QStringLiteral("btnControlloDati")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.texts.size() == 1; }, 5000));
    EXPECT_TRUE(answers.texts.front().contains(QStringLiteral("Progressivo invio"))) << answers.texts.front().toStdString();
    WaitActive(*editor);
    ASSERT_EQ(QApplication::focusWidget(), sendNumber);
    ClickIntoEdit(sendNumber, TextEnd::After);
    TypeAtFocus(QStringLiteral("00002"));
    EXPECT_EQ(sendNumber->text(), QStringLiteral("00002"));
    editor->hide();
}

// A computed value too long for its field leads, once its box is closed, to the typed number it
// comes from, selected: the article's value to its stock, and the stock dialog's total to the
// quantity. The figure typed at once replaces it.
TEST(TypedOver, TheCorrectionOfAComputedValueGoesWhereItComesFrom)
{
    RealDesk desk;
    KeyboardAnswers answers;
    QWidget* card = OpenCard<TfrmMagazzino>("frmMagazzino", {{"txtCodice", "A1"}});
    Fill(*card, {{"txtCosto", "999999999999"}, {"txtGiacenza", "9999"}});
    RealClick(Child<QWidget>(*card, QStringLiteral("btnValore")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.texts.size() == 1; }, 5000));
    EXPECT_TRUE(answers.texts.back().contains(QStringLiteral("\"Giacenza\""))) << answers.texts.back().toStdString();
    WaitActive(*card);
    auto* stock = Child<QLineEdit>(*card, QStringLiteral("txtGiacenza"));
    ASSERT_EQ(QApplication::focusWidget(), stock);
    TypeAtFocus(QStringLiteral("2"));
    EXPECT_EQ(stock->text(), QStringLiteral("2"));

    Fill(*card, {{"txtGiacenza", "999999999999999"}});
    QString typed;
    ModalAction adjust([&](QWidget& dialog) {
        auto* quantity = Child<QLineEdit>(dialog, QStringLiteral("txtAggiunta"));
        ClickIntoEdit(quantity, TextEnd::After);
        TypeAtFocus(QStringLiteral("1"));
        RealClick(Child<QWidget>(dialog, QStringLiteral("btnTotale")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.texts.size() == 2; }, 5000));
        WaitActive(dialog);
        if (QApplication::focusWidget() == quantity) {
            TypeAtFocus(QStringLiteral("5"));
            typed = quantity->text();
        }
        RealClick(Child<QWidget>(dialog, QStringLiteral("btnChiudi")));
    });
    RealClick(Child<QWidget>(*card, QStringLiteral("btnAggiungi")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return adjust.done(); }, 5000));
    EXPECT_TRUE(answers.texts.back().contains(QStringLiteral("\"Quantità\""))) << answers.texts.back().toStdString();
    EXPECT_EQ(typed, QStringLiteral("5"));
    card->hide();
}
