#include "DesktopWalks.h"
#include "Editors.h"

#include <shell/Calendario.h>

#include <QCalendarWidget>
#include <QProcess>

namespace {

// Types `text` on the real keyboard through the X server, at once: the program takes none of
// the keys before the last is sent, as with a typist faster than the program.
void TypeAtOnce(const QString& text)
{
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                            QStringLiteral("1"), text}),
              0);
}

// Presses the keys named (X key names: "Return", "BackSpace") in the same way.
void PressAtOnce(const QStringList& keys)
{
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys), 0);
}

// Lets the program take the keys sent, the date picker they open included, until no modal window
// is left. A picker the keys left open is closed after a while, so that the test goes on.
bool PickerClosedByTheKeys()
{
    struct KeySeen : QObject
    {
        bool seen = false;
        // A key handled: pressed into a widget or taken as a shortcut (the picker's typing). A key
        // that reached only a window, or was only offered to the shortcuts, may be held back: a
        // key typed as a window gives the screen back waits there until that window has the
        // keyboard.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Shortcut ||
                (event->type() == QEvent::KeyPress && qobject_cast<QWidget*>(watched)))
                seen = true;
            return false;
        }
    } key;
    qApp->installEventFilter(&key);
    bool leftOpen = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (auto* picker = dynamic_cast<TfrmCalendario*>(QApplication::activeModalWidget())) {
            leftOpen = true;
            picker->reject();
        }
    });
    watchdog.start(6000);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return key.seen && QApplication::activeModalWidget() == nullptr; }, 15000));
    qApp->removeEventFilter(&key);
    return !leftOpen;
}

// Opens the editor named (in CardEditors()) and shows its date field, turning the invoice's
// sections until the one that holds it.
QLineEdit* OpenDateField(const char* editorName, const char* field)
{
    QWidget* editor = EditorNamed(editorName).open();
    auto* date = Child<QLineEdit>(*editor, QString::fromLatin1(field));
    if (auto* invoice = dynamic_cast<TfrmFattureXML*>(editor); invoice && !date->isVisible())
        for (int section = 1; !date->isVisible() && section <= 6; ++section)
            invoice->ShowSection(section);
    return date;
}

struct DateFieldCase
{
    const char* editor; // in CardEditors()
    const char* field;
    const char* typed;
    const char* shown;
};

} // namespace

// A click into a date field, then the date and Enter typed at once: the first key opens the date
// picker, the others are typed into it before it has the keyboard, and Enter imports the date
// typed, in every form the picker takes.
TEST(DatePickerTyping, ADateTypedAtOnceIsTheDateWritten)
{
    const DateFieldCase cases[] = {
        {"ddt", "txtData", "15/01/2025", "15/01/2025"},
        {"ddt", "txtData", "15/1/2025", "15/01/2025"},
        {"ddt", "txtData", "15012025", "15/01/2025"},
        {"ddt", "txtData", "13/12/2026", "13/12/2026"},
        {"invoices", "txtData", "15/01/2025", "15/01/2025"},
        {"invoices", "txtDataDDT", "3/2/2025", "03/02/2025"},
        {"loads", "txtData", "15/01/2025", "15/01/2025"},
        {"unloads", "txtDataDoc", "28022025", "28/02/2025"},
    };
    for (const DateFieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.field + " " + c.typed);
        RealDesk desk;
        KeyboardAnswers answers;
        QLineEdit* date = OpenDateField(c.editor, c.field);
        RealClick(date);
        ASSERT_EQ(QApplication::focusWidget(), date);
        TypeAtOnce(QString::fromLatin1(c.typed));
        PressAtOnce({QStringLiteral("Return")});
        EXPECT_TRUE(PickerClosedByTheKeys()) << "Enter imported nothing";
        EXPECT_EQ(date->text(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(u' ').toStdString();
        date->window()->hide();
    }
}

// An impossible date, then an incomplete one, typed at once: each is refused with the warning,
// nothing is written, and the picker keeps the typing for the user to mend it.
TEST(DatePickerTyping, ADateThatIsNoneIsRefusedAndCanBeMended)
{
    RealDesk desk;
    KeyboardAnswers answers;
    QWidget* editor = EditorNamed("ddt").open();
    auto* date = Child<QLineEdit>(*editor, QStringLiteral("txtData"));
    const QString before = date->text();
    ASSERT_EQ(before, QStringLiteral("12/12/2026"));

    // Waits, inside the picker, for the refusal of `typed`.
    const auto refused = [&](QWidget& picker, const char* typed, qsizetype count) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return answers.texts.size() == count && picker.isActiveWindow(); }, 5000));
        EXPECT_EQ(answers.texts.value(count - 1),
                  TypedDateWarningText().remove(u'\r')); // as the box shows it
        EXPECT_EQ(static_cast<TfrmCalendario&>(picker).typedText(), QString::fromLatin1(typed));
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(date->text(), before);
    };
    // The mending keys are typed where the picker has the keyboard once the box is gone, as the
    // other tests type after a box: the window manager now and then hands the keyboard back late.
    ModalAction mend([&](QWidget& picker) {
        refused(picker, "31/02/2025", 1);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        TypeAtFocus(QStringLiteral("01"));
        PressEnter();
        refused(picker, "31/01", 2);
        TypeAtFocus(QStringLiteral("/2025"));
        PressEnter();
    });
    RealClick(date);
    TypeAtOnce(QStringLiteral("31/02/2025"));
    PressAtOnce({QStringLiteral("Return")});
    EXPECT_TRUE(PickerClosedByTheKeys());
    EXPECT_TRUE(mend.done());
    EXPECT_EQ(date->text(), QStringLiteral("31/01/2025"));
    EXPECT_EQ(answers.texts.size(), 2);
}

// At a typist's pace the keys reach the picker once it has the keyboard: the date typed is
// imported all the same. The calendar still works as before: an arrow key moves the day chosen
// and Enter imports it.
TEST(DatePickerTyping, TheShownPickerTakesTheDateTypedAndTheCalendarsChoice)
{
    RealDesk desk;
    KeyboardAnswers answers;
    QWidget* editor = EditorNamed("ddt").open();
    auto* date = Child<QLineEdit>(*editor, QStringLiteral("txtData"));
    {
        ModalAction typeOn([](QWidget& picker) {
            EXPECT_EQ(static_cast<TfrmCalendario&>(picker).typedText(), QStringLiteral("1"));
            TypeAtOnce(QStringLiteral("5/01/2025"));
            PressAtOnce({QStringLiteral("Return")});
        });
        RealClick(date);
        TypeAtOnce(QStringLiteral("1"));
        EXPECT_TRUE(PickerClosedByTheKeys());
        EXPECT_TRUE(typeOn.done());
        EXPECT_EQ(date->text(), QStringLiteral("15/01/2025"));
    }
    {
        // Typing dropped by a choice on the calendar: the calendar's day is imported.
        ModalAction choose([](QWidget& picker) {
            EXPECT_EQ(static_cast<TfrmCalendario&>(picker).typedText(), QString());
            TypeAtOnce(QStringLiteral("3"));
            PressAtOnce({QStringLiteral("Down"), QStringLiteral("Return")});
        });
        PressAtOnce({QStringLiteral("Right")});
        EXPECT_TRUE(PickerClosedByTheKeys());
        EXPECT_TRUE(choose.done());
        EXPECT_EQ(date->text(), QStringLiteral("10/12/2026")); // the 3rd of today's month, a week on
    }
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(u' ').toStdString();
}

// A date in the field, then its opening key and Enter, as a fast typist answering a refusal with
// Enter once too often: the picker opens on the field's date, and the Enter that reaches it writes
// no day the user did not choose; the date typed stays.
TEST(DatePickerTyping, EnterPressedOnceTooOftenKeepsTheDateTyped)
{
    struct Case
    {
        const char* editor;
        const char* field;
        const char* opens; // the key that opens the picker from the field
    };
    const Case cases[] = {
        {"invoices", "txtData", "Return"}, {"invoices", "txtDataDDT", "Return"}, {"ddt", "txtData", "Down"},
        {"loads", "txtData", "Return"},    {"unloads", "txtDataDoc", "Return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.field);
        RealDesk desk;
        KeyboardAnswers answers;
        QLineEdit* date = OpenDateField(c.editor, c.field);
        RealClick(date);
        TypeAtOnce(QStringLiteral("02/01/2027"));
        PressAtOnce({QStringLiteral("Return")});
        ASSERT_TRUE(PickerClosedByTheKeys());
        ASSERT_EQ(date->text(), QStringLiteral("02/01/2027"));

        QDate opening;
        ModalAction look([&opening](QWidget& picker) {
            opening = static_cast<TfrmCalendario&>(picker).calendar()->selectedDate();
            PressAtOnce({QStringLiteral("Return")});
        });
        PressAtOnce({QString::fromLatin1(c.opens)});
        EXPECT_TRUE(PickerClosedByTheKeys());
        EXPECT_TRUE(look.done());
        EXPECT_EQ(opening, QDate(2027, 1, 2));
        EXPECT_EQ(date->text(), QStringLiteral("02/01/2027"));
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(u' ').toStdString();
        date->window()->hide();
    }
}

// A date emptied with Backspace, then a key that opens the picker: the field holds no date to
// keep, and Enter, or a click on "Importa", writes the day the picker shows, today.
TEST(DatePickerTyping, AnEmptiedDateFieldTakesTheDayThePickerShows)
{
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "Importa");
        RealDesk desk;
        KeyboardAnswers answers;
        QLineEdit* date = OpenDateField("ddt", "txtData");
        RealClick(date);
        TypeAtOnce(QStringLiteral("02/01/2027"));
        PressAtOnce({QStringLiteral("Return")});
        ASSERT_TRUE(PickerClosedByTheKeys());
        PressAtOnce({QStringLiteral("BackSpace")});
        ASSERT_TRUE(QTest::qWaitFor([date] { return date->text().isEmpty(); }, 5000));

        QDate opening;
        ModalAction take([&opening, enter](QWidget& picker) {
            opening = static_cast<TfrmCalendario&>(picker).calendar()->selectedDate();
            if (enter)
                PressAtOnce({QStringLiteral("Return")});
            else
                RealClick(Child<QPushButton>(picker, "btnImportaData"));
        });
        PressAtOnce({QStringLiteral("Down")});
        EXPECT_TRUE(PickerClosedByTheKeys());
        EXPECT_TRUE(take.done());
        EXPECT_EQ(opening, desk.desktop.fixedToday);
        EXPECT_EQ(date->text(), QStringLiteral("12/12/2026"));
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(u' ').toStdString();
        date->window()->hide();
    }
}
