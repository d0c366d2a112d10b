#include <shell/Calendario.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <ui/Forms.h>
#include <ui/KeyFilters.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <common/DateText.h>
#include <gtest/gtest.h>

namespace {

// Editors with the date fields the picker writes into, all empty.
class CalendarioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::pair<const char*, QStringList> windows[] = {
            {"frmCarichi", {"txtDataDoc", "txtData"}},
            {"frmScarichi", {"txtDataDoc", "txtData"}},
            {"frmDDT", {"txtData"}},
            {"frmFattureXML", {"txtData", "txtDataDDT"}},
        };
        for (const auto& [form, fields] : windows) {
            auto* window = new QWidget;
            for (const QString& field : fields)
                (new QLineEdit(window))->setObjectName(field);
            Forms::add(form, window);
        }
    }
    void TearDown() override { Forms::clear(); }

    // Every date field of every editor, as "frmX.txtY=text" for the non-empty ones.
    static QStringList FilledFields()
    {
        QStringList filled;
        for (const QString& form : Forms::names())
            for (const QLineEdit* edit : Forms::find(form)->findChildren<QLineEdit*>())
                if (!edit->text().isEmpty()) filled << form + u'.' + edit->objectName() + u'=' + edit->text();
        return filled;
    }

    // The DDT date field as its editor sets it up: read-only, any key but Backspace, Delete and
    // Enter opens the picker.
    QLineEdit* DateField()
    {
        auto* field = Forms::find("frmDDT")->findChild<QLineEdit*>("txtData");
        field->setReadOnly(true);
        InstallKeyFilter(field, KeyFilterKind::Picker)
            .setPicker([field] { TfrmCalendario::ShowFor(field, "dataddt"); }, true);
        return field;
    }

    // The user types `keys` into the picker where its keyboard focus is.
    static void TypeIntoPicker(QDialog& dialog, const QString& keys)
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && focus->window() == &dialog ? focus : &dialog;
        for (QChar c : keys)
            QTest::keyClick(target, c.toLatin1());
    }

    TestFolder m_folder;
    FakePlatform m_platform;
};

TEST_F(CalendarioTest, EachTokenWritesThePickedDateIntoItsOwnField)
{
    const std::pair<const char*, const char*> expected[] = {
        {"carichi_datadoc", "frmCarichi.txtDataDoc"},
        {"carichi_data", "frmCarichi.txtData"},
        {"scarichi_datadoc", "frmScarichi.txtDataDoc"},
        {"scarichi_data", "frmScarichi.txtData"},
        {"dataddt", "frmDDT.txtData"},
        {"fatturexml_data", "frmFattureXML.txtData"},
        {"fatturexml_dataddt", "frmFattureXML.txtDataDDT"},
    };
    for (const auto& [token, field] : expected) {
        SCOPED_TRACE(token);
        for (const QString& form : Forms::names())
            for (QLineEdit* edit : Forms::find(form)->findChildren<QLineEdit*>())
                edit->clear();

        m_platform.modalHandlers.push_back([this](QDialog& dialog) {
            auto* calendar = dialog.findChild<QCalendarWidget*>("calAppuntamenti");
            ASSERT_NE(calendar, nullptr);
            EXPECT_EQ(calendar->selectedDate(), m_platform.fixedToday) << "every opening starts on today";
            calendar->setSelectedDate(QDate(2024, 2, 29));
            Click(dialog, "btnImportaData");
            EXPECT_FALSE(dialog.isVisible());
        });
        TfrmCalendario::ShowFor(nullptr, QString::fromLatin1(token));
        EXPECT_EQ(FilledFields(), QStringList{QString::fromLatin1(field) + "=29/02/2024"});
    }
}

TEST_F(CalendarioTest, EnterOnADayImportsIt)
{
    m_platform.modalHandlers.push_back([](QDialog& dialog) {
        auto* calendar = dialog.findChild<QCalendarWidget*>("calAppuntamenti");
        calendar->setSelectedDate(QDate(2025, 1, 31));
        QWidget* days = calendar->findChild<QAbstractItemView*>();
        ASSERT_NE(days, nullptr);
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    TfrmCalendario::ShowFor(nullptr, QStringLiteral("dataddt"));
    EXPECT_EQ(FilledFields(), QStringList{"frmDDT.txtData=31/01/2025"});
}

// The date imported is in the month the user sees: paging with the calendar's arrows carries the
// chosen day along, into a shorter month's last day and across the year.
TEST_F(CalendarioTest, PagingWithTheArrowsImportsADayOfTheMonthShown)
{
    const std::pair<QStringList, const char*> cases[] = {
        {{"qt_calendar_nextmonth"}, "29/02/2024"},
        {{"qt_calendar_nextmonth", "qt_calendar_nextmonth"}, "29/03/2024"},
        {{"qt_calendar_prevmonth", "qt_calendar_prevmonth"}, "30/11/2023"},
    };
    for (const auto& [arrows, imported] : cases) {
        SCOPED_TRACE(imported);
        Forms::find("frmDDT")->findChild<QLineEdit*>("txtData")->clear();
        // clang 14 cannot capture a structured binding: the lambda gets a name of its own.
        m_platform.modalHandlers.push_back([&arrows = arrows](QDialog& dialog) {
            auto* calendar = dialog.findChild<QCalendarWidget*>("calAppuntamenti");
            calendar->setSelectedDate(QDate(2024, 1, 31)); // as a click on the day does
            for (const QString& arrow : arrows)
                QTest::mouseClick(calendar->findChild<QToolButton*>(arrow), Qt::LeftButton);
            Click(dialog, "btnImportaData");
        });
        TfrmCalendario::ShowFor(nullptr, QStringLiteral("dataddt"));
        EXPECT_EQ(FilledFields(), QStringList{QStringLiteral("frmDDT.txtData=") + imported});
    }
}

TEST_F(CalendarioTest, AnUnknownTokenWritesNothingAndKeepsThePickerOpen)
{
    for (const char* token : {"dataddt ", "DataDDT", "fatturexml"}) {
        SCOPED_TRACE(token);
        m_platform.modalHandlers.push_back([](QDialog& dialog) {
            Click(dialog, "btnImportaData");
            EXPECT_TRUE(dialog.isVisible());
            Click(dialog, "btnAnnulla");
            EXPECT_FALSE(dialog.isVisible());
        });
        TfrmCalendario::ShowFor(nullptr, QString::fromLatin1(token));
        EXPECT_TRUE(FilledFields().isEmpty()) << FilledFields().join(' ').toStdString();
    }
}

// The key that opens the picker and the keys after it make the date imported on Enter, in each
// form the picker takes; the day typed so far is selected on the calendar as the typing goes.
TEST_F(CalendarioTest, ADateTypedFromTheOpeningKeyIsImportedOnEnter)
{
    QLineEdit* field = DateField();
    const std::pair<const char*, const char*> cases[] = {
        {"15/01/2025", "15/01/2025"}, {"15/1/2025", "15/01/2025"}, {"15012025", "15/01/2025"},
        {"13/12/2026", "13/12/2026"}, {"29/2/2024", "29/02/2024"},
    };
    for (const auto& [typed, imported] : cases) {
        SCOPED_TRACE(typed);
        field->clear();
        const QString keys = QString::fromLatin1(typed);
        m_platform.modalHandlers.push_back([&keys](QDialog& dialog) {
            auto& picker = static_cast<TfrmCalendario&>(dialog);
            EXPECT_EQ(picker.typedText(), keys.left(1)) << "the opening key is typed";
            for (qsizetype i = 1; i < keys.size(); ++i) {
                TypeIntoPicker(dialog, keys.mid(i, 1));
                EXPECT_EQ(picker.typedText(), keys.left(i + 1));
                if (auto* shownTyping = Child<QLabel>(dialog, "lblDigitata")) {
                    EXPECT_EQ(shownTyping->text(), keys.left(i + 1));
                }
                const QDate shown = ReadTypedDate(keys.left(i + 1), QDate(2026, 12, 12)).shown;
                if (shown.isValid()) {
                    EXPECT_EQ(picker.calendar()->selectedDate(), shown) << keys.left(i + 1).toStdString();
                }
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
        });
        QTest::keyClick(field, keys.at(0).toLatin1());
        EXPECT_EQ(FilledFields(), QStringList{QStringLiteral("frmDDT.txtData=") + imported});
        EXPECT_TRUE(m_platform.boxes.empty());
    }
}

// A text that is no whole date is refused with the warning on Enter and on "Importa": nothing is
// written, and the picker stays open with the typing, which Backspace mends.
TEST_F(CalendarioTest, ATypedTextThatIsNoDateIsRefusedUntilMended)
{
    QLineEdit* field = DateField();
    field->setText("01/01/2024");
    m_platform.modalHandlers.push_back([this, field](QDialog& dialog) {
        auto& picker = static_cast<TfrmCalendario&>(dialog);
        TypeIntoPicker(dialog, "1/02/2025");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Click(dialog, "btnImportaData");
        TypeIntoPicker(dialog, "/");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(m_platform.boxes.size(), 3u);
        for (const FakePlatform::ShownBox& box : m_platform.boxes) {
            EXPECT_EQ(box.kind, Platform::Box::Warning);
            EXPECT_EQ(box.text, TypedDateWarningText());
        }
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(picker.typedText(), QStringLiteral("31/02/2025/"));
        EXPECT_EQ(field->text(), QStringLiteral("01/01/2024"));
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(picker.typedText(), QStringLiteral("31"));
        TypeIntoPicker(dialog, "/01");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(m_platform.boxes.size(), 4u) << "an incomplete date is refused too";
        TypeIntoPicker(dialog, "/2025");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    QTest::keyClick(field, '3');
    EXPECT_EQ(field->text(), QStringLiteral("31/01/2025"));
    EXPECT_EQ(m_platform.boxes.size(), 4u);
}

// A choice on the calendar drops the typing: the day chosen is imported, as without typing. Keys
// that type no date (a letter, an arrow, a launcher's click) start no typing: "Importa" with no
// day chosen writes the day shown, today, into the empty field.
TEST_F(CalendarioTest, TheCalendarsChoiceDropsTheTyping)
{
    QLineEdit* field = DateField();
    const std::function<void(TfrmCalendario&)> choices[] = {
        [](TfrmCalendario& picker) { // a click on a day
            QAbstractItemView* days = picker.calendar()->findChild<QAbstractItemView*>();
            const QModelIndex day = days->indexAt(days->viewport()->rect().center());
            QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(day).center());
        },
        [](TfrmCalendario& picker) { // an arrow key on the calendar
            QTest::keyClick(picker.calendar()->findChild<QAbstractItemView*>(), Qt::Key_Down);
        },
        [](TfrmCalendario& picker) { // paging to the next month
            QTest::mouseClick(picker.calendar()->findChild<QToolButton*>("qt_calendar_nextmonth"),
                              Qt::LeftButton);
        },
    };
    for (const auto& choose : choices) {
        field->clear();
        QDate chosen;
        m_platform.modalHandlers.push_back([&](QDialog& dialog) {
            auto& picker = static_cast<TfrmCalendario&>(dialog);
            TypeIntoPicker(dialog, "5/0");
            choose(picker);
            EXPECT_EQ(picker.typedText(), QString());
            if (auto* shownTyping = Child<QLabel>(dialog, "lblDigitata")) {
                EXPECT_EQ(shownTyping->text(), QString());
            }
            chosen = picker.calendar()->selectedDate();
            QTest::keyClick(picker.calendar()->findChild<QAbstractItemView*>(), Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
        });
        QTest::keyClick(field, '1');
        EXPECT_EQ(field->text(), DateToText(chosen));
        EXPECT_TRUE(m_platform.boxes.empty());
    }

    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Right, Qt::Key_F2}) {
        field->clear();
        m_platform.modalHandlers.push_back([](QDialog& dialog) {
            EXPECT_EQ(static_cast<TfrmCalendario&>(dialog).typedText(), QString());
            Click(dialog, "btnImportaData");
            EXPECT_FALSE(dialog.isVisible());
        });
        QTest::keyClick(field, key);
        EXPECT_EQ(field->text(), DateToText(m_platform.fixedToday)) << key;
    }
    EXPECT_TRUE(m_platform.boxes.empty());
}

// The picker opens on the field's date, on the month and year it names when it holds no whole
// date, on today when it names none; that day is only shown: Enter, which opens the picker from
// the field, pressed again, or "Importa", leaves what the field holds, even no whole date. A blank
// field holds nothing to keep and takes the day shown.
TEST_F(CalendarioTest, ThePickerOpensOnTheFieldsDateAndWritesTheDayShownOnlyIntoABlankField)
{
    QLineEdit* field = DateField();
    const struct
    {
        const char* text;
        QDate opening;
        const char* left; // the field's text after the picker
    } cases[] = {
        {"02/01/2027", QDate(2027, 1, 2), "02/01/2027"},   {" 2/1/2027 ", QDate(2027, 1, 2), " 2/1/2027 "},
        {"31/02/2027", QDate(2027, 2, 28), "31/02/2027"},  {"  /03/2025", QDate(2025, 3, 1), "  /03/2025"},
        {"15/13/2025", QDate(2026, 12, 12), "15/13/2025"}, {"1", QDate(2026, 12, 12), "1"},
        {"", QDate(2026, 12, 12), "12/12/2026"},           {"   ", QDate(2026, 12, 12), "12/12/2026"},
        {"  /  /    ", QDate(2026, 12, 12), "12/12/2026"},
    };
    for (const auto& c : cases) {
        for (const bool enter : {true, false}) {
            SCOPED_TRACE(std::string("\"") + c.text + (enter ? "\" Enter" : "\" Importa"));
            field->setText(QString::fromLatin1(c.text));
            m_platform.modalHandlers.push_back([&opening = c.opening, enter](QDialog& dialog) {
                auto& picker = static_cast<TfrmCalendario&>(dialog);
                EXPECT_EQ(picker.calendar()->selectedDate(), opening);
                EXPECT_EQ(picker.calendar()->monthShown(), opening.month());
                EXPECT_EQ(picker.calendar()->yearShown(), opening.year());
                if (enter)
                    QTest::keyClick(picker.calendar()->findChild<QAbstractItemView*>(), Qt::Key_Return);
                else
                    Click(dialog, "btnImportaData");
                EXPECT_FALSE(dialog.isVisible());
            });
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(field->text(), QString::fromLatin1(c.left));
        }
    }
    EXPECT_TRUE(m_platform.boxes.empty());
}

} // namespace
