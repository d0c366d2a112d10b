#include <shell/Calendario.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <ui/Forms.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QToolButton>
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

} // namespace
