#include "Editors.h"

#include <common/RecordLayout.h>
#include <common/YearFile.h>
#include <schedule/DeadlineRecord.h>
#include <stock/MovementInterval.h>
#include <support/FileBytes.h>

#include <QAbstractItemView>
#include <QLabel>

namespace {

// Picks an item of the pick-only list that has the keyboard, on the real keyboard alone: `open`
// ("alt+Down" or "F4") opens the list, `moves` walk it, Enter picks. The list closes and the
// focus stays on it.
void PickFromKeyboard(QComboBox* combo, const char* open, std::initializer_list<const char*> moves)
{
    ASSERT_TRUE(combo->hasFocus()) << combo->objectName().toStdString() << " has not the keyboard";
    RealKey(open);
    ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 5000))
        << open << " did not open " << combo->objectName().toStdString();
    for (const char* move : moves)
        RealKey(move);
    RealKey("Return");
    EXPECT_TRUE(QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }, 5000));
    EXPECT_TRUE(combo->hasFocus());
}

} // namespace

// The deadline card given its date and time from the keyboard alone: each list opened with
// Alt+Down or F4 on the value it shows (07, Marzo, 00, 00), walked, picked with Enter, and left
// with Enter. The card saved holds them.
TEST(PickOnlyKeys, TheDeadlineCardTakesItsDateAndTimeFromTheKeyboard)
{
    RealDesk desk;
    QWidget* card = EditorNamed("schedule").open();
    const auto list = [card](const char* name) { return Child<QComboBox>(*card, QString::fromLatin1(name)); };
    list("txtGiorno")->setFocus(Qt::TabFocusReason);

    PickFromKeyboard(list("txtGiorno"), "alt+Down", {"Down", "Down"});
    RealKey("Return");
    PickFromKeyboard(list("txtMese"), "F4", {"End", "Up"});
    RealKey("Return");
    PickFromKeyboard(list("txtOreApp"), "F4", {"Down", "Page_Down", "Page_Up", "Down"});
    RealKey("Return");
    PickFromKeyboard(list("txtMinutiApp"), "alt+Down", {"End", "Home", "Down", "Down", "Down"});
    EXPECT_EQ(QStringList({list("txtGiorno")->currentText(), list("txtMese")->currentText(),
                           list("txtOreApp")->currentText(), list("txtMinutiApp")->currentText()})
                  .join(u' '),
              QStringLiteral("09 Novembre 02 03"));

    KeyboardAnswers answers;
    Click(*card, QStringLiteral("cmdSalva"));
    WaitActive(*card);
    ASSERT_EQ(answers.texts.size(), 1) << answers.texts.join(u'|').toStdString();
    const Record saved(DeadlineLayout(), ReadBytes(ScheduleFilePath(QStringLiteral("2026"))));
    EXPECT_EQ(saved.text(QStringLiteral("Data")), QStringLiteral("09/11/2026"));
    EXPECT_EQ(saved.text(QStringLiteral("Ora")), QStringLiteral("02:03"));
}

// The movement summary's interval chosen from the keyboard alone: Tab into the start day, each
// list opened (an empty one on its first item) and picked, Enter to the next, Space on
// "Visualizza riepilogo". The summary opens over the interval picked.
TEST(PickOnlyKeys, TheIntervalWindowTakesItsIntervalFromTheKeyboard)
{
    RealDesk desk;
    auto* window = Register<TfrmMenuRiepilogoCarico>("frmMenuRiepilogoCarico");
    window->lblFile->setText(YearFilePath(QStringLiteral("2026"), QStringLiteral(".odc")));
    ShowOnDesktop(*window);
    ASSERT_TRUE(window->txtTipologia->hasFocus());

    RealKey("Tab");
    PickFromKeyboard(window->txtGiornoInizio, "F4", {"Down", "Down", "Down"});
    RealKey("Return");
    PickFromKeyboard(window->txtMeseInizio, "alt+Down", {"Down", "Down"});
    RealKey("Return");
    PickFromKeyboard(window->txtGiornoFine, "alt+Down", {"End"});
    RealKey("Return");
    PickFromKeyboard(window->txtMeseFine, "F4", {"End", "Up", "Up", "Up", "Up", "Up", "Up", "Up"});
    RealKey("Return");
    ASSERT_TRUE(window->btnVisualizza->hasFocus());

    bool summaryShown = false;
    ModalAction close([&summaryShown](QWidget& summary) {
        summaryShown = true;
        summary.close();
    });
    KeyboardAnswers answers;
    RealKey("space");
    EXPECT_TRUE(QTest::qWaitFor([&] { return close.done() && !QApplication::activeModalWidget(); }, 10000));
    WaitActive(*window);
    EXPECT_TRUE(summaryShown);
    EXPECT_EQ(answers.texts.join(u'|').toStdString(), "");
    EXPECT_EQ(window->lblDataInizio->text(), QStringLiteral("04/03/2026"));
    EXPECT_EQ(window->lblDataFine->text(), QStringLiteral("31/05/2026"));
}
