#include <ui/DecimalField.h>
#include <ui/EditText.h>
#include <ui/FirstNumberDialog.h>
#include <ui/KeyFilters.h>
#include <ui/ProposedValue.h>

#include "FakePlatform.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <common/AppContext.h>
#include <common/IniFile.h>

#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString settingsPath()
{
    return AppContext::filePath(QStringLiteral("Numeri.ini"));
}

FirstNumberSetup numbering()
{
    return {QStringLiteral(" Numerazione"),
            Glyph::Quote,
            QStringLiteral("imgIstruzioni"),
            {QStringLiteral("Istruzioni")},
            false,
            {{QStringLiteral("prove"), settingsPath, QStringLiteral("Numerazione Prove"),
              QStringLiteral("Inizio")}},
            QStringLiteral("Non salvato.")};
}

// A click that gives the field its focus, before the number it shows.
void ClickBefore(QLineEdit* edit)
{
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
}

void ClickAfter(QLineEdit* edit)
{
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
}

// An amount field that holds "0,00" and the field before it, whose Enter leads to the amount.
struct AmountForm
{
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    QLineEdit* amount = new QLineEdit(&window);
    QLineEdit* after = new QLineEdit(&window);
    explicit AmountForm(bool proposed)
    {
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit* edit : {before, amount, after})
            layout->addWidget(edit);
        InstallKeyFilter(before, KeyFilterKind::FreeText, amount);
        DecimalField::install(amount, DecimalRule::normalize(4, "0,00"));
        KeyFilter::of(amount).setTypingLimit(7);
        ShowActive(window);
        before->setFocus();
        if (proposed)
            ProposeValue(amount, "0,00");
        else
            LoadEditText(amount, "0,00"); // as a record is loaded
    }
};

} // namespace

// The amount is reached in each way a user reaches a field and "15" typed at once: a value the
// program proposed is replaced whole, whatever the way; a value loaded from a record is an
// ordinary edit, where the caret goes where the click put it.
TEST(ProposedValue, TheFirstKeyReplacesAProposedValueHoweverTheFieldIsReached)
{
    struct Case
    {
        const char* how;
        std::function<void(AmountForm&)> reach;
        const char* loaded; // the text typed over a loaded value gives
    };
    const Case cases[] = {
        {"the window giving it the focus", [](AmountForm& f) { f.amount->setFocus(); }, "0,0015"},
        {"Tab", [](AmountForm& f) { QTest::keyClick(f.before, Qt::Key_Tab); }, "15"},
        {"Enter", [](AmountForm& f) { QTest::keyClick(f.before, Qt::Key_Return); }, "15"},
        {"a click before the value", [](AmountForm& f) { ClickBefore(f.amount); }, "150,00"},
        {"a click after the value", [](AmountForm& f) { ClickAfter(f.amount); }, "0,0015"},
        {"a click into it when it has the focus",
         [](AmountForm& f) {
             f.amount->setFocus();
             ClickBefore(f.amount);
         },
         "150,00"},
        {"a double click into it",
         [](AmountForm& f) {
             ClickBefore(f.amount);
             QTest::mouseDClick(f.amount, Qt::LeftButton, {}, QPoint(2, f.amount->height() / 2));
         },
         "15,00"}, // the word clicked
        {"a box closing over its window",
         [](AmountForm& f) {
             f.amount->setFocus();
             f.amount->setCursorPosition(0);
             QWidget box;
             ShowActive(box);
             ShowActive(f.window);
         },
         "150,00"},
    };
    for (const bool proposed : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.how) + (proposed ? ", proposed" : ", loaded"));
            AmountForm form(proposed);
            c.reach(form);
            ASSERT_TRUE(form.amount->hasFocus());
            Type(form.amount, "15");
            EXPECT_EQ(form.amount->text(), proposed ? "15" : c.loaded);
        }
}

// Delete, Backspace and a paste replace a proposed value whole too; a refused key leaves it
// proposed.
TEST(ProposedValue, DeletingOrPastingReplacesItWhole)
{
    struct Case
    {
        const char* how;
        std::function<void(QLineEdit*)> act;
        const char* expected;
    };
    const Case cases[] = {
        {"Delete", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Delete); }, ""},
        {"Backspace", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Backspace); }, ""},
        {"Ctrl+V",
         [](QLineEdit* e) {
             QGuiApplication::clipboard()->setText("7,5");
             QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         },
         "7,5"},
        {"a letter refused, then a digit",
         [](QLineEdit* e) {
             Type(e, "x");
             Type(e, "8");
         },
         "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AmountForm form(true);
        ClickAfter(form.amount);
        c.act(form.amount);
        EXPECT_EQ(form.amount->text(), c.expected);
    }
}

// Once the user has edited the field, or moved its caret with a key, or dragged a selection, or
// the program wrote it otherwise, it is an ordinary edit: a click places the caret.
TEST(ProposedValue, AnEditOrAnotherWriteEndsTheProposal)
{
    struct Case
    {
        const char* how;
        std::function<void(AmountForm&)> end;
        const char* expected; // "9" typed after a click before the text
    };
    const Case cases[] = {
        {"a key typed", [](AmountForm& f) { Type(f.amount, "5"); }, "95"},
        {"the caret moved with a key", [](AmountForm& f) { QTest::keyClick(f.amount, Qt::Key_Left); }, "90,00"},
        {"a selection dragged",
         [](AmountForm& f) {
             QTest::mousePress(f.amount, Qt::LeftButton, {}, QPoint(2, f.amount->height() / 2));
             QMouseEvent move(QEvent::MouseMove, QPointF(f.amount->width() - 3, f.amount->height() / 2),
                              f.amount->mapToGlobal(QPointF(f.amount->width() - 3, f.amount->height() / 2)),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(f.amount, &move);
             QTest::mouseRelease(f.amount, Qt::LeftButton, {}, QPoint(f.amount->width() - 3, f.amount->height() / 2));
             EXPECT_EQ(f.amount->selectedText(), "0,00"); // the user's selection stays
         },
         "90,00"},
        {"the same text loaded", [](AmountForm& f) { LoadEditText(f.amount, "0,00"); }, "90,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AmountForm form(true);
        ClickAfter(form.amount);
        c.end(form);
        ClickBefore(form.amount);
        Type(form.amount, "9");
        EXPECT_EQ(form.amount->text(), c.expected);
    }
}

// Whatever the program writes into a field is proposed, by whichever way it writes it; only a load
// is not, also one of the very text proposed. "2" typed at once after a click left or right of
// the value, or after Tab, replaces a proposed value whole.
TEST(ProposedValue, EveryWriteOfTheProgramIsProposedAndOnlyALoadIsNot)
{
    // The field "2" is typed into, written by the program in one way.
    struct Form
    {
        QWidget window;
        QLineEdit* before = new QLineEdit(&window);
        QComboBox* combo = new QComboBox(&window);
        QInputDialog* dialog = new QInputDialog(&window);
        QLineEdit* amount = new QLineEdit(&window);
        Form()
        {
            auto* layout = new QVBoxLayout(&window);
            combo->setEditable(true);
            combo->setCompleter(nullptr);
            combo->addItems({"Bonifico", "Contanti"});
            for (QWidget* component : {static_cast<QWidget*>(before), static_cast<QWidget*>(combo),
                                       static_cast<QWidget*>(amount)})
                layout->addWidget(component);
            InstallKeyFilter(before, KeyFilterKind::FreeText);
            DecimalField::install(amount, DecimalRule::normalize(2, "0,00"));
            ShowActive(window);
            before->setFocus();
        }
    };
    struct Way
    {
        const char* how;
        std::function<QLineEdit*(Form&)> write; // the field written
        bool proposed;
    };
    const Way ways[] = {
        {"a starting value", [](Form& f) { ProposeStartingValue(f.amount, "0,00"); return f.amount; }, true},
        {"a calculation",
         [](Form& f) {
             f.amount->setText("7,00");
             return f.amount;
         },
         true},
        {"the program's write over a loaded value",
         [](Form& f) {
             LoadEditText(f.amount, "5,00");
             SetEditText(f.amount, "6,00");
             return f.amount;
         },
         true},
        {"an exit fallback",
         [](Form& f) {
             LoadEditText(f.amount, "15,00");
             f.amount->setFocus();
             f.amount->selectAll();
             QTest::keyClick(f.amount, Qt::Key_Delete);
             f.before->setFocus(); // emptied and left: the rule writes its zero
             EXPECT_EQ(f.amount->text(), "0,00");
             return f.amount;
         },
         true},
        {"a tidy of the user's text",
         [](Form& f) {
             f.amount->setFocus();
             Type(f.amount, "3");
             f.before->setFocus();
             EXPECT_EQ(f.amount->text(), "3,00");
             return f.amount;
         },
         false},
        {"a tidy of a proposed value",
         [](Form& f) {
             ProposeValue(f.amount, "4");
             f.amount->setFocus();
             f.before->setFocus();
             EXPECT_EQ(f.amount->text(), "4,00");
             return f.amount;
         },
         true},
        {"a combo's text",
         [](Form& f) {
             f.combo->setCurrentIndex(1);
             return f.combo->lineEdit();
         },
         true},
        {"an input dialog's preset",
         [](Form& f) {
             f.dialog->setTextValue("1");
             ShowActive(*f.dialog);
             return f.dialog->findChild<QLineEdit*>();
         },
         true},
        {"a load of the text proposed",
         [](Form& f) {
             ProposeValue(f.amount, "1,00");
             LoadEditText(f.amount, "1,00");
             return f.amount;
         },
         false},
        {"a calculation, then saved",
         [](Form& f) {
             f.amount->setText("7,00");
             SettleProposedValues(&f.window); // as Save does once the card is stored
             return f.amount;
         },
         false},
        {"a combo's text, then saved",
         [](Form& f) {
             f.combo->setCurrentIndex(1);
             SettleProposedValues(&f.window);
             return f.combo->lineEdit();
         },
         false},
        {"a value no record stores, then saved",
         [](Form& f) {
             KeepProposedThroughStore(f.amount);
             f.amount->setText("7,00");
             SettleProposedValues(&f.window);
             return f.amount;
         },
         true},
    };
    struct Reach
    {
        const char* how;
        std::function<void(QLineEdit*)> reach;
        QString (*typedOverLoaded)(const QString&);
    };
    const Reach reaches[] = {
        {"a click left", ClickBefore, [](const QString& text) { return "2" + text; }},
        {"a click right", ClickAfter, [](const QString& text) { return text + "2"; }},
        {"Tab",
         [](QLineEdit* edit) {
             QWidget* field = qobject_cast<QComboBox*>(edit->parentWidget()) ? edit->parentWidget() : edit;
             QWidget* previous = field->previousInFocusChain();
             while (!previous->isVisible() || !(previous->focusPolicy() & Qt::TabFocus) || previous == edit)
                 previous = previous->previousInFocusChain();
             previous->setFocus();
             QTest::keyClick(previous, Qt::Key_Tab);
         },
         [](const QString&) { return QStringLiteral("2"); }}, // Tab selects the whole text anyway
    };
    for (const Way& way : ways)
        for (const Reach& reach : reaches) {
            SCOPED_TRACE(std::string(way.how) + ", then " + reach.how);
            Form form;
            QLineEdit* field = way.write(form);
            ASSERT_TRUE(field);
            if (!field->hasFocus()) {
                EXPECT_FALSE(field->hasSelectedText()) << "unfocused, no selection shows";
            }
            const QString before = field->text();
            reach.reach(field);
            // A combo takes the focus for its edit, and hands the keys on to it.
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused == field || focused == field->parentWidget());
            Type(focused, "2");
            EXPECT_EQ(field->text(), way.proposed ? QStringLiteral("2") : reach.typedOverLoaded(before));
        }
}

// A refusal that points at a field selects its value: the correction typed at once replaces it,
// also after a click into it.
TEST(ProposedValue, AFieldARefusalFocusesIsTypedOver)
{
    AmountForm form(false);
    SetEditText(form.amount, "99999999999,99");
    FocusRefused(form.amount);
    ASSERT_TRUE(form.amount->hasFocus());
    ClickAfter(form.amount);
    Type(form.amount, "1");
    EXPECT_EQ(form.amount->text(), "1");
}

// The first number shown is the one proposed: the number the user types as the window opens, or
// after a click into it, replaces it, and that is the number stored ("007" typed over "1" is 7).
TEST(FirstNumberDialog, ANumberTypedAtOnceReplacesTheOneShown)
{
    struct Case
    {
        const char* how;
        const char* stored; // before; "" for none
        std::function<void(QLineEdit*)> reach;
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"as the window opens", "", nullptr, "007", "7"},
        {"as the window opens, over a number stored", "7", nullptr, "100", "100"},
        {"after a click that gives the focus", "7", ClickBefore, "100", "100"},
        {"after a click into it as it has the focus", "7",
         [](QLineEdit* start) {
             start->setFocus();
             ClickBefore(start);
         },
         "100", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        FakePlatform fake;
        TestFolder folder;
        if (*c.stored)
            IniFile::write(settingsPath(), QStringLiteral("Numerazione Prove"), QStringLiteral("Inizio"),
                           QString::fromLatin1(c.stored));
        FirstNumberDialog dialog(numbering());
        dialog.setRoutingToken(QStringLiteral("prove"));
        fake.modalHandlers.push_back([&](QDialog&) {
            QLineEdit* start = dialog.txtInizio();
            ASSERT_EQ(QApplication::focusWidget(), start);
            if (c.reach) {
                dialog.findChild<QWidget*>(QStringLiteral("btnApplica"))->setFocus(Qt::OtherFocusReason);
                c.reach(start);
                ASSERT_TRUE(start->hasFocus());
            }
            Type(QApplication::focusWidget(), QString::fromLatin1(c.typed));
            Click(dialog, QStringLiteral("btnApplica"));
        });
        dialog.showModal();
        EXPECT_EQ(
            IniFile::read(settingsPath(), QStringLiteral("Numerazione Prove"), QStringLiteral("Inizio")),
            QString::fromLatin1(c.written));
    }
}
